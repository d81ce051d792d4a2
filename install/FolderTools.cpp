// Folder and path helpers over the kernel32 and shell32 functions of the seam.
#include "install/FolderTools.h"

#include <algorithm>
#include <deque>

#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/Text.h"
#include "runtime/Win32.h"

namespace install {

namespace {

bool IsDotEntry(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

uint64_t EntrySize(const WIN32_FIND_DATAW& entry) {
  return (static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
}

// Adds the sizes of the folder's files to `total` and queues its sub-folders.
void ListFolder(std::wstring folder, std::deque<std::wstring>& queue, uint64_t& total) {
  fs::WithTrailingBackslash(folder);
  WIN32_FIND_DATAW entry{};
  win::SearchHandle find(win::FindFirstFileW((folder + L"*.*").c_str(), &entry));
  if (!find.Valid()) return;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
      continue;  // a link's content lies elsewhere: a link to a drive would have the walk measure the drive
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      total += EntrySize(entry);
    else if (!IsDotEntry(entry.cFileName))
      queue.push_back(folder + entry.cFileName);
  } while (win::FindNextFileW(find.Get(), &entry));
}

bool EndsWithLnk(const std::wstring& name) {
  if (name.size() <= 4) return false;
  std::wstring extension = name.substr(name.size() - 4);
  for (wchar_t& c : extension) c = (c >= L'A' && c <= L'Z') ? c - L'A' + L'a' : c;
  return extension == L".lnk";
}

}  // namespace

int64_t FolderSizeKiB(const std::wstring& folder, uint64_t notCounted) {
  if (folder.empty() || !fs::FolderExists(folder)) return -1;
  // Sizes add up in 64 bits so that a folder of 4 GiB or more still reports its true size.
  uint64_t total = 0;
  std::deque<std::wstring> queue{folder};
  while (!queue.empty()) {
    ListFolder(queue.front(), queue, total);
    queue.pop_front();
  }
  return static_cast<int64_t>((total - std::min(total, notCounted)) / 1024);
}

std::vector<std::wstring> ShortcutFilesIn(const std::wstring& folder) {
  std::vector<std::wstring> links;
  WIN32_FIND_DATAW entry{};
  win::SearchHandle find(win::FindFirstFileW((folder + L"*.lnk").c_str(), &entry));
  if (!find.Valid()) return links;
  do {
    // "*.lnk" also finds longer extensions through the short names.
    if (EndsWithLnk(entry.cFileName) &&
        !(entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
      links.push_back(folder + entry.cFileName);
  } while (win::FindNextFileW(find.Get(), &entry));
  return links;
}

bool ClearShortcutFolder(const std::wstring& folder) {
  const std::wstring named = fs::WithoutTrailingBackslash(folder);
  if (folder.empty() || folder.back() != L'\\' || !fs::FolderExists(named)) return true;
  if (fs::IsLink(named)) return false;  // the link and what it leads to are not the product's
  for (const std::wstring& link : ShortcutFilesIn(folder)) fs::DeleteFileForGood(link);
  // RemoveDirectoryW removes only an empty folder: whatever else is there keeps it.
  return win::RemoveDirectoryW(named.c_str()) != FALSE || !fs::PathExists(named);
}

std::string DateStamp() {
  SYSTEMTIME now{};
  win::GetLocalTime(&now);
  return text::Digits(now.wYear, 10, 4) + text::Digits(now.wMonth, 10, 2) + text::Digits(now.wDay, 10, 2);
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\') + 1); }

}  // namespace install
