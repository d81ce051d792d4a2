// The one rule of path identity: whether two paths name the same place, and whether a path lies inside
// a folder, with letters compared as Windows compares file names.
#pragma once

#include <string_view>

namespace fs {

// True when the two paths are the same name, letter case aside in every alphabet (CompareStringOrdinal
// ignoring case, not a fold of the ASCII letters alone); nothing is looked up on the disk (short
// names, links, "." parts and a final "\" count as written: give two folders in one form, or ask
// IsSameOrInsideFolder). False when either is empty, or when Windows cannot compare them.
bool IsSamePath(std::wstring_view a, std::wstring_view b);
// The same for paths in the system's code page.
bool IsSamePath(std::string_view a, std::string_view b);

// True when `path` lies inside `folder` (a final "\" of the folder aside) at any depth, the folder itself
// not counted, compared as IsSamePath compares. False when `folder` is empty.
bool IsInsideFolder(std::wstring_view path, std::wstring_view folder);
// The same for paths in the system's code page.
bool IsInsideFolder(std::string_view path, std::string_view folder);

// True when `path` is `folder` or lies inside it, a final "\" of either aside. Never fails.
bool IsSameOrInsideFolder(std::wstring_view path, std::wstring_view folder);
// The same for paths in the system's code page.
bool IsSameOrInsideFolder(std::string_view path, std::string_view folder);

}  // namespace fs
