// Tests of the uninstaller's questions: their buttons, their defaults and their answers in a run that asks nothing.
#include "uninstall/UninstallerTexts.h"

#include <gtest/gtest.h>

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "talk/Dialogue.h"
#include "tests/unit/BoxRecorder.h"

namespace {

// Drives the question and result functions with texts read once per test, while a recorder stands
// in for the message boxes, gives the answer set beforehand and keeps each box's style and text.
// The language state is reset and Russian turned off before the texts are read, because the tests
// compare whole English sentences. The quietness is global, so it is put back after each test;
// otherwise a silent test would silence the boxes of the next.
class UninstallerQuestions : public ::testing::Test {
 protected:
  void SetUp() override {
    lang::ResetLanguageState();
    setup::UseRussian = false;
    setup::ProgName = setup::ProgCaptionEng = "Sylv";
    setup::ProgVersion = "2.8.7d.202";
    texts_ = uninstall::ReadUninstallerTexts();
  }
  void TearDown() override { setup::RunQuietness = setup::Quietness::Shown; }
  uninstall::UninstallerTexts texts_;
};

TEST_F(UninstallerQuestions, TheRestartIsAskedWithNoAsItsDefaultAndNamesEachFile) {
  testing_support::BoxRecorder boxes;
  boxes.SetAnswer(IDYES);
  // With nothing in `stayed` but a file in `atRestart`, the closing box is skipped: the restart
  // question is the only box.
  EXPECT_TRUE(uninstall::TellResult(texts_, {}, {L"C:\\Sylv\\bass.dll", L"C:\\Sylv\\Sylv.exe"}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const testing_support::RecordedBox& box = boxes.Boxes()[0];
  EXPECT_EQ(box.style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(box.style & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  // Each file's text ends with a line break and one more precedes the question, hence the blank
  // line after the last file.
  EXPECT_EQ(box.wideText,
            L"Sylv 2.8.7d.202\r\n\r\n"
            L"The file C:\\Sylv\\bass.dll cannot be removed now.\r\nIt will be removed when the computer restarts.\r\n"
            L"The file C:\\Sylv\\Sylv.exe cannot be removed now.\r\nIt will be removed when the computer restarts.\r\n\r\n"
            L"Some files will be removed when the computer restarts.\r\nRestart the computer now?");
  boxes.SetAnswer(IDNO);
  EXPECT_FALSE(uninstall::TellResult(texts_, {}, {L"C:\\Sylv\\bass.dll"}));
}

TEST_F(UninstallerQuestions, WhatStayedIsToldBeforeTheRestartAndNothingLeftAsksNothing) {
  testing_support::BoxRecorder boxes;
  boxes.SetAnswer(IDNO);
  EXPECT_FALSE(uninstall::TellResult(texts_, {L"HKEY_CURRENT_USER\\Software\\Q's\\Sylv"}, {L"C:\\Sylv\\bass.dll"}));
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[0].wideText, L"Sylv 2.8.7d.202\r\n\r\nThe program could not be removed completely.\r\n"
                                       L"HKEY_CURRENT_USER\\Software\\Q's\\Sylv");
  EXPECT_EQ(boxes.Boxes()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  boxes.Clear();
  // Both lists empty still gives one box, the closing word, and the result is false because there
  // is no restart to ask about.
  EXPECT_FALSE(uninstall::TellResult(texts_, {}, {}));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].wideText, L"Sylv 2.8.7d.202\r\n\r\nThe program has been removed from your computer.");
}

// Keeping the settings is the default: Enter keeps them, and so does a run that asks nothing; such a run
// never restarts the computer.
TEST_F(UninstallerQuestions, ARunThatAsksNothingKeepsTheSettingsAndDoesNotRestart) {
  testing_support::BoxRecorder boxes;
  boxes.SetAnswer(IDYES);
  EXPECT_TRUE(uninstall::AskToKeepSettings(texts_));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].style & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON1));
  EXPECT_EQ(boxes.Boxes()[0].wideText, L"Sylv 2.8.7d.202\r\n\r\nKeep your settings for a later installation?");
  boxes.SetAnswer(IDNO);
  EXPECT_FALSE(uninstall::AskToKeepSettings(texts_));
  boxes.Clear();
  setup::RunQuietness = setup::Quietness::VerySilent;
  // The recorder would still answer No here, so a Yes can only be the standing answer, given
  // without a box.
  EXPECT_TRUE(uninstall::AskToRemove(texts_));
  EXPECT_TRUE(uninstall::AskToKeepSettings(texts_));
  EXPECT_FALSE(uninstall::TellResult(texts_, {}, {L"C:\\Sylv\\bass.dll"}));
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
