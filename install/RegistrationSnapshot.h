// What the finish step is about to change in the registry, recorded before it does.
#pragma once

namespace install {

class Run;

// Records in `run`'s journal the Uninstall entry and the player's compatibility entry for InstallDir
// as they are now; false when one of them cannot be read or recorded (nothing has been changed then).
bool KeepRegistrationState(Run& run);

}  // namespace install
