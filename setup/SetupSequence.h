// The setup sequence: the prepare step before the wizard and the finish step after it.
#pragma once

#include <string>

#include "install/SystemLocations.h"
#include "talk/CommandLine.h"
#include "talk/SingleRun.h"
#include "transaction/Transaction.h"
#include "wizard/WizardChoices.h"

namespace setup {

// What the steps of one run of the setup hand on to each other, from the prepare step to the end.
struct SetupState {
  // How the run has gone: set by the prepare step when it ends the run, and by the finish step.
  RunResult result = RunResult::Incomplete;
  // The system's folders, as the prepare step found them.
  SystemLocations locations;
  // The folder found before the wizard, into which the prepare step writes the language modules.
  std::wstring initialFolder;
  // Set by the finish step: the wizard's folder is another folder than initialFolder.
  bool moved = false;
  // Whether the Uninstall entry named an installation when the run began: a run that fails before it
  // replaces anything still leaves that installation as it was, and says so.
  bool installationFound = false;
  // Whether the prepare step installed the uninstaller into the folder found, every item of its pass done.
  bool uninstallerInstalled = false;
};

// The items of the main pass: the product's files, with the service's on a server, after the language
// modules when the folder `moved`. Without the uninstaller when `uninstallerInPlace`: a run that shows
// nothing and whose prepare step wrote it into this same folder from the same bytes writes it once.
// Never fails.
std::string MainPassManifest(bool serverOs, bool moved, bool uninstallerInPlace);

// Everything before the wizard, with the folder `request` names, `run` (none when it is called) begun as
// the run's transaction once the folder is there, `state` begun anew; true when the wizard is to be shown
// (every failure has told the user, set the state's result and ended the run).
bool PrepareSetup(install::Run& run, const RunRequest& request, SetupState& state);
// What the wizard would leave, from the command line `request`: the licence accepted, the requested folder
// (else the one found), the desktop shortcut unless refused, the player not started. Never fails.
WizardChoices TakeRequestedChoices(const RunRequest& request);
// Everything after the wizard, within `run`, which it ends, as `choices` say, going on from the `state`
// the prepare step left (whose result it sets); the old folder's uninstaller after a move takes over
// `singleRun`, the run's mark, when given.
void FinishSetup(install::Run& run, const WizardChoices& choices, SetupState& state, SingleRun* singleRun = nullptr);
// The finish step's installation within `run`, in the order the run takes it: the Uninstall entry's
// values, the Start-menu folders of `locations` cleared of an earlier installation's shortcuts and the
// menu folder made (and the installation folder again, when it went missing),
// the shortcuts and the installation record announced in the journal, the main pass over `manifest`
// (taken from its front; every item or none), the shortcuts (the desktop's when `wantDesktopShortcut`),
// the installation record and the entry's size; then the product's key under HKEY_CURRENT_USER is made.
// False at the first step that fails (its failure noted as the run's; a value that cannot be written is
// also shown outside the run's transaction), the product's key then made only after a value of the entry.
// A size that cannot be written is shown in a box of its own and leaves the result true.
bool InstallAndRegister(install::Run& run, std::string& manifest, const SystemLocations& locations,
                        bool wantDesktopShortcut);
// The end of a confirmed run, `run` committed (when `complete`) or undone: the completion message, the
// player when `startPlayer` and the old folder's uninstaller after a move that `state` tells of (holding
// `singleRun` after this run, when given); when not `complete`, only a message that asks for the setup to
// be run again. The state's result tells how it ended.
void ConcludeInstallation(install::Run& run, SetupState& state, bool complete, bool startPlayer,
                          SingleRun* singleRun = nullptr);
// A run that ends with its transaction `run` still open did not complete, whatever stopped it (a failure or
// an exception): everything it changed is put back and the user is told, as for any run that failed,
// and the result in `state` is Incomplete. True when there was such a run; false, doing nothing, when there
// was none.
bool UndoUnfinishedRun(install::Run& run, SetupState& state);
// Starts the installed player in InstallDir without waiting for it.
void RunPlayer();

}  // namespace setup
