// Shell link files: creating a shortcut and removing the player's Startup shortcut.
#pragma once

#include <string>

namespace install {

// Writes a shortcut at `linkPath` to `target` (working folder the target's, shown normally, icon
// `iconIndex` of the target); false without a message when COM or any step of the link fails. The
// link's path and description are Unicode; target and arguments are in the system's code page.
bool CreateShellLink(const std::string& target, const std::wstring& linkPath, const std::string& arguments,
                     int iconIndex, const std::wstring& description);

// The target path a shortcut file stores; empty when it cannot be read or has no path.
std::string ShellLinkTarget(const std::wstring& linkPath);

// Deletes StartupDir + ProgName + ".lnk" when it exists; a delete that fails is passed over, any
// other failure shows the built-in warning "Can't handle Startup System!".
void RemoveStartupShortcut();

}  // namespace install
