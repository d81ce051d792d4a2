// Tests of the locale rule and the built-in message boxes.
#include "context/SetupContext.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"

namespace {

TEST(IsRussianLocale, TakesWholeIdentifiersOfTheSevenLocales) {
  for (LCID lcid : {1026u, 1049u, 1058u, 1059u, 1087u, 1092u, 2073u}) EXPECT_TRUE(setup::IsRussianLocale(lcid)) << lcid;
  for (LCID lcid : {1033u, 1068u, 3098u, 0x0019u, 0x10419u}) EXPECT_FALSE(setup::IsRussianLocale(lcid)) << lcid;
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
  setup::ErrorBox("No access", "Нет доступа");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_FALSE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, "No access");
  EXPECT_EQ(Boxes()[0].caption, "Sylv");
  EXPECT_EQ(Boxes()[0].style, 0x00200010u);
}

// Windows-1251 bytes, shown as Cyrillic whatever the system's code page.
TEST_F(BuiltInBoxes, CyrillicTextsAreShownFromWindows1251) {
  setup::UseRussian = true;
  setup::WarningBox("No access", "Нет доступа");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, "\xCD\xE5\xF2 \xE4\xEE\xF1\xF2\xF3\xEF\xE0");
  EXPECT_EQ(Boxes()[0].caption, "\xD1\xE8\xEB\xE2");
  EXPECT_TRUE(Boxes()[0].wide);
  EXPECT_EQ(Boxes()[0].wideText, L"Нет доступа");
  EXPECT_EQ(Boxes()[0].wideCaption, L"Силв");
  EXPECT_EQ(Boxes()[0].style, 0x00042030u);
  EXPECT_EQ(Boxes()[0].language, 0x0019);
}

}  // namespace
