// The one run of the product's setup or uninstaller that may change the machine at a time.
#pragma once

#include <windows.h>

#include "runtime/HandleOwner.h"

namespace setup {

// Which program of the product holds the mark of the one run.
enum class RunKind : char {
  Setup = 'S',
  Uninstaller = 'U',
  OldFolderRemoval = 'M',  // the uninstaller that a setup starts after a move, in the old folder
};

// A claim of the machine-wide mark: held for as long as the object lives.
struct SingleRun {
  bool mayRun = false;              // this run holds the mark, or Windows cannot make one at all
  RunKind other = RunKind::Setup;   // when it may not: the kind of run that holds it (a setup when unknown)
  win::KernelHandle mark;
};

// Claims the mark for a run of `kind`. Another run holding it, or a mark this run may not open (another
// user's run holds it; only administrators and SYSTEM can make or open one), leaves mayRun false; a mark
// Windows cannot make at all (no Windows folder) does not stop the run. The removal of a moved
// installation's old folder ends by itself: a mark it holds is waited for, up to 30 s. A mark that the
// setup which started this process handed over to it is this run's.
SingleRun ClaimSingleRun(RunKind kind);
// The same, trying again while the mark is held by any run, until `waitMs` have passed.
SingleRun ClaimSingleRunWithin(RunKind kind, DWORD waitMs);

// Starts the old folder's uninstaller (CreateProcessA's program, command line and start-up information)
// holding the mark after this run: the new process holds it for as long as it runs, so that no other run
// comes between this one and the removal. Without a mark to hand over it is started plainly. False when
// it cannot be started; `process` then holds nothing.
bool StartOldFolderRemoval(SingleRun& run, const wchar_t* program, wchar_t* commandLine, STARTUPINFOW& startup,
                           PROCESS_INFORMATION& process);

}  // namespace setup
