// The recovery's decisions: no file is touched here.
#include "transaction/RecoveryDecision.h"

#include <algorithm>

namespace install {

// Turns a journal into a direction, and what is left on disk of one replaced file into an ordered
// list of moves. The moves are only returned, and each relies on those before it.
Outcome OutcomeOf(const std::vector<JournalStep>& steps) {
  bool committed = std::any_of(steps.begin(), steps.end(), [](const JournalStep& s) { return s.kind == StepKind::Commit; });
  return committed ? Outcome::RollForward : Outcome::RollBack;
}

std::vector<FileMove> SettleReplaced(ReplacedState state, Outcome outcome) {
  std::vector<FileMove> moves;
  if (outcome == Outcome::RollBack) {
    if (state.kept) {
      if (state.target) moves.push_back(FileMove::TargetToTemp);
      moves.push_back(FileMove::KeptToTarget);
      // The temp is there from before or because the target was just renamed to it.
      if (state.target || state.temp) moves.push_back(FileMove::DeleteTemp);
    } else if (state.temp) {
      moves.push_back(FileMove::DeleteTemp);
    }
    return moves;
  }
  if (state.target) {
    if (state.kept) moves.push_back(FileMove::DeleteKept);
    if (state.temp) moves.push_back(FileMove::DeleteTemp);
  } else if (state.temp) {
    moves.push_back(FileMove::TempToTarget);
    if (state.kept) moves.push_back(FileMove::DeleteKept);
  } else if (state.kept) {
    // The kept file is the last copy, so it goes back even when rolling forward.
    moves.push_back(FileMove::KeptToTarget);
  }
  return moves;
}

}  // namespace install
