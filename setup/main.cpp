// SylvSetup: the program's entry.
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SetupSequence.h"
#include "setup/SylvSetupForm.h"

namespace {

void RunSetup() {
  if (!setup::PrepareSetup()) return;
  setup::RunSetupWizard();
  setup::FinishSetup();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First act: every system library comes from the system folder, never from beside the program.
  win::BindSystemLibraries();
  setup::InitializeSetupContext();
  win::CoInitialize(nullptr);
  try {
    RunSetup();
  } catch (...) {
    // Every expected failure has told the user already; the exit code is 0 in every case.
  }
  win::CoUninitialize();
  setup::FinalizeSetupContext();
  return 0;
}
