// Tests of the installation log's lines.
#include "talk/RunLog.h"

#include <gtest/gtest.h>

namespace {

TEST(LogLineOf, TimeRightAlignedEventInUtf8OnOneLine) {
  struct Case {
    DWORD ms;
    const wchar_t* event;
    std::string line;
  } cases[] = {
      {0, L"Setup of Sylv", "      0 ms  Setup of Sylv\r\n"},
      {1234567, L"Result: done", "1234567 ms  Result: done\r\n"},
      {12345678, L"x", "12345678 ms  x\r\n"},
      // A box's text keeps its words on one line.
      {7, L"Message \"Sylv\": The Sylv\r\nForest\tsounds", "      7 ms  Message \"Sylv\": The Sylv Forest sounds\r\n"},
      {9, L"Written: C:\\Силв\\Sylv.exe", "      9 ms  Written: C:\\\xD0\xA1\xD0\xB8\xD0\xBB\xD0\xB2\\Sylv.exe\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::LogLineOf(c.ms, c.event), c.line) << c.ms;
}

}  // namespace
