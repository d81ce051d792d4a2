// What the finish step is about to change outside the installation folder, recorded before it does.
#pragma once

#include <string>

namespace install {

// Records in the run's journal the Uninstall entry, the player's compatibility entry for InstallDir,
// the product's Start-menu folders, the desktop shortcut named `progname` and the player's Startup
// shortcut, as they are now; false
// when one of them cannot be read or recorded (nothing has been changed then).
bool KeepRegistrationState(const std::string& progname);

}  // namespace install
