// The setup's run as its command line asks: a user's run, or an unattended one with its log and exit code.
#pragma once

#include "runtime/ComApartment.h"

namespace setup {

// Runs the setup for the process's command line and gives the exit code: 0 for a run without the
// switches, whatever happened; else the code of its result. Every failure has been told (on screen or
// in the log); never fails otherwise. The run enters `com` where it first needs COM.
int RunAsRequested(win::ComApartment& com);

}  // namespace setup
