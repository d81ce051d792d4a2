// Tests of the module format's line, key, block and placeholder rules.
#include "lang/ModuleText.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(SplitModuleLines, FollowsTheLineRules) {
  struct Case {
    std::string data;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},                       // LF alone ends a line, the last needs no terminator
      {"a\rb\r\n", {"ab"}},                       // a lone CR is dropped and the line goes on
      {"a\r\r\nb", {"a", "b"}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"a\r\n\x1A[Key]\r\nhidden\r\n", {"a"}},    // 0x1A ends the file
      {"ab\x1A" "cd", {"ab"}},
      {"\x1A", {}},
      {"", {}},
      {std::string(5000, 'x') + "\r\nend", {std::string(5000, 'x'), "end"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lang::SplitModuleLines(c.data), c.lines) << c.data;
}

TEST(TakeLine, GoesOnAcrossChunks) {
  std::string line;
  size_t used = 0;
  EXPECT_EQ(lang::TakeLine("ab\r", line, used), lang::LineEnd::None);
  EXPECT_EQ(used, 3u);
  EXPECT_EQ(lang::TakeLine("\ncd", line, used), lang::LineEnd::Line);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(line, "ab");
}

TEST(AnswersToKey, FoldsAsciiOnlyAndEndsTheKeyAtTheBracket) {
  struct Case {
    std::string line, key;
    bool answers;
  } cases[] = {
      {"[LangVer]", "langver", true},
      {"[langver]", "LANGVER", true},
      {"[LANGVER]", "langver", true},
      {"[Langcode]", "langcode", true},
      {"[LangVer] 2871", "langver", true},        // text after the bracket is ignored
      {"[LangVer]x", "langver", true},
      {"[Licence]", "licencetext", false},
      {"[LicenceText]", "licence", false},
      {" [LangVer]", "langver", false},           // a line beginning with a blank is a comment
      {"LangVer]", "langver", false},
      {"[LangVer", "langver", false},
      {"[L\xC0ngVer]", "langver", false},         // a non-ASCII letter matches nothing
      {"[\xC0]", "\xE0", false},                   // only A to Z fold
      {"[\xC0]", "\xC0", true},
      {"[]", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(lang::AnswersToKey(c.line, c.key), c.answers) << c.line << " / " << c.key;
}

TEST(EndsBlock, TakesEmptyAndControlOnlyLines) {
  for (std::string line : {std::string(), std::string(" "), std::string("\t"), std::string("  \t "), std::string("\x01\x1F", 2), std::string(1, '\0')})
    EXPECT_TRUE(lang::EndsBlock(line)) << line;
  for (std::string line : {"x", "  x", "x  ", "\xA0", "."}) EXPECT_FALSE(lang::EndsBlock(line)) << line;
}

TEST(ParseCodeList, ConvertsEveryLine) {
  using Codes = std::optional<std::vector<int>>;
  struct Case {
    std::string block;
    Codes codes;
  } cases[] = {
      {"1033", std::vector<int>{1033}},
      {"1049\r\n1087\r\n 2073", std::vector<int>{1049, 1087, 2073}},
      {"$419\r\n0x422", std::vector<int>{0x419, 0x422}},
      {"", std::vector<int>{}},   // an empty block holds no codes
      {"1033\r\nabc", std::nullopt},
      {"2.8", std::nullopt},
      {"1033 ", std::nullopt},
      {"1033\r\n", std::nullopt},  // an empty line inside a block is no code
  };
  for (const Case& c : cases) EXPECT_EQ(lang::ParseCodeList(c.block), c.codes) << c.block;
}

TEST(FillPlaceholders, FollowsTheChain) {
  const std::vector<std::string> ab = {"A", "B"};
  struct Case {
    std::string text;
    std::vector<std::string> args;
    std::string filled;
  } cases[] = {
      {"%2 then %1", ab, "B then A"},
      {"only %2", ab, "only %2"},                  // the chain stops at the first missing placeholder
      {"%1 and %1", ab, "A and A"},
      {"%1 and %2", {"%2", "B"}, "B and B"},       // a later placeholder sees the earlier replacement
      {"%10", ab, "A0"},
      {"%1%1", {"%1"}, "%1%1"},                    // a replacement is not searched again
      {"%1 %2 %3 %4", {"a", "b", "c", "d"}, "a b c d"},
      {"%1 %3", {"a", "b", "c"}, "a %3"},           // no %2: %3 stays
      {"%1 %2", {"A"}, "A %2"},                    // no argument for %2: it stays as written
      {"%1", {}, "%1"},
      {"plain", ab, "plain"},
      {"", ab, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lang::FillPlaceholders(c.text, c.args), c.filled) << c.text;
}

}  // namespace
