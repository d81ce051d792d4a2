// Tests of the one place that speaks to the user: the box each message becomes.
#include "talk/Dialogue.h"

#include <gtest/gtest.h>

#include <vector>

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "tests/unit/BoxRecorder.h"

namespace {

using testing_support::RecordedBox;

class DialogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup::ProgCaptionEng = "Sylv";
    setup::ProgCaptionRus = "Силв";
  }
  void TearDown() override {
    setup::UseRussian = false;
    lang::ResetLanguageState();
  }
  const RecordedBox& OnlyBox() {
    EXPECT_EQ(recorder_.Boxes().size(), 1u);
    static const RecordedBox none{};
    return recorder_.Boxes().empty() ? none : recorder_.Boxes()[0];
  }
  testing_support::BoxRecorder recorder_;
};

TEST_F(DialogueTest, EachToneHasTheStyleOfItsBox) {
  struct Case {
    setup::Tone tone;
    UINT style;
  } cases[] = {{setup::Tone::Error, 0x00200010u},
               {setup::Tone::Warning, 0x00042030u},
               {setup::Tone::Information, 0x00042040u},
               {setup::Tone::Question, 0x00042024u}};
  for (const Case& c : cases) {
    recorder_.Clear();
    setup::Say(setup::InterfaceMessage(c.tone, L"text", L"caption"));
    EXPECT_EQ(OnlyBox().style, c.style);
  }
}

TEST_F(DialogueTest, TheAnswerIsTheButtonThatClosedTheBox) {
  recorder_.SetAnswer(IDNO);
  EXPECT_EQ(setup::Say(setup::BuiltInMessage(setup::Tone::Question, setup::TextId::UninstallAsk)), IDNO);
}

TEST_F(DialogueTest, EnglishBuiltInMessagesArePlainBoxesUnderTheEnglishCaption) {
  setup::Say(setup::BuiltInMessage(setup::Tone::Error, setup::TextId::NoRegistryAccess));
  const RecordedBox& box = OnlyBox();
  EXPECT_FALSE(box.extended);
  EXPECT_EQ(box.wideText, L"No access to system registry");
  EXPECT_EQ(box.wideCaption, L"Sylv");
}

TEST_F(DialogueTest, RussianBuiltInMessagesCarryTheRussianLanguageAndCaption) {
  setup::UseRussian = true;
  setup::Say(setup::BuiltInMessage(setup::Tone::Question, setup::BuiltIn(setup::TextId::UninstallAsk),
                                    setup::BuiltIn(setup::TextId::SoundQuestion)));
  const RecordedBox& box = OnlyBox();
  EXPECT_TRUE(box.extended);
  EXPECT_EQ(box.language, 0x0019);
  EXPECT_EQ(box.wideText, L"Вы действительно хотите удалить программу со своего компьютера?");
  EXPECT_EQ(box.wideCaption, L"Резонный вопрос");
}

// Before a module is selected an interface message speaks the built-in language.
TEST_F(DialogueTest, InterfaceMessagesTakeTheModulesLanguageElseTheBuiltInOne) {
  struct Case {
    bool russian;
    int selected;
    int32_t msgBoxId;
    WORD language;
  } cases[] = {{false, -1, -1, 0}, {true, -1, -1, 0x0019}, {true, 0, 0x10407, 0x0407}, {false, 0, 1033, 1033},
               {true, 0, -1, 0x0019}};
  for (const Case& c : cases) {
    recorder_.Clear();
    setup::UseRussian = c.russian;
    lang::SelectedModule = c.selected;
    lang::LangMsgBoxId = c.msgBoxId;
    setup::Say(setup::InterfaceMessage(setup::Tone::Warning, L"Bad folder", L"Sylv"));
    EXPECT_TRUE(OnlyBox().extended);
    EXPECT_EQ(OnlyBox().language, c.language) << c.russian << " " << c.selected;
  }
}

// A run that may show nothing answers for the user: the question's standing answer, no box.
TEST_F(DialogueTest, AQuietRunShowsNoBoxAndGivesTheStandingAnswer) {
  for (setup::Quietness quiet : {setup::Quietness::Silent, setup::Quietness::VerySilent}) {
    setup::RunQuietness = quiet;
    setup::Message question = setup::BuiltInMessage(setup::Tone::Question, setup::TextId::UninstallAsk);
    question.standingAnswer = IDNO;
    EXPECT_EQ(setup::Say(question), IDNO);
    EXPECT_EQ(setup::Say(setup::BuiltInMessage(setup::Tone::Error, setup::TextId::NoRegistryAccess)), IDOK);
  }
  setup::RunQuietness = setup::Quietness::Shown;
  EXPECT_TRUE(recorder_.Boxes().empty());
}

TEST_F(DialogueTest, InterfaceTextsFallBackToTheBuiltInLanguageWithoutAModule) {
  EXPECT_EQ(setup::InterfaceText("uninstask", setup::TextId::UninstallAsk),
            L"Do you really want to remove the program from your computer?");
  setup::UseRussian = true;
  EXPECT_EQ(setup::InterfaceText("uninstask", setup::TextId::UninstallAsk),
            L"Вы действительно хотите удалить программу со своего компьютера?");
}

class BuiltInBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    setup::ProgCaptionEng = "Sylv";
    setup::ProgCaptionRus = "Силв";
  }
  void TearDown() override { setup::UseRussian = false; }
  const std::vector<testing_support::RecordedBox>& Boxes() const { return recorder_.Boxes(); }
  testing_support::BoxRecorder recorder_;
};

TEST_F(BuiltInBoxes, ErrorInEnglishUsesThePlainBox) {
  setup::ErrorBox(setup::BuiltIn(setup::TextId::NoRegistryAccess));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_FALSE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, "No access to system registry");
  EXPECT_EQ(Boxes()[0].caption, "Sylv");
  EXPECT_EQ(Boxes()[0].style, 0x00200010u);
}

// Windows-1251 bytes, shown as Cyrillic whatever the system's code page.
TEST_F(BuiltInBoxes, CyrillicTextsAreShownFromWindows1251) {
  setup::UseRussian = true;
  setup::Say(setup::BuiltInMessage(setup::Tone::Warning, setup::TextId::SoundQuestion));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, "\xD0\xE5\xE7\xEE\xED\xED\xFB\xE9 \xE2\xEE\xEF\xF0\xEE\xF1");
  EXPECT_EQ(Boxes()[0].caption, "\xD1\xE8\xEB\xE2");
  EXPECT_TRUE(Boxes()[0].wide);
  EXPECT_EQ(Boxes()[0].wideText, L"Резонный вопрос");
  EXPECT_EQ(Boxes()[0].wideCaption, L"Силв");
  EXPECT_EQ(Boxes()[0].style, 0x00042030u);
  EXPECT_EQ(Boxes()[0].language, 0x0019);
}

}  // namespace
