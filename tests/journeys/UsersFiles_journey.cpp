// Journeys of machines that users and other programs left in odd states: links in the menu folders,
// Shell Folders values that name the wrong folders, an Uninstall entry that names a folder of the system
// or the user. Whatever the setup meets, every file of the user is still there byte for byte.
#include <gtest/gtest.h>

#include <map>

#include "tests/driver/FolderLink.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

const std::string kEnglishDone = "Sylv | The Sylv 2.8.7d.202\r\nForest ambient sounds is now installed. | OK";
const std::string kShellFolders = std::string(kCurrentVersionKey) + "\\Explorer\\Shell Folders";
const std::string kProfile = "C:\\users\\root\\";
const std::string kDocuments = kProfile + "Documents\\";

Choices Quiet() {
  Choices choices;
  choices.runAfterInstall = false;
  return choices;
}

void MakeFolders(const std::string& path) {
  for (size_t slash = path.find('\\', 3); slash != std::string::npos; slash = path.find('\\', slash + 1))
    ::CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
}

// The user's files, each written before the run and expected byte for byte after it.
class UsersFiles {
 public:
  void Put(const std::string& path, const std::string& bytes) {
    MakeFolders(path);
    WriteBytes(path, bytes);
    files_[path] = bytes;
  }
  void ExpectWhole() const {
    for (const auto& [path, bytes] : files_) EXPECT_EQ(ReadBytes(path), bytes) << path;
  }

 private:
  std::map<std::string, std::string> files_;
};

void ExpectInstalledWithShortcuts(const std::string& menuFolder) {
  for (const char* item : kMainItems) EXPECT_TRUE(FileExists(kDefaultInstallDir + item)) << item;
  EXPECT_TRUE(FileExists(menuFolder + "Sylv.lnk")) << menuFolder;
  EXPECT_TRUE(FileExists(menuFolder + "Uninstall the program.lnk")) << menuFolder;
}

// The product's menu folders hold links to the user's recordings, the installation folder a link to the
// Windows folder: the menu clean-up takes the old shortcuts only, and the size does not measure Windows.
TEST(EnJourney, LinksInTheMenuFoldersAndTheInstallationFolderAreNeverFollowed) {
  const std::string userMenu = ShellFolder(HKEY_CURRENT_USER, "Programs") + "Sylv\\";
  const std::string sharedMenu = ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\";
  UsersFiles mine;
  mine.Put(kDocuments + "Recordings\\take1.wav", "the user's first recording");
  mine.Put(kDocuments + "Recordings\\take2.lnk", "a shortcut of the user's");
  mine.Put("C:\\users\\Public\\Documents\\Mixes\\mix1.txt", "a shared mix");
  mine.Put(userMenu + "notes.txt", "notes kept beside the shortcuts");
  WriteBytes(userMenu + "Sylv.lnk", "an old shortcut");
  ASSERT_TRUE(MakeLink(userMenu + "Recordings", kDocuments + "Recordings"));
  MakeFolders(sharedMenu);
  ASSERT_TRUE(MakeLink(sharedMenu + "Mixes", "C:\\users\\Public\\Documents\\Mixes"));
  MakeFolders(kDefaultInstallDir);
  ASSERT_TRUE(MakeLink(kDefaultInstallDir + "windows", "C:\\windows"));

  EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  mine.ExpectWhole();
  EXPECT_FALSE(FileExists(userMenu + "Sylv.lnk"));
  EXPECT_EQ(FolderEntries(userMenu), (Lines{"notes.txt", "Recordings"}));
  ExpectInstalledWithShortcuts(sharedMenu);
  std::string size = GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "EstimatedSize");
  DWORD kib = 0;
  for (const RegValue& value : ValuesOf(HKEY_LOCAL_MACHINE, kUninstallEntry))
    if (value.name == "EstimatedSize") kib = value.number;
  EXPECT_GT(kib, 0u);
  EXPECT_LT(kib, 4096u) << "the size walked through the link into the Windows folder";
  EXPECT_TRUE(FileExists("C:\\windows\\system32\\kernel32.dll"));
}

// Each Shell Folders value names a folder of the user or the system, and the user keeps files and
// shortcuts of their own where the product's menu folder would then be.
TEST(EnJourney, ShellFoldersValuesThatNameTheWrongFoldersCountAsMissing) {
  const std::string userPrograms = ShellFolder(HKEY_CURRENT_USER, "Programs");
  const std::string sharedPrograms = ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs");
  struct Case {
    HKEY root;
    const char* value;
    std::string folder;
    std::string usersFolder;  // where the product's menu folder would be: the user's own "Sylv"
    std::string menuFolder;   // where the product's shortcuts go instead
  } cases[] = {
      {HKEY_CURRENT_USER, "Programs", "C:\\", "C:\\Sylv\\", sharedPrograms + "Sylv\\"},
      {HKEY_LOCAL_MACHINE, "Common Programs", kDocuments, kDocuments + "Sylv\\", userPrograms + "Sylv\\"},
      {HKEY_CURRENT_USER, "Programs", "C:\\Program Files", kDefaultInstallDir, sharedPrograms + "Sylv\\"},
      {HKEY_LOCAL_MACHINE, "Common Programs", "Sylv Menus", "", userPrograms + "Sylv\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " = " + c.folder);
    UsersFiles mine;
    if (!c.usersFolder.empty()) {
      mine.Put(c.usersFolder + "keep.txt", "the user's own file");
      mine.Put(c.usersFolder + "My notes.lnk", "the user's own shortcut");
    }
    // Under Wine every run of the shell writes the values back: each case sets its own anew.
    SetString(c.root, kShellFolders, c.value, c.folder);
    EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
    mine.ExpectWhole();
    ExpectInstalledWithShortcuts(c.menuFolder);
    EXPECT_FALSE(FileExists(c.usersFolder + "Sylv.lnk"));
  }
}

// An Uninstall entry that names a folder of the system or the user names no previous installation: the
// setup writes nothing there, installs into the default folder and starts no uninstaller there.
TEST(EnJourney, AnUninstallEntryNamingTheSystemsOrTheUsersFolderIsNoPreviousInstallation) {
  UsersFiles mine;
  mine.Put("C:\\windows\\bass.dll", "another program's library");
  mine.Put("C:\\windows\\language\\english.lng", "another program's texts");
  mine.Put("C:\\bass.dll", "a library at the root");
  mine.Put(kDocuments + "Sylv\\syfw.3bs", "the user's own sound archive");
  mine.Put(kDocuments + "Sylv\\bass.dll", "the user's own library");
  for (const std::string& entry :
       {std::string("C:\\windows\\uninstall.exe"), std::string("C:\\uninstall.exe"),
        std::string("C:\\Program Files\\Sylv\\..\\..\\windows\\uninstall.exe"), kDocuments + "Sylv\\uninstall.exe",
        kProfile + "uninstall.exe", std::string("\"C:\\windows\\system32\\uninstall.exe\" silentcurdir")}) {
    SCOPED_TRACE(entry);
    SetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString", entry);
    EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
    mine.ExpectWhole();
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), kDefaultInstallDir + "uninstall.exe");
    for (const char* folder : {"C:\\windows\\", "C:\\", "C:\\windows\\system32\\"})
      EXPECT_FALSE(FileExists(std::string(folder) + "uninstall.exe")) << folder;
    EXPECT_FALSE(FileExists(kDocuments + "Sylv\\uninstall.exe"));
    EXPECT_FALSE(FileExists(kDocuments + "Sylv\\language\\english.lng"));
    EXPECT_FALSE(FileExists(kProfile + "uninstall.exe"));
  }
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
}

// A folder's name may hold what a command line or the shell would read otherwise: after a move the old
// folder's uninstaller starts all the same and removes the installation left there.
TEST(EnJourney, AMoveOutOfAFolderNamedWithPercentAndShellCharactersUninstallsTheOldOne) {
  const std::string old = "C:\\A %PATH% B !^&\\Sylv\\";
  Choices first = Quiet();
  first.folder = old;
  ASSERT_EQ(Describe(RunSetup(first).boxes), Lines{kEnglishDone});
  ASSERT_TRUE(FileExists(old + "Sylv.exe"));
  // The prepare step wrote into the default folder, which the first run left: that folder's uninstaller
  // runs after the setup, and a setup started meanwhile would only be told to wait.
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});
  Choices moved = Quiet();
  moved.folder = kDefaultInstallDir;
  EXPECT_EQ(Describe(RunSetup(moved).boxes), Lines{kEnglishDone});
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});
  WaitUntil([&] { return !FolderExists(old); });
  EXPECT_FALSE(FolderExists(old)) << "the old installation stayed behind";
  EXPECT_TRUE(FolderExists("C:\\A %PATH% B !^&"));
  ExpectInstalledWithShortcuts(ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\");
}

}  // namespace
}  // namespace journey
