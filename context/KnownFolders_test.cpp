// Tests of the never-removed folders as this prefix names them and as a machine with redirected folders
// names them, and of the folder rules over them.
#include "context/KnownFolders.h"

#include <gtest/gtest.h>

#include <knownfolders.h>

#include <algorithm>
#include <optional>

#include "context/FolderRules.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "tests/unit/RegistrySandbox.h"

namespace {

using install::KnownFolderPath;

struct Known {
  const KNOWNFOLDERID* id;
  const char* name;
  bool system = false;  // Windows and its system folders: no installation lies inside, whatever it records
};

// The folders of the system and of a user whose whole tree is theirs, the shared (public) ones included.
const Known kTrees[] = {
    {&FOLDERID_Windows, "Windows", true},     {&FOLDERID_System, "System", true},
    {&FOLDERID_SystemX86, "SystemX86", true}, {&FOLDERID_Fonts, "Fonts", true},
    {&FOLDERID_ResourceDir, "Resources", true}, {&FOLDERID_Desktop, "Desktop"},
    {&FOLDERID_Documents, "Documents"},       {&FOLDERID_Downloads, "Downloads"},
    {&FOLDERID_Music, "Music"},               {&FOLDERID_Pictures, "Pictures"},
    {&FOLDERID_Videos, "Videos"},             {&FOLDERID_Favorites, "Favorites"},
    {&FOLDERID_Links, "Links"},               {&FOLDERID_Contacts, "Contacts"},
    {&FOLDERID_SavedGames, "SavedGames"},     {&FOLDERID_RoamingAppData, "AppData"},
    {&FOLDERID_LocalAppData, "LocalAppData"}, {&FOLDERID_LocalAppDataLow, "LocalAppDataLow"},
    {&FOLDERID_StartMenu, "StartMenu"},       {&FOLDERID_Programs, "Programs"},
    {&FOLDERID_Startup, "Startup"},           {&FOLDERID_Templates, "Templates"},
    {&FOLDERID_SendTo, "SendTo"},             {&FOLDERID_Recent, "Recent"},
    {&FOLDERID_NetHood, "NetHood"},           {&FOLDERID_PrintHood, "PrintHood"},
    {&FOLDERID_Cookies, "Cookies"},           {&FOLDERID_History, "History"},
    {&FOLDERID_InternetCache, "InternetCache"}, {&FOLDERID_CDBurning, "CDBurning"},
    {&FOLDERID_AdminTools, "AdminTools"},     {&FOLDERID_QuickLaunch, "QuickLaunch"},
    {&FOLDERID_PublicDesktop, "PublicDesktop"}, {&FOLDERID_PublicDocuments, "PublicDocuments"},
    {&FOLDERID_PublicDownloads, "PublicDownloads"}, {&FOLDERID_PublicMusic, "PublicMusic"},
    {&FOLDERID_PublicPictures, "PublicPictures"}, {&FOLDERID_PublicVideos, "PublicVideos"},
    {&FOLDERID_CommonStartMenu, "CommonStartMenu"}, {&FOLDERID_CommonPrograms, "CommonPrograms"},
    {&FOLDERID_CommonStartup, "CommonStartup"}, {&FOLDERID_CommonTemplates, "CommonTemplates"},
    {&FOLDERID_CommonAdminTools, "CommonAdminTools"},
};
// The folders that hold the folders of programs and users: never removed, and no installation themselves.
const Known kHolders[] = {
    {&FOLDERID_Profile, "Profile"},           {&FOLDERID_Public, "Public"},
    {&FOLDERID_ProgramData, "ProgramData"},   {&FOLDERID_ProgramFiles, "ProgramFiles"},
    {&FOLDERID_ProgramFilesX86, "ProgramFilesX86"}, {&FOLDERID_ProgramFilesX64, "ProgramFilesX64"},
    {&FOLDERID_ProgramFilesCommon, "ProgramFilesCommon"}, {&FOLDERID_ProgramFilesCommonX86, "ProgramFilesCommonX86"},
    {&FOLDERID_ProgramFilesCommonX64, "ProgramFilesCommonX64"},
};

std::wstring Ascii(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// Where a user's folders are redirected, each known folder lies at a place of its own, outside every
// profile: no copy of another folder can stand in for it there.
const char* const kRedirected = "D:\\Redirected\\";
HRESULT WINAPI RedirectedKnownFolder(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path) {
  auto answer = [&](const char* name) {
    std::wstring folder;
    for (const char* c = kRedirected; *c; ++c) folder += static_cast<wchar_t>(*c);
    for (const char* c = name; *c; ++c) folder += static_cast<wchar_t>(*c);
    *path = static_cast<PWSTR>(::CoTaskMemAlloc((folder.size() + 1) * sizeof(wchar_t)));
    std::copy(folder.c_str(), folder.c_str() + folder.size() + 1, *path);
    return S_OK;
  };
  for (const Known& known : kTrees)
    if (::IsEqualGUID(id, *known.id)) return answer(known.name);
  for (const Known& known : kHolders)
    if (::IsEqualGUID(id, *known.id)) return answer(known.name);
  return win::SHGetKnownFolderPath.real(id, flags, token, path);
}

// Every known folder, asked of the shell by its own id, is protected: as this prefix names them, and as
// a machine names them whose user's folders are redirected. A tree holds no installation, but a folder
// of the product's below it may go; a holder may not go itself.
TEST(NeverRemovedFolders, EveryKnownFolderIsKeptByItsOwnId) {
  for (bool redirected : {false, true}) {
    SCOPED_TRACE(redirected ? "redirected" : "as this prefix names them");
    std::optional<win::Hook<decltype(&::SHGetKnownFolderPath)>> redirect;
    if (redirected) redirect.emplace(win::SHGetKnownFolderPath, RedirectedKnownFolder);
    const install::ProtectedFolders kept = install::NeverRemovedFolders();
    for (const Known& known : kTrees) {
      const std::wstring folder = KnownFolderPath(*known.id);
      if (folder.empty()) continue;  // this Windows has no such folder
      if (redirected) EXPECT_EQ(folder, Ascii(kRedirected) + Ascii(known.name));
      EXPECT_FALSE(install::MayRemoveFolder(folder, kept)) << known.name << L": " << folder;
      EXPECT_FALSE(install::MayHoldInstallation(folder + L"\\Sylv\\", kept)) << known.name << L": " << folder;
      if (known.system)
        EXPECT_FALSE(install::MayHoldRecordedInstallation(folder + L"\\Sylv\\", kept)) << known.name << L": " << folder;
    }
    for (const Known& known : kHolders) {
      const std::wstring folder = KnownFolderPath(*known.id);
      if (folder.empty()) continue;
      EXPECT_FALSE(install::MayRemoveFolder(folder, kept)) << known.name << L": " << folder;
      EXPECT_FALSE(install::MayHoldInstallation(folder, kept)) << known.name << L": " << folder;
    }
  }
}

// A folder of the product's own inside the user's and the shared folders may go; Program Files and the
// shared application data hold programs' folders, a profile or the folder of the profiles holds none.
TEST(NeverRemovedFolders, ProgramFoldersMayHoldAnInstallationAndProfilesNot) {
  const install::ProtectedFolders kept = install::NeverRemovedFolders();
  for (const Known& known : kTrees) {
    const std::wstring folder = KnownFolderPath(*known.id);
    if (!folder.empty()) EXPECT_TRUE(install::MayRemoveFolder(folder + L"\\Sylv\\", kept)) << known.name << L": " << folder;
  }
  EXPECT_TRUE(install::MayHoldInstallation(KnownFolderPath(FOLDERID_ProgramFiles) + L"\\Sylv\\", kept));
  EXPECT_TRUE(install::MayHoldInstallation(KnownFolderPath(FOLDERID_ProgramData) + L"\\Sylv\\", kept));
  EXPECT_FALSE(install::MayHoldInstallation(KnownFolderPath(FOLDERID_UserProfiles) + L"\\Sylv\\", kept));
  EXPECT_FALSE(install::MayRemoveFolder(KnownFolderPath(FOLDERID_UserProfiles), kept));
  EXPECT_TRUE(install::MayHoldInstallation(L"C:\\Sound\\Sylv\\", kept));
  EXPECT_FALSE(install::MayHoldInstallation(L"C:\\", kept));
  EXPECT_FALSE(install::MayHoldInstallation(L"C:\\Sylv\\..\\", kept));
}

// Another user's Documents is as much the user's as one's own: the same names under every listed profile.
TEST(NeverRemovedFolders, TheSameFoldersInEveryProfileOfTheMachine) {
  const std::wstring own = KnownFolderPath(FOLDERID_Profile), documents = KnownFolderPath(FOLDERID_Documents);
  const std::wstring appData = KnownFolderPath(FOLDERID_RoamingAppData);
  ASSERT_EQ(documents.rfind(own + L"\\", 0), 0u) << documents;
  const std::wstring ann = L"C:\\users\\ann";
  install::ProtectedFolders kept;
  {
    testing_support::RegistrySandbox sandbox;
    const std::string list = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, list, "ProfilesDirectory", "%SystemDrive%\\users",
                                                REG_EXPAND_SZ);
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, list + "\\S-1-5-21-1-2-3-1000", "ProfileImagePath",
                                                text::NarrowToCodePage(own, CP_ACP));
    testing_support::RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, list + "\\S-1-5-21-1-2-3-1001", "ProfileImagePath",
                                                text::NarrowToCodePage(ann, CP_ACP));
    kept = install::NeverRemovedFolders();
  }
  EXPECT_FALSE(install::MayRemoveFolder(ann, kept));
  for (const std::wstring& folder : {ann + documents.substr(own.size()), ann + appData.substr(own.size())}) {
    EXPECT_FALSE(install::MayRemoveFolder(folder, kept)) << folder;
    EXPECT_FALSE(install::MayHoldInstallation(folder + L"\\Sylv\\", kept)) << folder;
  }
  EXPECT_FALSE(install::MayRemoveFolder(L"C:\\users\\bob\\", kept));  // directly in the folder of the profiles
  EXPECT_TRUE(install::MayHoldInstallation(ann + L"\\Apps\\Sylv\\", kept));
}

}  // namespace
