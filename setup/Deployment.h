// The setup's run as its command line asks: a user's run, or an unattended one with its log and exit code.
#pragma once

namespace setup {

// Runs the setup for the process's command line and gives the exit code: 0 for a run without the
// switches, whatever happened; else the code of its result. Every failure has been told (on screen or
// in the log); never fails otherwise.
int RunAsRequested();

}  // namespace setup
