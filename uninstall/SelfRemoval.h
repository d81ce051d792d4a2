// The uninstaller's removal of its own file, which a running program cannot delete.
#pragma once

#include <string>

namespace uninstall {

// Moves the running program `self` into the temporary folder; gives its new path, or `self` when it
// cannot be moved (another volume, no temporary folder).
std::wstring MoveOutOfFolder(const std::wstring& self);

// Has a hidden command interpreter delete `file` a few seconds after this process has ended, then
// remove `folder` when it is empty (no folder when `folder` is empty); false when it cannot be started.
bool ScheduleRemoval(const std::wstring& file, const std::wstring& folder);

// The Windows system folder, ending with "\"; empty when Windows cannot tell it.
std::wstring SystemFolder();

}  // namespace uninstall
