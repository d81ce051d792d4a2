// Identification of the running Windows edition and the three flags derived from it.
#pragma once

#include <string>

namespace platform {

// What a run knows of the Windows it runs on.
struct WindowsIdentity {
  std::string description = "unknown";  // one line for the log
  bool win64 = false;                   // the description says " 64": the registry has a 64-bit view
  bool server = false;                  // the description says "Server"
  bool vistaOrLater = false;
};

// The running Windows; the description "unknown" with every flag false when the version query fails or
// the platform is neither 9x nor NT.
WindowsIdentity IdentifyRunningWindows();

// The command's standard output through the command interpreter ("ComSpec"), as ANSI text;
// empty when there is no interpreter, a single CR LF when it wrote nothing or could not start.
std::string CaptureCommandOutput(const std::string& command);

}  // namespace platform
