// Identification of the running Windows edition and the three flags derived from it.
#pragma once

#include <string>

namespace platform {

// False until start-up sets them; read-only afterwards.
extern bool IsWin64;
extern bool IsServerOS;
extern bool IsVistaOrLater;

// The one-line description of the running Windows, or "unknown"; sets IsWin64 and IsServerOS
// only when the identification succeeds.
std::string WindowsDescription();

// Fills the name ("Microsoft Windows ...") and the service-pack text and sets IsVistaOrLater;
// false, with both texts untouched and IsVistaOrLater false, when the version query fails or the
// platform is neither 9x nor NT.
bool IdentifyWindows(std::string& name, std::string& servicePack);

// The command's standard output through the command interpreter ("ComSpec"), as ANSI text;
// empty when there is no interpreter, a single CR LF when it wrote nothing or could not start.
std::string CaptureCommandOutput(const std::string& command);

}  // namespace platform
