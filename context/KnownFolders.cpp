// The never-removed folders: the shell's known folders, the environment, and the profiles in the registry.
#include "context/KnownFolders.h"

#include <knownfolders.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "context/Registry.h"
#include "runtime/PathRule.h"
#include "runtime/SystemText.h"
#include "runtime/Text.h"
#include "runtime/Win32.h"

namespace install {

namespace {

// Windows and its system folders: nothing in them is an installation of the product.
const KNOWNFOLDERID* const kSystemTrees[] = {
    &FOLDERID_Windows, &FOLDERID_System, &FOLDERID_SystemX86, &FOLDERID_Fonts, &FOLDERID_ResourceDir,
};

// Folders whose whole tree is a user's: without its record, nothing in them counts as an installation.
const KNOWNFOLDERID* const kTrees[] = {
    &FOLDERID_Desktop, &FOLDERID_Documents, &FOLDERID_Downloads, &FOLDERID_Music, &FOLDERID_Pictures,
    &FOLDERID_Videos, &FOLDERID_Favorites, &FOLDERID_Links, &FOLDERID_Contacts, &FOLDERID_SavedGames,
    &FOLDERID_RoamingAppData, &FOLDERID_LocalAppData, &FOLDERID_LocalAppDataLow,
    &FOLDERID_StartMenu, &FOLDERID_Programs, &FOLDERID_Startup, &FOLDERID_Templates, &FOLDERID_SendTo,
    &FOLDERID_Recent, &FOLDERID_NetHood, &FOLDERID_PrintHood, &FOLDERID_Cookies, &FOLDERID_History,
    &FOLDERID_InternetCache, &FOLDERID_CDBurning, &FOLDERID_AdminTools, &FOLDERID_QuickLaunch,
    &FOLDERID_PublicDesktop, &FOLDERID_PublicDocuments, &FOLDERID_PublicDownloads, &FOLDERID_PublicMusic,
    &FOLDERID_PublicPictures, &FOLDERID_PublicVideos, &FOLDERID_CommonStartMenu, &FOLDERID_CommonPrograms,
    &FOLDERID_CommonStartup, &FOLDERID_CommonTemplates, &FOLDERID_CommonAdminTools,
};

// Folders that hold other programs' folders: never removed themselves, but an installation may lie inside.
const KNOWNFOLDERID* const kFolders[] = {
    &FOLDERID_Profile, &FOLDERID_Public, &FOLDERID_ProgramData, &FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86,
    &FOLDERID_ProgramFilesX64, &FOLDERID_ProgramFilesCommon, &FOLDERID_ProgramFilesCommonX86,
    &FOLDERID_ProgramFilesCommonX64,
};

const wchar_t* const kSystemTreeVariables[] = {L"SystemRoot", L"windir"};
const wchar_t* const kTreeVariables[] = {L"APPDATA", L"LOCALAPPDATA"};
const wchar_t* const kFolderVariables[] = {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432",
                                           L"CommonProgramFiles", L"CommonProgramFiles(x86)", L"CommonProgramW6432",
                                           L"ProgramData", L"ALLUSERSPROFILE", L"USERPROFILE", L"PUBLIC"};

const char* const kProfileList = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

std::wstring WithoutFinalBackslash(std::wstring path) {
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

std::wstring Expanded(const std::wstring& text) { return WithoutFinalBackslash(win::ExpandedEnvironment(text)); }

std::wstring Environment(const wchar_t* name) { return WithoutFinalBackslash(win::EnvironmentValue(name)); }

void AddKnown(std::vector<std::wstring>& to, const KNOWNFOLDERID* const* begin, const KNOWNFOLDERID* const* end) {
  for (; begin != end; ++begin) to.push_back(KnownFolderPath(**begin));
}

// The profiles the machine knows and the folders holding them, from the registry's list of profiles.
struct Profiles {
  std::vector<std::wstring> profiles;  // every profile, the default one and the shared one included
  std::vector<std::wstring> roots;
};

std::wstring ReadText(const setup::RegKey& key, const std::string& name) {
  const std::optional<std::wstring> text = key.ValueExists(name) ? key.ReadWideString(name) : std::nullopt;
  return text ? Expanded(*text) : L"";  // not a text: names no folder
}

Profiles ListedProfiles() {
  Profiles listed;
  // The list is one for the whole machine; 32-bit Windows ignores the view bit.
  constexpr REGSAM kAccess = KEY_READ | KEY_WOW64_64KEY;
  const setup::RegKey list = setup::RegKey::Open(HKEY_LOCAL_MACHINE, kProfileList, kAccess);
  if (!list.IsOpen()) return listed;
  listed.roots.push_back(ReadText(list, "ProfilesDirectory"));
  for (const char* shared : {"Default", "Public", "AllUsersProfile"}) listed.profiles.push_back(ReadText(list, shared));
  for (const std::string& account : list.SubKeyNames()) {
    const std::string path = std::string(kProfileList) + "\\" + account;
    const setup::RegKey profile = setup::RegKey::Open(HKEY_LOCAL_MACHINE, path, kAccess);
    if (profile.IsOpen()) listed.profiles.push_back(ReadText(profile, "ProfileImagePath"));
  }
  return listed;
}

std::wstring ParentOf(const std::wstring& folder) {
  size_t slash = folder.rfind(L'\\');
  return slash == std::wstring::npos || slash < 3 ? std::wstring() : folder.substr(0, slash);
}

// The current user's folders inside the user's profile, named again in every other profile.
void AddInOtherProfiles(ProtectedFolders& kept, const std::wstring& ownProfile, const std::vector<std::wstring>& others) {
  std::vector<std::wstring> own = kept.trees;
  for (const std::wstring& folder : own)
    if (fs::IsInsideFolder(folder, ownProfile))
      for (const std::wstring& other : others)
        if (!other.empty()) kept.trees.push_back(other + folder.substr(ownProfile.size()));
}

}  // namespace

std::wstring KnownFolderPath(REFKNOWNFOLDERID id) {
  if (!win::SHGetKnownFolderPath.Available()) return L"";
  PWSTR path = nullptr;
  // The path as the user's settings name it, whether or not the folder exists now; nothing is created.
  HRESULT result = win::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::wstring named = SUCCEEDED(result) && path ? path : L"";
  if (path) win::CoTaskMemFree(path);
  return WithoutFinalBackslash(named);
}

ProtectedFolders NeverRemovedFolders() {
  ProtectedFolders kept;
  AddKnown(kept.systemTrees, std::begin(kSystemTrees), std::end(kSystemTrees));
  kept.systemTrees.push_back(win::WindowsDirectory());
  kept.systemTrees.push_back(win::SystemDirectory());
  for (const wchar_t* name : kSystemTreeVariables) kept.systemTrees.push_back(Environment(name));
  kept.trees = kept.systemTrees;
  AddKnown(kept.trees, std::begin(kTrees), std::end(kTrees));
  AddKnown(kept.folders, std::begin(kFolders), std::end(kFolders));
  for (const wchar_t* name : kTreeVariables) kept.trees.push_back(Environment(name));
  for (const wchar_t* name : kFolderVariables) kept.folders.push_back(Environment(name));
  Profiles listed = ListedProfiles();
  kept.folders.insert(kept.folders.end(), listed.profiles.begin(), listed.profiles.end());
  kept.profileRoots = listed.roots;
  kept.profileRoots.push_back(KnownFolderPath(FOLDERID_UserProfiles));
  for (const std::wstring& profile : listed.profiles) kept.profileRoots.push_back(ParentOf(profile));
  for (const wchar_t* profile : {L"USERPROFILE", L"PUBLIC"}) kept.profileRoots.push_back(ParentOf(Environment(profile)));
  std::wstring ownProfile = KnownFolderPath(FOLDERID_Profile);
  if (ownProfile.empty()) ownProfile = Environment(L"USERPROFILE");
  AddInOtherProfiles(kept, ownProfile, listed.profiles);
  return kept;
}

}  // namespace install
