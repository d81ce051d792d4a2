// The setup sequence: the prepare step before the wizard and the finish step after it.
#pragma once

#include <string>

namespace setup {

// The folder found before the wizard, into which the prepare step writes the language modules.
extern std::string InitialInstallDir;
// Set by the finish step: the wizard's folder differs from InitialInstallDir (ASCII letters folded).
extern bool InstallDirMoved;

// Everything before the wizard; true when the wizard is to be shown (every failure has told the user).
bool PrepareSetup();
// Everything after the wizard.
void FinishSetup();
// True when the player's named mapping already exists; never keeps the mapping alive itself.
bool IsPlayerRunning();
// Starts the installed player in InstallDir without waiting for it.
void RunPlayer();

}  // namespace setup
