// The installation folder: the shell's folder dialog, the folder rules, and the chosen folder's full
// path and identity against the folder found before.
#include "wizard/FolderChoice.h"

#include <optional>

#include "context/FolderRules.h"
#include "context/KnownFolders.h"
#include "install/FolderRights.h"
#include "runtime/ComPointer.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "transaction/Transaction.h"

namespace setup {

namespace {

// Lets the user pick a folder, judges a typed or picked one, and makes it on disk. The dialog only
// fills in a path; AcceptFolder then completes the path, applies the rules and creates the folder
// last, so a refusal leaves nothing behind. Creation walks the levels from the outermost inwards
// and records each missing one in the run before making it, which lets an undo find it.
int CALLBACK BrowseCallback(HWND dialog, UINT msg, LPARAM, LPARAM data) {
  if (msg == BFFM_INITIALIZED && data) win::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}

// The dialog itself, once the allocator and the path buffer are there; the title and the path are Unicode.
bool RunFolderDialog(IMalloc* allocator, wchar_t* buffer, const std::wstring& title, std::wstring& folder) {
  // The new dialog style needs OLE on this thread. S_FALSE, already initialized, counts as success
  // too and must be balanced by OleUninitialize; a failure must not be.
  HRESULT ole = win::OleInitialize(nullptr);
  wchar_t displayName[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.pszDisplayName = displayName;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = BrowseCallback;
  // The callback gets a pointer into `folder` itself, so the string must not change until the
  // dialog has closed. Zero means no folder to preselect.
  info.lParam = folder.empty() ? 0 : reinterpret_cast<LPARAM>(folder.c_str());
  LPITEMIDLIST chosen = win::SHBrowseForFolderW(&info);
  bool got = chosen && win::SHGetPathFromIDListW(chosen, buffer);
  if (chosen) allocator->Free(chosen);
  if (got) folder = buffer;
  if (SUCCEEDED(ole)) win::OleUninitialize();
  return got;
}

}  // namespace

FolderVerdict AcceptFolder(install::Run& run, std::wstring& folder, const std::wstring& programFiles,
                           std::vector<std::wstring>* made) {
  // The result is kept for later: a path without the product word gets that verdict even when it
  // is not absolute either.
  bool absolute = fs::MakeFullFolderPath(folder);
  fs::WithTrailingBackslash(folder);
  if (!PathHasProductWord(folder)) return FolderVerdict::NoProductWord;
  if (!absolute) return FolderVerdict::Unusable;
  if (!install::MayHoldRecordedInstallation(folder, install::NeverRemovedFolders())) return FolderVerdict::Kept;
  if (!MakeFolderWithParents(run, folder, programFiles, made)) return FolderVerdict::Unusable;
  return FolderVerdict::Accepted;
}

// The same folder may be spelt in many ways (letter case, slashes, short names): only its identity
// tells a move from a new spelling.
bool IsOtherFolder(const std::wstring& initial, const std::wstring& chosen) {
  // An empty optional means the identities could not be compared; only then do the texts decide.
  if (std::optional<bool> same = fs::SameFileIdentity(initial, chosen)) return !*same;
  return !fs::IsSamePath(initial, chosen);
}

bool PathHasProductWord(const std::wstring& path) { return text::ContainsAsciiFolded(path, L"sylv"); }

std::vector<std::wstring> FolderLevels(const std::wstring& path) {
  size_t start = 0;
  // For "\\server\share\Sylv" the search starts behind the server, at index 9, so the first level
  // is "\\server\share".
  if (path.rfind(L"\\\\", 0) == 0) {
    size_t server = path.find(L'\\', 2);
    if (server == std::wstring::npos) return {};
    start = server + 1;
  }
  std::vector<std::wstring> levels;
  for (size_t i = start; i < path.size(); ++i) {
    bool endsLevel = i + 1 == path.size() || path[i + 1] == L'\\';
    // A level ends at a character that is no backslash and has one, or the end, after it. Doubled
    // backslashes thus make no empty level: "C:\a\\Sylv" gives "C:\", "C:\a" and "C:\a\\Sylv".
    if (path[i] == L'\\' || !endsLevel) continue;
    std::wstring level = path.substr(0, i + 1);
    // "C:" alone would mean the current folder of that drive, not its root.
    if (level.back() == L':') level += L'\\';
    levels.push_back(level);
  }
  return levels;
}

bool MakeFolderWithParents(install::Run& run, const std::wstring& path, const std::wstring& programFiles,
                           std::vector<std::wstring>* made) {
  for (const std::wstring& level : FolderLevels(path)) {
    if (fs::FolderExists(level)) continue;
    if (!run.RecordFolder(level + L"\\")) return false;
    if (install::CreateInstallationFolder(level, programFiles)) {
      if (made) made->push_back(level + L"\\");
    } else if (!fs::FolderExists(level)) {
      return false;
    }
  }
  // Decides alone when the path has no levels, as with "" or "\\server".
  return fs::FolderExists(path);
}

bool BrowseForFolder(const std::wstring& title, std::wstring& folder) {
  if (!fs::FolderExists(folder)) folder.clear();
  win::ComPointer<IMalloc> allocator;
  if (FAILED(win::SHGetMalloc(allocator.Put())) || !allocator) return false;
  // Alloc counts bytes, while SHGetPathFromIDListW expects room for MAX_PATH characters.
  auto* buffer = static_cast<wchar_t*>(allocator->Alloc(MAX_PATH * sizeof(wchar_t)));
  bool chosen = false;
  if (buffer) {
    buffer[0] = L'\0';
    chosen = RunFolderDialog(allocator.Get(), buffer, title, folder);
    allocator->Free(buffer);
  }
  return chosen;
}

}  // namespace setup
