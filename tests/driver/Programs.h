// The programs running in the journey's prefix, seen from the driver: what the setup started and
// whether it has ended, so that a journey waits for the state rather than for a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace journey {

// Full paths of the programs running in the prefix, but this driver and Wine's own (those in the
// Windows folder); a program whose path cannot be read is named by its file name.
std::vector<std::string> RunningPrograms();
// True when a program of that full path (any letter case) runs.
bool ProgramRunning(const std::string& path);
// Waits until every program of RunningPrograms() has ended; those still running after the time
// (empty when all ended).
std::vector<std::string> WaitForProgramsToEnd(DWORD timeoutMs = 60000);

}  // namespace journey
