// SylvSetup: the program's entry.
#include "runtime/Win32.h"
#include "setup/Deployment.h"
#include "setup/RunLog.h"
#include "setup/SetupContext.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First act: every system library comes from the system folder, never from beside the program.
  win::BindSystemLibraries();
  setup::StartRunClock();
  setup::InitializeSetupContext();
  win::CoInitialize(nullptr);
  int exitCode = setup::RunAsRequested();
  win::CoUninitialize();
  setup::FinalizeSetupContext();
  return exitCode;
}
