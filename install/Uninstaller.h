// The product's uninstaller: the question, the removal of one installation, the closing message.
#pragma once

#include <string>

namespace install {

// Runs the uninstaller for the process's command line: asks and removes everything the setup made for
// the program's own folder, or with "silentcurdir" only its files without asking. Everything it could
// not remove has been told to the user; never fails otherwise.
void RunUninstaller();

}  // namespace install
