// Tests of the journal's lines: what a run wrote is read back exactly, the first line that is not as
// written ends it, and a journal without its header is unreadable.
#include "transaction/Journal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using install::JournalStep;
using install::ParseJournal;
using install::StepKind;

const JournalStep kSteps[] = {
    {StepKind::Folder, {L"C:\\Sylv\\language\\"}, {}},
    {StepKind::NewFile, {L"C:\\Силв\\Sylv.exe"}, {}},
    {StepKind::Replace, {L"C:\\Sylv\\bass.dll", L"C:\\Sylv\\~bass.dll", L"C:\\Sylv\\~bass.dll.kept"}, {}},
    {StepKind::RegKey, {L"Software\\Sylv"}, {"present", "41:1:4200", ""}},
    {StepKind::Commit, {}, {}},
};

std::string Journal() {
  std::string text = install::JournalHeader();
  for (const JournalStep& step : kSteps) text += install::EncodeStep(step);
  return text;
}

void ExpectSteps(const install::ParsedJournal& parsed, size_t count) {
  ASSERT_TRUE(parsed.readable);
  ASSERT_EQ(parsed.steps.size(), count);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_EQ(parsed.steps[i].kind, kSteps[i].kind) << i;
    EXPECT_EQ(parsed.steps[i].paths, kSteps[i].paths) << i;
    EXPECT_EQ(parsed.steps[i].data, kSteps[i].data) << i;
  }
}

TEST(ParseJournal, ReadsBackEveryStepAsWritten) { ExpectSteps(ParseJournal(Journal()), std::size(kSteps)); }

// However far the last line had come when the run stopped, the steps before it are read and it is not.
TEST(ParseJournal, LeavesOutALastLineCutShort) {
  const std::string text = Journal();
  const size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
  for (size_t end = lastStart; end < text.size(); ++end)
    ExpectSteps(ParseJournal(text.substr(0, end)), std::size(kSteps) - 1);
  for (size_t end = 0; end < install::JournalHeader().size(); ++end) ExpectSteps(ParseJournal(text.substr(0, end)), 0);
}

// A line not as written ends the journal: the steps before it are read, it and all after it are not,
// wherever it stands (a power loss can keep a later sector of one write and lose an earlier one).
TEST(ParseJournal, ALineNotAsWrittenEndsTheJournal) {
  const std::string text = Journal();
  const size_t header = install::JournalHeader().size();
  const size_t second = header + install::EncodeStep(kSteps[0]).size();  // where the second step begins
  auto changedAt = [&](size_t at) {
    std::string changed = text;
    changed[at] ^= 0x20;
    return changed;
  };
  std::string unknown = text;
  unknown.replace(unknown.find("folder"), 6, "folded");
  std::string missing = text;
  missing.insert(second, install::EncodeStep({StepKind::Replace, {L"only", L"two"}, {}}));
  const struct {
    const char* what;
    std::string journal;
    size_t steps;
  } cases[] = {
      {"a byte of the first step's path", changedAt(header + 30), 0},
      {"a byte of a middle line", changedAt(second + 25), 1},
      {"a middle line cut short, a later one whole", text.substr(0, second + 20) + text.substr(second + 40), 1},
      {"a last line with its \"\\n\" but changed", text.substr(0, text.size() - 1) + "x\n", std::size(kSteps) - 1},
      {"a word no run writes", unknown, 0},
      {"a step with fields missing", missing, 1},
  };
  for (const auto& c : cases) ExpectSteps(ParseJournal(c.journal), c.steps);
}

// Without the header as a run writes it nothing of the journal can be trusted.
TEST(ParseJournal, AJournalWithoutItsHeaderIsUnreadable) {
  const std::string text = Journal();
  const std::string cases[] = {
      text.substr(install::JournalHeader().size()),  // no header
      "0000000000000000\tjournal\t1\n",              // a header with a wrong checksum
      std::string(install::JournalHeader().size(), '\0') + text.substr(install::JournalHeader().size()),
  };
  for (const std::string& journal : cases) EXPECT_FALSE(ParseJournal(journal).readable) << journal;
}

TEST(ParseJournal, APointerNamesTheJournalItLeadsTo) {
  install::ParsedJournal parsed = ParseJournal(install::PointerJournal(L"D:\\Old\\Сылв\\~setup.journal"));
  ASSERT_TRUE(parsed.readable);
  EXPECT_EQ(parsed.pointsTo, L"D:\\Old\\Сылв\\~setup.journal");
  EXPECT_TRUE(parsed.steps.empty());
  EXPECT_FALSE(ParseJournal(install::PointerJournal(L"x") + install::EncodeStep(kSteps[0])).readable);
}

}  // namespace
