// The record's paths judged against the installation folder and the product's places; no Windows calls
// but the comparison of names.
#include "install/RecordRules.h"

#include <string_view>

#include "runtime/PathRule.h"
#include "runtime/Text.h"

namespace install {

namespace {

// A name Windows keeps as it is written: no separator, wildcard, stream or device character, no control
// character, not "." or "..", and no final "." or blank, which Windows would drop.
bool IsPlainName(std::wstring_view name) {
  if (name.empty() || name.back() == L'.' || name.back() == L' ') return false;
  for (wchar_t c : name)
    if (c < 0x20 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos) return false;
  return true;
}

// True when `path` lies below `folder` (ending with "\"), each name between them plain; a folder's final
// "\" aside.
bool IsPlainlyBelow(std::wstring_view path, std::wstring_view folder) {
  if (folder.empty() || folder.back() != L'\\' || !fs::IsInsideFolder(path, folder)) return false;
  std::wstring_view rest = path.substr(folder.size());
  if (rest.back() == L'\\') rest.remove_suffix(1);
  for (size_t start = 0;;) {
    size_t end = rest.find(L'\\', start);
    if (!IsPlainName(rest.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start)))
      return false;
    if (end == std::wstring_view::npos) return true;
    start = end + 1;
  }
}

bool IsProductShortcut(std::wstring_view link, const std::vector<std::wstring>& shortcutFolders) {
  size_t slash = link.rfind(L'\\');
  if (slash == std::wstring_view::npos || link.size() < 4 || text::AsciiLower(link.substr(link.size() - 4)) != L".lnk")
    return false;
  for (const std::wstring& folder : shortcutFolders)
    if (slash + 1 == folder.size() && IsPlainlyBelow(link, folder)) return true;
  return false;
}

bool AllBelow(const std::vector<std::wstring>& paths, const std::wstring& folder) {
  for (const std::wstring& path : paths)
    if (!IsPlainlyBelow(path, folder)) return false;
  return true;
}

}  // namespace

bool IsProductsRecord(const InstallationRecord& record, const std::wstring& folder, const RecordPlaces& places) {
  if (folder.empty() || folder.back() != L'\\' || !fs::IsSamePath(record.folder, folder)) return false;
  if (!AllBelow(record.files, folder) || !AllBelow(record.modules, folder)) return false;
  for (const std::wstring& made : record.folders)
    if (!fs::IsSamePath(made, folder) && !IsPlainlyBelow(made, folder)) return false;
  for (const std::wstring& link : record.shortcuts)
    if (!IsProductShortcut(link, places.shortcutFolders)) return false;
  return record.entry.empty() || fs::IsSamePath(record.entry, places.entry);
}

}  // namespace install
