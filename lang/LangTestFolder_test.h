// Test support of the language tests: a scratch installation folder, recorded message boxes, restored globals.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "context/Registry.h"
#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"

namespace lang_testing {

// A fresh InstallDir with an empty "language\" folder, boxes recorded, the language state and the
// setup values the tests touch put back afterwards. A scratch product name keeps the registry apart.
class LangFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `bytes` as "language\" + name; fails the test when it cannot.
  void WriteModule(const std::string& name, const std::string& bytes);
  void RemoveModule(const std::string& name);
  std::string ModulePath(const std::string& name) const { return dir_ + "language\\" + name; }
  // Sets UserLCID and UseRussian as start-up would.
  void SetLocale(LCID lcid);
  // Writes the remembered module choice as REG_SZ, or as REG_DWORD 7 when `dword`.
  void RememberModule(const std::string& value, bool dword = false);
  // The message boxes shown since SetUp or the last ClearBoxes, in order.
  const std::vector<testing_support::RecordedBox>& Boxes() const { return boxes_->Boxes(); }
  void ClearBoxes() { boxes_->Clear(); }
  // Texts of the recorded boxes, for messages.
  std::string BoxTexts() const;

  std::string dir_;

 private:
  std::wstring savedInstallDir_;
  std::string savedProgName_, savedCaptionRus_, savedCaptionEng_;
  LCID savedLcid_ = 0;
  bool savedUseRussian_ = false;
  std::unique_ptr<testing_support::BoxRecorder> boxes_;
  std::unique_ptr<testing_support::ScratchFolder> folder_;
};

// A small module: a header line, [LangVer], [LangCode], [LangCharSet], [ProgName], then `rest`.
std::string Module(const std::string& codes, const std::string& rest = "", const std::string& version = "2871",
                   const std::string& charSet = "255", const std::string& progName = "Sylv");

}  // namespace lang_testing
