// Tests of the never-removed folders as this prefix names them, and of the folder rules over them.
#include "install/KnownFolders.h"

#include <gtest/gtest.h>

#include <knownfolders.h>

#include "install/FolderRules.h"
#include "tests/unit/RegistrySandbox.h"

namespace {

using install::KnownFolderPath;

// Puts real paths to two rules, one for deleting a folder and one for installing into it, both
// judged against the set that NeverRemovedFolders gathers. The first test takes the paths from the
// shell of the running system. The second gathers the set under a sandboxed registry that lists a
// second profile, and expects that user's folders to be kept as well.
struct Known {
  const KNOWNFOLDERID* id;
  // Used only to label failure messages; no path is built from it.
  const char* name;
};

// The folders a user and the system keep, each asked of the shell here.
const Known kUsersAndSystems[] = {
    {&FOLDERID_Desktop, "Desktop"},       {&FOLDERID_Documents, "Documents"},
    {&FOLDERID_Downloads, "Downloads"},   {&FOLDERID_Music, "Music"},
    {&FOLDERID_Pictures, "Pictures"},     {&FOLDERID_Videos, "Videos"},
    {&FOLDERID_Favorites, "Favorites"},   {&FOLDERID_RoamingAppData, "AppData"},
    {&FOLDERID_LocalAppData, "Local AppData"}, {&FOLDERID_StartMenu, "Start menu"},
    {&FOLDERID_Programs, "Programs"},     {&FOLDERID_Startup, "Startup"},
    {&FOLDERID_Templates, "Templates"},   {&FOLDERID_PublicDesktop, "shared Desktop"},
    {&FOLDERID_PublicDocuments, "shared Documents"}, {&FOLDERID_CommonPrograms, "shared Programs"},
    {&FOLDERID_CommonStartMenu, "shared Start menu"}, {&FOLDERID_Windows, "Windows"},
    {&FOLDERID_System, "System"},
};
// These are checked only as they stand, because a folder beneath them has no common answer: one in
// Program Files may hold an installation, one beside the profiles may not.
const Known kHolders[] = {
    {&FOLDERID_Profile, "profile"},     {&FOLDERID_Public, "shared profile"},
    {&FOLDERID_UserProfiles, "profiles"}, {&FOLDERID_ProgramFiles, "Program Files"},
    {&FOLDERID_ProgramData, "ProgramData"},
};

TEST(NeverRemovedFolders, NoKnownFolderOfThisPrefixMayGoOrHoldAnInstallation) {
  const install::ProtectedFolders kept = install::NeverRemovedFolders();
  for (const Known& known : kUsersAndSystems) {
    const std::string folder = KnownFolderPath(*known.id);
    // An empty path would turn the checks below into questions about "\Sylv\", so the test stops
    // here.
    ASSERT_FALSE(folder.empty()) << known.name;
    EXPECT_FALSE(install::MayRemoveFolder(folder, kept)) << known.name << ": " << folder;
    EXPECT_FALSE(install::MayHoldInstallation(folder + "\\Sylv\\", kept)) << known.name << ": " << folder;
    EXPECT_TRUE(install::MayRemoveFolder(folder + "\\Sylv\\", kept)) << known.name << ": " << folder;
  }
  for (const Known& known : kHolders) {
    const std::string folder = KnownFolderPath(*known.id);
    ASSERT_FALSE(folder.empty()) << known.name;
    EXPECT_FALSE(install::MayRemoveFolder(folder, kept)) << known.name << ": " << folder;
    EXPECT_FALSE(install::MayHoldInstallation(folder, kept)) << known.name << ": " << folder;
  }
  // Program Files and the shared application data hold programs' folders; a profile holds none.
  EXPECT_TRUE(install::MayHoldInstallation(KnownFolderPath(FOLDERID_ProgramFiles) + "\\Sylv\\", kept));
  EXPECT_TRUE(install::MayHoldInstallation(KnownFolderPath(FOLDERID_ProgramData) + "\\Sylv\\", kept));
  EXPECT_FALSE(install::MayHoldInstallation(KnownFolderPath(FOLDERID_UserProfiles) + "\\Sylv\\", kept));
  EXPECT_TRUE(install::MayHoldInstallation("C:\\Sound\\Sylv\\", kept));
  EXPECT_FALSE(install::MayHoldInstallation("C:\\", kept));
  // The ".." leads back to "C:\", so the answer must be that of the drive root above.
  EXPECT_FALSE(install::MayHoldInstallation("C:\\Sylv\\..\\", kept));
}

// Another user's Documents is as much the user's as one's own: the same names under every listed profile.
TEST(NeverRemovedFolders, TheSameFoldersInEveryProfileOfTheMachine) {
  const std::string own = KnownFolderPath(FOLDERID_Profile), documents = KnownFolderPath(FOLDERID_Documents);
  const std::string appData = KnownFolderPath(FOLDERID_RoamingAppData);
  ASSERT_EQ(documents.rfind(own + "\\", 0), 0u) << documents;
  const std::string ann = "C:\\users\\ann";
  // Declared outside the block because the set must be gathered while the sandbox is alive, but is
  // used after it has ended.
  install::ProtectedFolders kept;
  {
    testing_support::RegistrySandbox sandbox;
    const std::string list = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
    // The type marks %SystemDrive% as a variable to be expanded before the value names a folder.
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, list, "ProfilesDirectory", "%SystemDrive%\\users",
                                                REG_EXPAND_SZ);
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, list + "\\S-1-5-21-1-2-3-1000", "ProfileImagePath", own);
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, list + "\\S-1-5-21-1-2-3-1001", "ProfileImagePath", ann);
    kept = install::NeverRemovedFolders();
  }
  EXPECT_FALSE(install::MayRemoveFolder(ann, kept));
  for (const std::string& folder : {ann + documents.substr(own.size()), ann + appData.substr(own.size())}) {
    EXPECT_FALSE(install::MayRemoveFolder(folder, kept)) << folder;
    EXPECT_FALSE(install::MayHoldInstallation(folder + "\\Sylv\\", kept)) << folder;
  }
  EXPECT_FALSE(install::MayRemoveFolder("C:\\users\\bob\\", kept));  // directly in the folder of the profiles
  // A profile is not closed as a whole: a folder outside its known ones may hold an installation.
  EXPECT_TRUE(install::MayHoldInstallation(ann + "\\Apps\\Sylv\\", kept));
}

}  // namespace
