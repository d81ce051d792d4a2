// Tests of the journal's lines: what a run wrote is read back exactly, a line cut short at the end is
// left out, and anything else that is not as written makes the journal unreadable.
#include "install/Journal.h"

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

TEST(ParseJournal, AnythingElseNotAsWrittenIsUnreadable) {
  const std::string text = Journal();
  const size_t second = install::JournalHeader().size() + 30;  // inside the folder step's path
  std::string changed = text;
  changed[second] ^= 0x20;
  std::string unknown = install::JournalHeader() + install::EncodeStep(kSteps[0]);
  unknown.replace(unknown.find("folder"), 6, "folded");
  const std::string cases[] = {
      changed,                                                          // a byte of a complete line
      text.substr(install::JournalHeader().size()),                     // no header
      "0000000000000000\tjournal\t1\n",                                 // a header with a wrong checksum
      text.substr(0, text.size() - 1) + "x\n",                          // a last line with its "\n" but changed
      unknown,                                                          // a word no run writes
      install::JournalHeader() + install::EncodeStep({StepKind::Replace, {L"only", L"two"}, {}}),  // fields missing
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
