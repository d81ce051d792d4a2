// The product's uninstaller: the question, the removal of one installation, the closing message.
#pragma once

#include <string>

namespace uninstall {

// Runs the uninstaller for the process's command line: asks and removes everything the setup made for
// the program's own folder (with /SILENT or /VERYSILENT without asking, keeping the user's settings), or
// with "silentcurdir" only its files without asking. Gives the exit code: 0 without the switches; with
// them 0 when everything went, 3010 when everything went but files in use that Windows removes when it
// next starts, 1603 when something stayed, 87 for a bad command line. Everything it could
// not remove has been told to the user (or the log); never fails otherwise.
int RunUninstaller();

}  // namespace uninstall
