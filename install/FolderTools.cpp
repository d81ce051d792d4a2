// Folder and path helpers over the kernel32 and shell32 functions of the seam.
#include "install/FolderTools.h"

#include <deque>
#include <optional>

#include "runtime/FileSystem.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "setup/SystemLocations.h"

namespace install {

namespace {

bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

uint64_t EntrySize(const WIN32_FIND_DATAA& entry) {
  return (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

// Adds the sizes of the folder's files to `total` and queues its sub-folders.
void ListFolder(std::string folder, std::deque<std::string>& queue, uint64_t& total) {
  setup::WithTrailingBackslash(folder);
  WIN32_FIND_DATAA entry{};
  HANDLE find = win::FindFirstFileA((folder + "*.*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      total += EntrySize(entry);
    else if (!IsDotEntry(entry.cFileName))
      queue.push_back(folder + entry.cFileName);
  } while (win::FindNextFileA(find, &entry));
  win::FindClose(find);
}

}  // namespace

bool IsDeletableFolderPath(const std::string& folder) {
  if (!fs::IsAbsolutePath(folder)) return false;
  // The full path, so that "C:\Sylv\.." counts as the root it names.
  std::optional<std::string> full = fs::FullPath(folder);
  return full && !fs::IsRootPath(*full);
}

bool DeleteFolderTree(const std::wstring& folder) {
  // The checks look only at drives, separators and dots, which every code page keeps as they are.
  if (!IsDeletableFolderPath(text::NarrowToCodePage(folder, CP_ACP)) || !fs::FolderExists(folder)) return false;
  // The source is a list of names closed by a second NUL.
  std::wstring source = folder.substr(0, folder.size() - (folder.back() == L'\\' ? 1 : 0)) + L'\0';
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = nullptr;
  operation.wFunc = FO_DELETE;
  operation.pFrom = source.c_str();
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
  return win::SHFileOperationW(&operation) == 0;
}

bool DeleteFolderTree(const std::string& folder) { return DeleteFolderTree(text::WideFromCodePage(folder, CP_ACP)); }

int64_t FolderSizeKiB(const std::string& folder) {
  if (folder.empty() || !fs::FolderExists(folder)) return -1;
  // Sizes add up in 64 bits so that a folder of 4 GiB or more still reports its true size.
  uint64_t total = 0;
  std::deque<std::string> queue{folder};
  while (!queue.empty()) {
    ListFolder(queue.front(), queue, total);
    queue.pop_front();
  }
  return static_cast<int64_t>(total / 1024);
}

std::string DateStamp() {
  SYSTEMTIME now{};
  win::GetLocalTime(&now);
  return text::Digits(now.wYear, 10, 4) + text::Digits(now.wMonth, 10, 2) + text::Digits(now.wDay, 10, 2);
}

std::string WithoutTrailingBackslash(const std::string& path) {
  if (!path.empty() && path.back() == '\\') return path.substr(0, path.size() - 1);
  return path;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

}  // namespace install
