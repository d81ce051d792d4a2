// Links as a user or another program leaves them on the disk: a Unix symbolic link under the prefix's
// drive, which Wine shows as a link (a reparse point) on the Windows side.
#pragma once

#include <string>

namespace journey {

// Makes `link` (a Windows path in an existing folder, not yet there) a link to `target` (an existing
// Windows file or folder); false when Wine cannot name the paths or the link did not appear.
bool MakeLink(const std::string& link, const std::string& target);

// Removes the link itself (never what it leads to); false when it is still there.
bool RemoveLink(const std::string& link);

}  // namespace journey
