// The setup sequence: the prepare step before the wizard and the finish step after it.
#pragma once

#include <string>

#include "talk/CommandLine.h"
#include "talk/SingleRun.h"
#include "wizard/WizardChoices.h"

namespace setup {

// How the run has gone: set by the prepare step when it ends the run, and by the finish step.
extern RunResult Result;

// The folder found before the wizard, into which the prepare step writes the language modules.
extern std::wstring InitialInstallDir;
// Set by the finish step: the wizard's folder is another folder than InitialInstallDir.
extern bool InstallDirMoved;

// The items of the main pass: the product's files, with the service's on a server, after the language
// modules when the folder `moved`. Without the uninstaller when `uninstallerInPlace`: a run that shows
// nothing and whose prepare step wrote it into this same folder from the same bytes writes it once.
// Never fails.
std::string MainPassManifest(bool serverOs, bool moved, bool uninstallerInPlace);

// Everything before the wizard, with the folder `request` names; true when the wizard is to be shown
// (every failure has told the user, and set Result).
bool PrepareSetup(const RunRequest& request);
// What the wizard would leave, from the command line `request`: the licence accepted, the requested folder
// (else the one found), the desktop shortcut unless refused, the player not started. Never fails.
WizardChoices TakeRequestedChoices(const RunRequest& request);
// Everything after the wizard, as `choices` say; the old folder's uninstaller after a move takes over
// `singleRun`, the run's mark, when given.
void FinishSetup(const WizardChoices& choices, SingleRun* singleRun = nullptr);
// The finish step's installation, in the order the run takes it: the Uninstall entry's values, the
// Start-menu folders cleared of an earlier installation's shortcuts and the menu folder made, the
// shortcuts and the installation record announced in the journal, the main pass over `manifest` (taken
// from its front; every item or none), the shortcuts (the desktop's when `wantDesktopShortcut`), the
// installation record and the entry's size; then the product's key under HKEY_CURRENT_USER is made.
// False at the first step that fails (its failure noted as the run's; a value that cannot be written is
// also shown outside the run's transaction), the product's key then made only after a value of the entry.
// A size that cannot be written is shown in a box of its own and leaves the result true.
bool InstallAndRegister(std::string& manifest, bool wantDesktopShortcut);
// The end of a confirmed run: the completion message, the player when `startPlayer` and the old folder's
// uninstaller after a move (holding `singleRun` after this run, when given); when not `complete`, only a
// message that asks for the setup to be run again.
void ConcludeInstallation(bool complete, bool startPlayer, SingleRun* singleRun = nullptr);
// A run that ends with its transaction still open did not complete, whatever stopped it (a failure or
// an exception): everything it changed is put back and the user is told, as for any run that failed,
// and Result is Incomplete. True when there was such a run; false, doing nothing, when there was none.
bool UndoUnfinishedRun();
// Starts the installed player in InstallDir without waiting for it.
void RunPlayer();

}  // namespace setup
