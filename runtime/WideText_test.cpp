// Tests of the code page of a character set and of the decoding to UTF-16.
#include "runtime/WideText.h"

#include <gtest/gtest.h>

#include <optional>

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

// A path that a code page cannot hold character for character has no narrow form at all: Windows would
// have put "L" for "Ł", "o" for "ó" and named another folder.
TEST(ExactlyInCodePage, GivesNothingRatherThanALookAlike) {
  struct Case { const wchar_t* wide; UINT codePage; std::optional<std::string> narrow; };
  const Case cases[] = {
      {L"C:\\Sylv", 1252, "C:\\Sylv"},
      {L"C:\\Gro\u00DFe", 1252, "C:\\Gro\xDF" "e"},
      {L"C:\\\u0141\u00F3d\u017A", 1252, std::nullopt},
      {L"C:\\\u0141\u00F3d\u017A", 1250, "C:\\\xA3\xF3" "d\x9F"},
      {L"C:\\\u041F\u0440\u043E", 1252, std::nullopt},
      {L"C:\\\u041F\u0440\u043E", 1251, "C:\\\xCF\xF0\xEE"},
      {L"C:\\\u041F\u0440\u043E", CP_UTF8, "C:\\\xD0\x9F\xD1\x80\xD0\xBE"},
      {L"", 1252, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text::ExactlyInCodePage(c.wide, c.codePage), c.narrow) << c.codePage;
}

TEST(Utf8, TravelsBothWaysAndRefusesOtherBytes) {
  const wchar_t* const paths[] = {L"C:\\Sylv\\", L"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv",
                                  L"C:\\\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B\\Sylv",
                                  L"D:\\\U0001F332", L""};
  for (const wchar_t* path : paths) EXPECT_EQ(text::WideOfUtf8(text::Utf8Of(path)), std::wstring(path));
  EXPECT_EQ(text::Utf8Of(L"\u0141"), "\xC5\x81");
  EXPECT_EQ(text::WideOfUtf8("C:\\\xA3\xF3" "dz"), std::nullopt);  // Windows-1250 bytes are no UTF-8
}

TEST(WideAsciiFold, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(text::ContainsAsciiFolded(L"C:\\\u041F\\SylvPlayer", L"sylv"));
  EXPECT_FALSE(text::ContainsAsciiFolded(L"C:\\\u041F\\Forest", L"sylv"));
}

}  // namespace
