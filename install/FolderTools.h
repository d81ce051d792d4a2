// Folder helpers of the installation and the removal: measuring a tree, emptying a menu folder of its
// shortcuts, the date stamp, a path's folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace install {

// The total size of the files in the folder and all its sub-folders in KiB, less `notCounted` bytes,
// rounded down, passing over links (their content lies elsewhere); -1 when the path is empty or names
// no existing folder.
int64_t FolderSizeKiB(const std::wstring& folder, uint64_t notCounted = 0);

// The shortcut files (".lnk", no folder and no link) directly in `folder` (ending with "\"), as full
// paths named as the shell wrote them; none when the folder cannot be listed.
std::vector<std::wstring> ShortcutFilesIn(const std::wstring& folder);

// Empties a Start-menu folder of the product (ending with "\"): deletes the shortcut files in it, then the
// folder when nothing else is left. Another kind of file, a sub-folder and a folder that is a link stay.
// False when the folder is still there afterwards.
bool ClearShortcutFolder(const std::wstring& folder);

// The local date of the moment as eight digits, year, month, day ("20240305"); never fails.
std::string DateStamp();


// The folder that holds `path`, up to and including its last "\"; empty when it has none. Never fails.
std::wstring FolderOf(const std::wstring& path);

}  // namespace install
