// The installation folder: the shell's folder dialog, the folder rules, and the chosen folder's full
// path and identity against the folder found before.
#include "setup/FolderChoice.h"

#include <optional>

#include "install/FolderRights.h"
#include "install/FolderRules.h"
#include "install/KnownFolders.h"
#include "install/Transaction.h"
#include "runtime/ComPointer.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/Win32.h"
#include "setup/SystemLocations.h"

namespace setup {

namespace {

int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED && data) win::SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

// The dialog itself, once the allocator and the path buffer are there. Its title is Unicode; the
// chosen path comes in the system's code page, as every file function of the setup reads it.
bool RunFolderDialog(IMalloc* allocator, char* buffer, const std::wstring& title, std::string& folder) {
  HRESULT ole = win::OleInitialize(nullptr);
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.pszDisplayName = displayName;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseCallback;
  info.lParam = folder.empty() ? 0 : reinterpret_cast<LPARAM>(folder.c_str());
  LPITEMIDLIST chosen = win::SHBrowseForFolderW(&info);
  bool got = chosen && win::SHGetPathFromIDListA(chosen, buffer);
  if (chosen) allocator->Free(chosen);
  if (got) folder = buffer;
  if (SUCCEEDED(ole)) win::OleUninitialize();
  return got;
}

}  // namespace

// A relative text would name a folder below whatever the current folder happens to be.
bool MakeFullFolderPath(std::string& folder) {
  if (!fs::IsAbsolutePath(folder)) return false;
  std::optional<std::string> full = fs::FullPath(folder);
  if (!full) return false;
  folder = *full;
  fs::WithTrailingBackslash(folder);
  return true;
}

FolderVerdict AcceptFolder(std::string& folder, std::vector<std::string>* made) {
  bool absolute = MakeFullFolderPath(folder);
  fs::WithTrailingBackslash(folder);
  if (!PathHasProductWord(folder)) return FolderVerdict::NoProductWord;
  if (!absolute) return FolderVerdict::Unusable;
  if (!install::MayHoldRecordedInstallation(folder, install::NeverRemovedFolders())) return FolderVerdict::Kept;
  if (!MakeFolderWithParents(folder, made)) return FolderVerdict::Unusable;
  return FolderVerdict::Accepted;
}

// The same folder may be spelt in many ways (letter case, slashes, short names): only its identity
// tells a move from a new spelling.
bool IsOtherFolder(const std::string& initial, const std::string& chosen) {
  if (std::optional<bool> same = fs::SameFileIdentity(initial, chosen)) return !*same;
  return !fs::IsSamePath(initial, chosen);
}

bool PathHasProductWord(const std::string& path) { return text::ContainsAsciiFolded(path, "sylv"); }

std::vector<std::string> FolderLevels(const std::string& path) {
  size_t start = 0;
  if (path.rfind("\\\\", 0) == 0) {
    size_t server = path.find('\\', 2);
    if (server == std::string::npos) return {};
    start = server + 1;
  }
  std::vector<std::string> levels;
  for (size_t i = start; i < path.size(); ++i) {
    bool endsLevel = i + 1 == path.size() || path[i + 1] == '\\';
    if (path[i] == '\\' || !endsLevel) continue;
    std::string level = path.substr(0, i + 1);
    if (level.back() == ':') level += '\\';
    levels.push_back(level);
  }
  return levels;
}

bool MakeFolderWithParents(const std::string& path, std::vector<std::string>* made) {
  for (const std::string& level : FolderLevels(path)) {
    if (fs::FolderExists(level)) continue;
    if (!install::RecordFolder(level + "\\")) return false;
    if (install::CreateInstallationFolder(level, ProgramFilesDir)) {
      if (made) made->push_back(level + "\\");
    } else if (!fs::FolderExists(level)) {
      return false;
    }
  }
  return fs::FolderExists(path);
}

bool BrowseForFolder(const std::wstring& title, std::string& folder) {
  if (!fs::FolderExists(folder)) folder.clear();
  win::ComPointer<IMalloc> allocator;
  if (FAILED(win::SHGetMalloc(allocator.Put())) || !allocator) return false;
  auto* buffer = static_cast<char*>(allocator->Alloc(MAX_PATH));
  bool chosen = false;
  if (buffer) {
    buffer[0] = '\0';
    chosen = RunFolderDialog(allocator.Get(), buffer, title, folder);
    allocator->Free(buffer);
  }
  return chosen;
}

}  // namespace setup
