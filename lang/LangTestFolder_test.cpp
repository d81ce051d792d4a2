// Test support of the language tests: scratch folder, box recorder, saved and restored globals.
#include "lang/LangTestFolder_test.h"

#include "tests/unit/ScratchFolder.h"

#include <fstream>

#include "context/SetupContext.h"
#include "lang/LangUnit.h"

namespace lang_testing {

namespace {

// A folder name of its own for every test, so that a folder left by an earlier one is never reused.
std::string ScratchPrefix() {
  // The tick count separates runs of the test program, and the counter separates tests that start
  // within the same tick.
  static int count = 0;
  return "sylv_lang_" + std::to_string(::GetTickCount()) + "_" + std::to_string(++count) + "_";
}

}  // namespace

// The old values are saved before the first ASSERT, since GoogleTest calls TearDown even when
// SetUp fails, and TearDown writes all of them back.
void LangFolderTest::SetUp() {
  savedInstallDir_ = setup::InstallDir;
  savedProgName_ = setup::ProgName;
  savedCaptionRus_ = setup::ProgCaptionRus;
  savedCaptionEng_ = setup::ProgCaptionEng;
  savedLcid_ = setup::UserLCID;
  savedUseRussian_ = setup::UseRussian;
  // The process id gives each running test program a registry key of its own, which TearDown can
  // delete as a whole.
  setup::ProgName = "SylvLangTest" + std::to_string(::GetCurrentProcessId());
  setup::ProgCaptionEng = "Sylv";
  setup::ProgCaptionRus = "Силв";
  boxes_ = std::make_unique<testing_support::BoxRecorder>();
  lang::ResetLanguageState();
  folder_ = std::make_unique<testing_support::ScratchFolder>(ScratchPrefix());
  dir_ = folder_->Path();
  ASSERT_TRUE(folder_->Created()) << dir_;
  ASSERT_TRUE(::CreateDirectoryA((dir_ + "language").c_str(), nullptr));
  setup::InstallDir = testing_support::Wide(dir_);
  // 1033 is US English, so a test starts with the English module as fallback unless it sets
  // another locale.
  SetLocale(1033);
}

// The order matters. The language state is reset first because the selected module's file stays
// open between lookups and would hinder the removal of the folder.
void LangFolderTest::TearDown() {
  lang::ResetLanguageState();
  folder_.reset();
  // Must run while ProgName still holds the scratch name; after the restoring below, it would
  // delete the key tree of the saved product name.
  setup::DeleteKeyTree(HKEY_CURRENT_USER, setup::CompanyKey + setup::ProgName, KEY_ALL_ACCESS);
  boxes_.reset();
  setup::InstallDir = savedInstallDir_;
  setup::ProgName = savedProgName_;
  setup::ProgCaptionRus = savedCaptionRus_;
  setup::ProgCaptionEng = savedCaptionEng_;
  setup::UserLCID = savedLcid_;
  setup::UseRussian = savedUseRussian_;
}

// Binary mode keeps line ends and control bytes exactly as the test gives them, and an existing
// module of that name is replaced.
void LangFolderTest::WriteModule(const std::string& name, const std::string& bytes) {
  std::ofstream out(ModulePath(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << name;
}

void LangFolderTest::RemoveModule(const std::string& name) { ::DeleteFileA(ModulePath(name).c_str()); }

// Both values are set together because the language unit uses both: UserLCID to find a matching
// module, UseRussian to pick the fallback.
void LangFolderTest::SetLocale(LCID lcid) {
  setup::UserLCID = lcid;
  setup::UseRussian = setup::IsRussianLocale(lcid);
}

void LangFolderTest::RememberModule(const std::string& value, bool dword) {
  setup::RegKey product = setup::RegKey::Create(HKEY_CURRENT_USER, setup::CompanyKey + setup::ProgName, KEY_ALL_ACCESS);
  ASSERT_TRUE(product.IsOpen());
  // With `dword` the given value is ignored; the number is there to give LangFile a type that the
  // lookup of the remembered module passes over.
  EXPECT_TRUE(dword ? product.WriteInteger("LangFile", 7) : product.WriteString("LangFile", value));
}

std::string LangFolderTest::BoxTexts() const {
  std::string all;
  for (const testing_support::RecordedBox& box : Boxes()) all += "[" + box.text + "] ";
  return all;
}

// `rest` starts after a blank line, so it can open with a section of its own. The first line of
// `codes` is what selecting the module reads as LangMsgBoxId.
std::string Module(const std::string& codes, const std::string& rest, const std::string& version,
                   const std::string& charSet, const std::string& progName) {
  return "Test language module\r\n======================\r\n\r\n[LangVer]\r\n" + version + "\r\n\r\n[LangCode]\r\n" +
         codes + "\r\n\r\n[LangCharSet]\r\n" + charSet + "\r\n\r\n[ProgName]\r\n" + progName + "\r\n\r\n" + rest;
}

}  // namespace lang_testing
