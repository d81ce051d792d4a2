// Tests of the checksummed lines: fields come back as written, a cut-short end is told apart from a
// changed line, and paths keep every character through UTF-8.
#include "transaction/ChecksummedLines.h"

#include <gtest/gtest.h>

namespace {

using install::ChecksummedLine;
using install::ReadChecksummedLines;

TEST(ChecksummedLines, ReadsBackTheFieldsAndTellsACutShortEndFromAChangedLine) {
  const std::string text = ChecksummedLine({"record", "1"}) + ChecksummedLine({"file", "C:\\Sylv\\a b.dll", ""});
  install::ChecksummedText whole = ReadChecksummedLines(text);
  ASSERT_TRUE(whole.readable);
  EXPECT_FALSE(whole.cutShort);
  EXPECT_EQ(whole.lines, (std::vector<std::vector<std::string>>{{"record", "1"}, {"file", "C:\\Sylv\\a b.dll", ""}}));

  install::ChecksummedText cut = ReadChecksummedLines(text.substr(0, text.size() - 1));
  EXPECT_TRUE(cut.readable);
  EXPECT_TRUE(cut.cutShort);
  EXPECT_EQ(cut.lines.size(), 1u);

  std::string changed = text;
  changed[changed.size() - 4] ^= 0x01;
  EXPECT_FALSE(ReadChecksummedLines(changed).readable);
  EXPECT_FALSE(ReadChecksummedLines("no checksum\n").readable);
}

TEST(ChecksummedLines, APathFieldKeepsEveryCharacter) {
  const std::wstring path = L"C:\\\u0141\u00f3d\u017a \u017b\u00f3\u0142w\\\u0421\u0438\u043b\u0432\\\u6a39.lng";
  EXPECT_EQ(install::PathOfField(install::PathField(path)), path);
}

}  // namespace
