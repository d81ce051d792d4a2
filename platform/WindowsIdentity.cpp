// Windows edition identification (placeholder until the identification tables land).
#include "platform/WindowsIdentity.h"

namespace platform {

bool IsWin64 = false;
bool IsServerOS = false;
bool IsVistaOrLater = false;

std::string WindowsDescription() { return "unknown"; }

std::string CaptureCommandOutput(const std::string&) { return ""; }

}  // namespace platform
