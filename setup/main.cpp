// SylvSetup: the program's entry.
#include "context/SetupContext.h"
#include "runtime/ComApartment.h"
#include "runtime/Dpi.h"
#include "runtime/Win32.h"
#include "setup/Deployment.h"
#include "talk/RunLog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First act: every system library comes from the system folder, never from beside the program.
  win::BindSystemLibraries();
  setup::StartRunClock();
  // Before any window. The manifest declares the awareness already; Windows then refuses this, harmlessly.
  win::DeclareDpiAwareness();
  setup::InitializeSetupContext();
  int exitCode = 0;
  {
    // Entered when the run first needs it (the folder's dialog, the shortcuts), not before the wizard.
    win::ComApartment com;
    exitCode = setup::RunAsRequested(com);
  }
  return exitCode;
}
