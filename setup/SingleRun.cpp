// The running setup's mark: a named mutex in the machine's global namespace, held until the process ends.
#include "setup/SingleRun.h"

#include "runtime/Win32.h"

namespace setup {

namespace {

// The mark is the product's, not a program file's: a copy of the setup under any name finds it too.
constexpr const char* kMarkName = "Global\\Sylv.Setup.Running";

}  // namespace

bool ClaimSingleRun() {
  HANDLE mark = win::CreateMutexA(nullptr, FALSE, kMarkName);
  DWORD error = win::GetLastError();
  if (!mark) return error != ERROR_ACCESS_DENIED;
  // The handle stays open on purpose: the mark lasts exactly as long as this process.
  if (error != ERROR_ALREADY_EXISTS) return true;
  win::CloseHandle(mark);
  return false;
}

}  // namespace setup
