// Table tests of the recovery's decisions: for each moment a replacement can be cut short, the moves
// that leave the installed file (rolled back) or the new one (rolled forward), and nothing else.
#include "transaction/RecoveryDecision.h"

#include <gtest/gtest.h>

namespace {

using install::FileMove;
using install::Outcome;

// Checks the two decisions as plain tables: which journals roll forward, and which moves settle a
// replaced file from a given mix of target, temp and kept file. Every state is settled in both
// directions, and the moves are compared in order, as a rename needs its destination free first.
TEST(OutcomeOf, ACommitRollsForwardAndAnythingElseBack) {
  using install::StepKind;
  EXPECT_EQ(install::OutcomeOf({}), Outcome::RollBack);
  EXPECT_EQ(install::OutcomeOf({{StepKind::NewFile, {L"a"}, {}}}), Outcome::RollBack);
  EXPECT_EQ(install::OutcomeOf({{StepKind::NewFile, {L"a"}, {}}, {StepKind::Commit, {}, {}}}), Outcome::RollForward);
}

// After the last rename, with target and kept file there, rolling back takes three moves: the new
// file goes to the temp name, the kept one returns, the temp is deleted. A roll-back stopped after
// either of the first two leaves a state that is also in the table, so a repeated recovery ends
// the same way.
TEST(SettleReplaced, EveryMomentOfAReplacement) {
  struct Case {
    const char* moment;
    install::ReplacedState state;  // target, temp, kept
    std::vector<FileMove> back, forward;
  } cases[] = {
      {"recorded, copy not yet written", {true, false, false}, {}, {}},
      {"copy written, before the first rename", {true, true, false}, {FileMove::DeleteTemp}, {FileMove::DeleteTemp}},
      {"between the two renames", {false, true, true},
       {FileMove::KeptToTarget, FileMove::DeleteTemp}, {FileMove::TempToTarget, FileMove::DeleteKept}},
      {"after the last rename", {true, false, true},
       {FileMove::TargetToTemp, FileMove::KeptToTarget, FileMove::DeleteTemp}, {FileMove::DeleteKept}},
      {"a roll-back cut short after moving the target aside", {false, true, true},
       {FileMove::KeptToTarget, FileMove::DeleteTemp}, {FileMove::TempToTarget, FileMove::DeleteKept}},
      {"a roll-back cut short after the kept file went back", {true, true, false},
       {FileMove::DeleteTemp}, {FileMove::DeleteTemp}},
      {"only the kept file is left", {false, false, true}, {FileMove::KeptToTarget}, {FileMove::KeptToTarget}},
      {"nothing is left", {false, false, false}, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(install::SettleReplaced(c.state, Outcome::RollBack), c.back) << c.moment;
    EXPECT_EQ(install::SettleReplaced(c.state, Outcome::RollForward), c.forward) << c.moment;
  }
}

}  // namespace
