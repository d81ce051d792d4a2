// Tests of the code page of a character set and of the decoding to UTF-16.
#include "runtime/WideText.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageOfCharSet, FollowsTheCharacterSetElseTheSystem) {
  const std::pair<int32_t, UINT> cases[] = {
      {ANSI_CHARSET, 1252},     {RUSSIAN_CHARSET, 1251}, {SHIFTJIS_CHARSET, 932}, {HANGEUL_CHARSET, 949},
      {GB2312_CHARSET, 936},    {CHINESEBIG5_CHARSET, 950}, {EASTEUROPE_CHARSET, 1250}, {GREEK_CHARSET, 1253},
      {OEM_CHARSET, CP_ACP},    {1036, CP_ACP},          {-1, CP_ACP},            {0x10000 + 204, CP_ACP},
  };
  for (auto [charSet, codePage] : cases) EXPECT_EQ(text::CodePageOfCharSet(charSet), codePage) << charSet;
}

TEST(WideFromCodePage, DecodesWithTheGivenCodePage) {
  struct Case { const char* bytes; UINT codePage; const wchar_t* wide; };
  const Case cases[] = {
      {"\xCE\xF2\xEC\xE5\xED\xE0", 1251, L"Отмена"},
      {"\xCE\xF2\xEC\xE5\xED\xE0", 1252, L"Îòìåíà"},
      {"\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B", 932, L"キャンセル"},
      {"\xC3\xEB\xBC\xD2", 949, L"취소"},
      {"Storno", 1250, L"Storno"},
      {"", 1251, L""},
      {"plain", 54321, L"plain"},  // a code page Windows lacks: the system's instead
  };
  for (const Case& c : cases) EXPECT_EQ(text::WideFromCodePage(c.bytes, c.codePage), c.wide) << c.bytes;
}

}  // namespace
