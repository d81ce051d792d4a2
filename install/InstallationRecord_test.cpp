// Tests of the installation record: read back exactly as written, refused whole when any of it is not,
// and written as a step of the run, so that undoing the run removes a new record or puts back the old one.
#include "install/InstallationRecord.h"

#include <gtest/gtest.h>

#include "tests/unit/BegunRun.h"
#include "tests/unit/ScratchFolder.h"
#include "transaction/ChecksummedLines.h"
#include "transaction/Transaction.h"

namespace {

using install::InstallationRecord;
using testing_support::ReadAll;
using testing_support::ScratchFolder;

std::wstring Wide(const std::string& s) {
  std::wstring wide(s.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

InstallationRecord Sample(const std::wstring& folder) {
  return {folder,
          {folder + L"Sylv.exe", folder + L"bass.dll"},
          {folder + L"language\\english.lng", folder + L"language\\\u0440\u0443\u0441.lng"},
          {folder + L"language\\", folder},
          {L"C:\\ProgramData\\Start Menu\\Programs\\\u0421\u0438\u043b\u0432\\\u0421\u0438\u043b\u0432.lnk"},
          L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv"};
}

void ExpectSame(const InstallationRecord& read, const InstallationRecord& written) {
  EXPECT_EQ(read.folder, written.folder);
  EXPECT_EQ(read.files, written.files);
  EXPECT_EQ(read.modules, written.modules);
  EXPECT_EQ(read.folders, written.folders);
  EXPECT_EQ(read.shortcuts, written.shortcuts);
  EXPECT_EQ(read.entry, written.entry);
}

TEST(ParseRecord, ReadsBackEveryPathAsWrittenAndRefusesAnyOtherText) {
  const InstallationRecord written = Sample(L"C:\\Users\\\u0141ukasz\\Documents\\Sylv\\");
  const std::string text = install::EncodeRecord(written);
  std::optional<InstallationRecord> read = install::ParseRecord(text);
  ASSERT_TRUE(read);
  ExpectSame(*read, written);

  std::string changed = text;
  changed[text.find("bass")] = 'B';
  const std::string header = text.substr(0, text.find('\n') + 1);
  const std::string own = install::ChecksummedLine({"installation", "C:\\Sylv\\"});
  const std::string cases[] = {
      changed,                             // a byte of a line
      text.substr(0, text.size() - 1),     // its end cut short
      text.substr(header.size()),          // no header
      header,                              // no folder of its own
      header + own + install::ChecksummedLine({"fils", "C:\\Sylv\\x"}),        // a word it never writes
      header + own + install::ChecksummedLine({"file", "C:\\Sylv\\x", "more"}),  // a field too many
      header + own + own,                                                        // its folder twice
      "",
  };
  for (const std::string& bad : cases) EXPECT_FALSE(install::ParseRecord(bad)) << bad;
}

// The record of a first installation is a new file of the run; an upgrade's keeps the old one aside.
class RecordInRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Created()); }
  void TearDown() override { run_.RollBack(); }

  std::wstring Folder() const { return Wide(folder_.Path()); }
  std::wstring Path() const { return install::RecordPathIn(Folder()); }

  ScratchFolder folder_{"sylv_record_"};
  install::Run run_;  // none until the test begins one
};

TEST_F(RecordInRun, ANewRecordGoesWithTheUndoneRunAndStaysWithTheCommittedOne) {
  for (bool commit : {false, true}) {
    run_ = testing_support::BeginRunIn(Folder());
    ASSERT_TRUE(run_.Active());
    ASSERT_TRUE(install::RecordRecordWrite(run_, Folder()));
    ASSERT_TRUE(install::WriteRecord(run_, Sample(Folder())));
    EXPECT_EQ(install::ReadRecordIn(Folder()).state, install::RecordState::Read);
    EXPECT_TRUE(commit ? run_.Commit() : run_.RollBack());
    install::FoundRecord found = install::ReadRecordIn(Folder());
    ASSERT_EQ(found.state, commit ? install::RecordState::Read : install::RecordState::Absent);
    if (commit) ExpectSame(found.record, Sample(Folder()));
  }
}

TEST_F(RecordInRun, AnUpgradesRecordPutsTheOldOneBackWhenTheRunIsUndone) {
  InstallationRecord old = Sample(Folder()), upgraded = Sample(Folder());
  old.files.pop_back();
  upgraded.shortcuts.clear();
  ASSERT_TRUE(install::WriteRecord(run_, old));  // outside a run: written as it is
  const std::string oldBytes = ReadAll(Path());
  for (bool commit : {false, true}) {
    run_ = testing_support::BeginRunIn(Folder());
    ASSERT_TRUE(run_.Active());
    ASSERT_TRUE(install::RecordRecordWrite(run_, Folder()));
    ASSERT_TRUE(install::WriteRecord(run_, upgraded));
    ExpectSame(install::ReadRecordIn(Folder()).record, upgraded);
    EXPECT_TRUE(commit ? run_.Commit() : run_.RollBack());
    if (!commit) EXPECT_EQ(ReadAll(Path()), oldBytes);
  }
  ExpectSame(install::ReadRecordIn(Folder()).record, upgraded);
  EXPECT_FALSE(testing_support::Exists(folder_ / "~install.record"));
  EXPECT_FALSE(testing_support::Exists(folder_ / "~install.record.kept"));
  testing_support::WriteAll(folder_ / "install.record", "not a record");
  EXPECT_EQ(install::ReadRecordIn(Folder()).state, install::RecordState::Unreadable);
}

}  // namespace
