// Path identity over the texts alone; the letters are compared by Windows itself, as its file system
// compares names.
#include "runtime/PathRule.h"

#include <string>

#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace fs {

namespace {

// The two texts the same letter for letter, case aside in every alphabet ("Ł" and "ł" are one letter),
// as the file system compares names. The comparison maps one UTF-16 unit to one: texts of other
// lengths differ.
bool SameLetters(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return win::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                   TRUE) == CSTR_EQUAL;
}

std::wstring_view WithoutFinalBackslash(std::wstring_view path) {
  if (!path.empty() && path.back() == L'\\') path.remove_suffix(1);
  return path;
}

std::wstring Wide(std::string_view path) { return text::WideFromCodePage(path, CP_ACP); }

}  // namespace

bool IsSamePath(std::wstring_view a, std::wstring_view b) { return !a.empty() && !b.empty() && SameLetters(a, b); }

bool IsSamePath(std::string_view a, std::string_view b) { return IsSamePath(Wide(a), Wide(b)); }

bool IsInsideFolder(std::wstring_view path, std::wstring_view folder) {
  if (folder.empty()) return false;
  const std::wstring inside = std::wstring(WithoutFinalBackslash(folder)) + L'\\';
  return path.size() > inside.size() && SameLetters(path.substr(0, inside.size()), inside);
}

bool IsInsideFolder(std::string_view path, std::string_view folder) { return IsInsideFolder(Wide(path), Wide(folder)); }

bool IsSameOrInsideFolder(std::wstring_view path, std::wstring_view folder) {
  return IsSamePath(WithoutFinalBackslash(path), WithoutFinalBackslash(folder)) || IsInsideFolder(path, folder);
}

bool IsSameOrInsideFolder(std::string_view path, std::string_view folder) {
  return IsSameOrInsideFolder(Wide(path), Wide(folder));
}

}  // namespace fs
