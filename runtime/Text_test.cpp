// Tests of the byte-string helpers.
#include "runtime/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseInteger, AcceptsTheDelphiForms) {
  struct Case { const char* text; std::optional<int32_t> value; };
  const Case cases[] = {
      {"2871", 2871},       {"  42", 42},          {"-7", -7},           {"+7", 7},
      {"$1F", 31},          {"x10", 16},           {"0x10", 16},         {"0X1a", 26},
      {"$FFFFFFFF", -1},    {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"", std::nullopt},   {"  ", std::nullopt},  {"2.8", std::nullopt}, {"12 ", std::nullopt},
      {"2147483648", std::nullopt}, {"$", std::nullopt}, {"$100000000", std::nullopt}, {"1a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(text::ParseInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(AsciiLower, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(text::AsciiLower("C:\\Music\\SYLV"), "c:\\music\\sylv");
  EXPECT_EQ(text::AsciiLower("\xC0\xDF"), "\xC0\xDF");  // Cyrillic capitals in Windows-1251 stay
  EXPECT_TRUE(text::ContainsAsciiFolded("D:\\Sylvester", "sylv"));
  EXPECT_FALSE(text::ContainsAsciiFolded("D:\\Music\\Forest", "sylv"));
}

TEST(TrimControls, RemovesBytesUpToBlankAtBothEnds) {
  EXPECT_EQ(text::TrimControls("\t [LangVer] \r\x01"), "[LangVer]");
  EXPECT_EQ(text::TrimControls(" \t "), "");
}

TEST(ReplaceAll, DoesNotSearchReplacementsAgain) {
  EXPECT_EQ(text::ReplaceAll("%1 and %1", "%1", "A%1"), "A%1 and A%1");
  EXPECT_EQ(text::ReplaceAll("%10", "%1", "A"), "A0");
  EXPECT_EQ(text::ReplaceAll("none", "%1", "A"), "none");
}

TEST(Digits, DecimalAndHexadecimalWithLeadingZeros) {
  struct Case {
    uint32_t value, base;
    int width;
    bool upperCase;
    const char* digits;
  } cases[] = {
      {0, 10, 1, true, "0"},         {7, 10, 2, true, "07"},         {2026, 10, 4, true, "2026"},
      {123456, 10, 2, true, "123456"}, {0x419, 16, 4, false, "0419"}, {0x4E3, 16, 4, false, "04e3"},
      {0xFFFFFFFF, 16, 1, true, "FFFFFFFF"}, {0x64, 16, 1, true, "64"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text::Digits(c.value, c.base, c.width, c.upperCase), c.digits) << c.value << " base " << c.base;
}

// Every byte value survives the round trip; odd lengths and non-digits are refused, not guessed at.
TEST(Hex, RoundTripsEveryByteAndRefusesWhatItDidNotWrite) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(text::HexOf("\x01\xAB\xff"), "01abff");
  EXPECT_EQ(text::BytesOfHex(text::HexOf(all)), all);
  EXPECT_EQ(text::BytesOfHex("01ABff"), std::string("\x01\xAB\xff"));
  for (const char* bad : {"0", "0g", "zz", "12 4"}) EXPECT_EQ(text::BytesOfHex(bad), std::nullopt) << bad;
}

}  // namespace
