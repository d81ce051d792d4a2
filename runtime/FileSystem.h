// File-system questions every module asks, through the seam.
#pragma once

#include <optional>
#include <string>

namespace fs {

// True when a file or folder of that path exists; false when it does not or cannot be asked.
bool PathExists(const std::string& path);
// True when the path names an existing folder; false for a file, a missing path or an error.
bool FolderExists(const std::string& path);
// The whole content of a file, read while others may go on reading and writing it; nothing when it
// cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace fs
