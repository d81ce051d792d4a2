// SylvSetup: the program's entry.
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SetupSequence.h"
#include "setup/SylvSetupForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First act: every system library comes from the system folder, never from beside the program.
  win::BindSystemLibraries();
  setup::InitializeSetupContext();
  win::CoInitialize(nullptr);
  if (setup::PrepareSetup()) {
    setup::RunSetupWizard();
    setup::FinishSetup();
  }
  win::CoUninitialize();
  setup::FinalizeSetupContext();
  return 0;
}
