// File-system questions through the seam, so that tests can answer them.
#include "runtime/FileSystem.h"

#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"

namespace fs {


namespace {

bool IsFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool PathExists(const std::wstring& path) { return win::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }


bool FolderExists(const std::wstring& path) { return IsFolder(win::GetFileAttributesW(path.c_str())); }

namespace {

bool IsReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::optional<std::string> ReadAllOf(HANDLE opened) {
  win::KernelHandle file(opened);
  if (!file.Valid()) return std::nullopt;
  return ReadOpenFile(file.Get());
}

}  // namespace

std::optional<std::string> ReadOpenFile(void* file) {
  std::string content;
  char chunk[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = win::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) content.append(chunk, got);
  if (!ok) return std::nullopt;
  return content;
}


bool IsLink(const std::wstring& path) { return IsReparsePoint(win::GetFileAttributesW(path.c_str())); }


std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  return ReadAllOf(win::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes, Flush flush) {
  DWORD attributes = win::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    win::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  HANDLE file = win::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() || (win::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size());
  ok = ok && (flush == Flush::No || win::FlushFileBuffers(file));
  return win::CloseHandle(file) && ok;
}

namespace {

template <class C>
bool IsSeparator(C c) { return c == '\\' || c == '/'; }
template <class C>
bool IsDriveLetter(C c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The end of a name that starts at `from`: the next separator or the end of the path.
template <class S>
size_t NameEnd(const S& path, size_t from) {
  size_t end = from;
  while (end < path.size() && !IsSeparator(path[end])) ++end;
  return end;
}

// The length of the path's root ("C:\" or "\\server\share"); 0 when the path is not absolute.
template <class S>
size_t RootLength(const S& path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return 3;
  if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) return 0;
  size_t server = NameEnd(path, 2);
  if (server == 2 || server == path.size()) return 0;
  size_t share = NameEnd(path, server + 1);
  return share == server + 1 ? 0 : share;
}

template <class S>
bool IsRootOf(const S& path) {
  size_t root = RootLength(path);
  if (root == 0) return false;
  for (size_t i = root; i < path.size(); ++i)
    if (!IsSeparator(path[i])) return false;
  return true;
}

struct FileIdentity {
  DWORD volume, indexHigh, indexLow;
};

// Folders open only with FILE_FLAG_BACKUP_SEMANTICS; no access right is asked, only attributes read.
std::optional<FileIdentity> IdentityOf(const std::wstring& path) {
  win::KernelHandle file(win::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.Valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!win::GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool IsAbsolutePath(const std::wstring& path) { return RootLength(path) > 0; }

bool IsRootPath(const std::wstring& path) { return IsRootOf(path); }

std::optional<std::wstring> FullPath(const std::wstring& path) {
  // Longer paths need the "\\?\" form, which names folders in another spelling than the rules know.
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = win::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return std::nullopt;
  full.resize(length);
  return full;
}

// A relative text would name a folder below whatever the current folder happens to be.
bool MakeFullFolderPath(std::wstring& folder) {
  if (!IsAbsolutePath(folder)) return false;
  std::optional<std::wstring> full = FullPath(folder);
  if (!full) return false;
  folder = *full;
  WithTrailingBackslash(folder);
  return true;
}

std::wstring OwnProgramPath() {
  wchar_t path[MAX_PATH] = {};
  DWORD length = win::GetModuleFileNameW(nullptr, path, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(path, length);
}

std::optional<bool> SameFileIdentity(const std::wstring& a, const std::wstring& b) {
  std::optional<FileIdentity> first = IdentityOf(a), second = IdentityOf(b);
  if (!first || !second) return std::nullopt;
  return first->volume == second->volume && first->indexHigh == second->indexHigh &&
         first->indexLow == second->indexLow;
}


void WithTrailingBackslash(std::wstring& path) {
  if (!path.empty() && path.back() != L'\\') path += L'\\';
}

std::wstring EndingWithBackslash(std::wstring path) {
  WithTrailingBackslash(path);
  return path;
}


std::wstring WithoutTrailingBackslash(const std::wstring& path) {
  if (!path.empty() && path.back() == L'\\') return path.substr(0, path.size() - 1);
  return path;
}

namespace {

// Windows answers that there is no such file. A file whose deletion waits for another program's handle
// answers "access denied" instead, and under Wine a deletion the server refused answers success while
// the file stays: only the answer itself tells that the name is free.
bool IsGone(const std::wstring& path) {
  if (win::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  DWORD error = win::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

bool DeleteFileForGood(const std::wstring& path) {
  if (IsGone(path)) return true;
  win::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  win::DeleteFileW(path.c_str());
  return IsGone(path);
}

}  // namespace fs
