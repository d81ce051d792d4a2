// The running player: the probe of its named mapping and the request to quit.
#pragma once

namespace setup {

// True when the player's named mapping already exists; never keeps the mapping alive itself.
bool IsPlayerRunning();
// When the player runs, posts WM_QUIT to its main window and waits 512 ms; never fails, checks nothing after.
void AskRunningPlayerToQuit();
// Waits up to `timeoutMs` for the player's mapping to go; true when no player runs (any more).
bool WaitForPlayerToEnd(unsigned long timeoutMs);

}  // namespace setup
