// The decisions of a recovery, as pure functions: which way a run is settled and how each replaced file is.
#pragma once

#include <vector>

#include "transaction/Journal.h"

namespace install {

// Which way the steps of a journal are settled.
enum class Outcome {
  RollBack,     // the run did not complete: everything goes back to how it was before it
  RollForward,  // the run completed (the journal holds its commit): only what it kept goes
};

// RollForward exactly when the journal holds a commit. Never fails.
Outcome OutcomeOf(const std::vector<JournalStep>& steps);

// What is on disk of one replaced file: the target, the new copy beside it, the installed file kept aside.
struct ReplacedState {
  bool target, temp, kept;
};

// One move of a replaced file's settlement.
enum class FileMove {
  TargetToTemp,  // the target out of the way (a running program can be renamed, not deleted)
  KeptToTarget,  // the installed file back in its place
  TempToTarget,  // the complete new copy into its place
  DeleteTemp,
  DeleteKept,
};

// The moves, in order, that settle a replaced file whichever step the run was at when it stopped:
// rolled back, the installed file is back and nothing else stays; rolled forward, the new copy stays
// and the kept file goes. A file of which only one copy is left keeps it. Never fails.
std::vector<FileMove> SettleReplaced(ReplacedState state, Outcome outcome);

}  // namespace install
