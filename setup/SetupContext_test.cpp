/*
 * Checks which locales count as Russian and which message box call the built-in texts reach. The
 * fixture puts recording functions in place of both box calls, so each call lands in the shared
 * list `boxes` and is answered with OK. The tests then compare the text, caption, style and
 * language recorded there.
 */
#include "setup/SetupContext.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Win32.h"

namespace {

TEST(IsRussianLocale, TakesWholeIdentifiersOfTheSevenLocales) {
  for (LCID lcid : {1026u, 1049u, 1058u, 1059u, 1087u, 1092u, 2073u}) EXPECT_TRUE(setup::IsRussianLocale(lcid)) << lcid;
  // 0x10419 has 1049 (0x0419) in its low word and 0x0019 is that number without its upper bits, so
  // a masked comparison would wrongly take them.
  for (LCID lcid : {1033u, 1068u, 3098u, 0x0019u, 0x10419u}) EXPECT_FALSE(setup::IsRussianLocale(lcid)) << lcid;
}

struct Box {
  bool extended;
  std::string text, caption;
  UINT style;
  WORD language;
};
// Global because the recorders are plain functions without an object; SetUp empties it for each
// test.
std::vector<Box> boxes;

int WINAPI RecordBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  boxes.push_back({false, text, caption, style, 0});
  return IDOK;
}
int WINAPI RecordBoxEx(HWND, LPCSTR text, LPCSTR caption, UINT style, WORD language) {
  boxes.push_back({true, text, caption, style, language});
  return IDOK;
}

class BuiltInBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes.clear();
    setup::ProgCaptionEng = "Sylv";
    setup::ProgCaptionRus = "Силв";
  }
  // The language flag is global too and would otherwise carry over into the next test.
  void TearDown() override { setup::UseRussian = false; }
  win::Hook<decltype(&::MessageBoxA)> box_{win::MessageBoxA, RecordBox};
  win::Hook<decltype(&::MessageBoxExA)> boxEx_{win::MessageBoxExA, RecordBoxEx};
};

TEST_F(BuiltInBoxes, ErrorInEnglishUsesThePlainBox) {
  setup::ErrorBox("No access", "Нет доступа");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(boxes[0].extended);
  EXPECT_EQ(boxes[0].text, "No access");
  EXPECT_EQ(boxes[0].caption, "Sylv");
  EXPECT_EQ(boxes[0].style, 0x00200010u);
}

TEST_F(BuiltInBoxes, CyrillicTextsAreWindows1251Bytes) {
  setup::UseRussian = true;
  setup::WarningBox("No access", "Нет доступа");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].extended);
  // Spelled as bytes, one for each letter, so the comparison fails if the text arrives in UTF-8,
  // which needs two.
  EXPECT_EQ(boxes[0].text, "\xCD\xE5\xF2 \xE4\xEE\xF1\xF2\xF3\xEF\xE0");
  EXPECT_EQ(boxes[0].caption, "\xD1\xE8\xEB\xE2");
  EXPECT_EQ(boxes[0].style, 0x00042030u);
  EXPECT_EQ(boxes[0].language, 0x0019);
}

}  // namespace
