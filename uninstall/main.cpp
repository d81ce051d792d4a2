// The product's uninstaller: from the Uninstall entry it asks and removes the installation of its own folder;
// with "silentcurdir" (started by the setup after a move) it removes that folder's files without asking.
#include "uninstall/RemovalSequence.h"
#include "runtime/Dpi.h"
#include "runtime/Win32.h"
#include "talk/RunLog.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // First act: every system library comes from the system folder, never from beside the program.
  win::BindSystemLibraries();
  setup::StartRunClock();
  win::DeclareDpiAwareness();  // its boxes are drawn for the display, as the manifest declares
  win::CoInitialize(nullptr);  // the shortcuts are read through the shell link object
  int exitCode = uninstall::RunUninstaller();
  win::CoUninitialize();
  return exitCode;
}
