// The never-removed folders: the shell's known folders, the environment, and the profiles in the registry.
#include "install/KnownFolders.h"

#include <knownfolders.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "runtime/PathRule.h"
#include "runtime/SystemText.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "setup/Registry.h"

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

const char* const kSystemTreeVariables[] = {"SystemRoot", "windir"};
const char* const kTreeVariables[] = {"APPDATA", "LOCALAPPDATA"};
const char* const kFolderVariables[] = {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "CommonProgramFiles",
                                        "CommonProgramFiles(x86)", "CommonProgramW6432", "ProgramData",
                                        "ALLUSERSPROFILE", "USERPROFILE", "PUBLIC"};

const char* const kProfileList = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

std::string WithoutFinalBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

std::string Expanded(const std::string& text) { return WithoutFinalBackslash(win::ExpandedEnvironment(text)); }

std::string Environment(const char* name) { return WithoutFinalBackslash(win::EnvironmentValue(name)); }

void AddKnown(std::vector<std::string>& to, const KNOWNFOLDERID* const* begin, const KNOWNFOLDERID* const* end) {
  for (; begin != end; ++begin) to.push_back(KnownFolderPath(**begin));
}

// The profiles the machine knows and the folders holding them, from the registry's list of profiles.
struct Profiles {
  std::vector<std::string> profiles;  // every profile, the default one and the shared one included
  std::vector<std::string> roots;
};

std::string ReadText(setup::Registry& registry, const std::string& name) {
  const std::optional<std::string> text = registry.ValueExists(name) ? registry.ReadString(name) : std::nullopt;
  return text ? Expanded(*text) : "";  // not a text: names no folder
}

Profiles ListedProfiles() {
  Profiles listed;
  // The list is one for the whole machine; 32-bit Windows ignores the view bit.
  setup::Registry registry(KEY_READ | KEY_WOW64_64KEY);
  registry.SetRoot(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(kProfileList, false)) return listed;
  listed.roots.push_back(ReadText(registry, "ProfilesDirectory"));
  for (const char* shared : {"Default", "Public", "AllUsersProfile"}) listed.profiles.push_back(ReadText(registry, shared));
  for (const std::string& account : registry.SubKeyNames()) {
    setup::Registry profile(registry.Access());
    profile.SetRoot(HKEY_LOCAL_MACHINE);
    if (profile.OpenKey(std::string(kProfileList) + "\\" + account, false))
      listed.profiles.push_back(ReadText(profile, "ProfileImagePath"));
  }
  return listed;
}

std::string ParentOf(const std::string& folder) {
  size_t slash = folder.rfind('\\');
  return slash == std::string::npos || slash < 3 ? std::string() : folder.substr(0, slash);
}

// The current user's folders inside the user's profile, named again in every other profile.
void AddInOtherProfiles(ProtectedFolders& kept, const std::string& ownProfile, const std::vector<std::string>& others) {
  std::vector<std::string> own = kept.trees;
  for (const std::string& folder : own)
    if (fs::IsInsideFolder(folder, ownProfile))
      for (const std::string& other : others)
        if (!other.empty()) kept.trees.push_back(other + folder.substr(ownProfile.size()));
}

}  // namespace

std::string KnownFolderPath(REFKNOWNFOLDERID id) {
  if (!win::SHGetKnownFolderPath.Available()) return "";
  PWSTR path = nullptr;
  // The path as the user's settings name it, whether or not the folder exists now; nothing is created.
  HRESULT result = win::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
  std::string named = SUCCEEDED(result) && path ? text::NarrowToCodePage(path, CP_ACP) : "";
  if (path) win::CoTaskMemFree(path);
  return WithoutFinalBackslash(named);
}

ProtectedFolders NeverRemovedFolders() {
  ProtectedFolders kept;
  AddKnown(kept.systemTrees, std::begin(kSystemTrees), std::end(kSystemTrees));
  kept.systemTrees.push_back(win::WindowsDirectory());
  kept.systemTrees.push_back(win::SystemDirectory());
  for (const char* name : kSystemTreeVariables) kept.systemTrees.push_back(Environment(name));
  kept.trees = kept.systemTrees;
  AddKnown(kept.trees, std::begin(kTrees), std::end(kTrees));
  AddKnown(kept.folders, std::begin(kFolders), std::end(kFolders));
  for (const char* name : kTreeVariables) kept.trees.push_back(Environment(name));
  for (const char* name : kFolderVariables) kept.folders.push_back(Environment(name));
  Profiles listed = ListedProfiles();
  kept.folders.insert(kept.folders.end(), listed.profiles.begin(), listed.profiles.end());
  kept.profileRoots = listed.roots;
  kept.profileRoots.push_back(KnownFolderPath(FOLDERID_UserProfiles));
  for (const std::string& profile : listed.profiles) kept.profileRoots.push_back(ParentOf(profile));
  for (const char* profile : {"USERPROFILE", "PUBLIC"}) kept.profileRoots.push_back(ParentOf(Environment(profile)));
  std::string ownProfile = KnownFolderPath(FOLDERID_Profile);
  if (ownProfile.empty()) ownProfile = Environment("USERPROFILE");
  AddInOtherProfiles(kept, ownProfile, listed.profiles);
  return kept;
}

}  // namespace install
