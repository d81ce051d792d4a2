// Tests of the pure steps of capturing a command's output.
#include "platform/CommandCapture.h"

#include <gtest/gtest.h>

#include "runtime/FileSystem.h"

namespace {

TEST(CapturedLines, ClosesEveryLineWithCrLf) {
  struct Row { std::string content, text; };
  const Row rows[] = {
      {"", "\r\n"},
      {"\r\n", "\r\n"},
      {"\r\nMicrosoft Windows 10.0.18362\r\n", "\r\nMicrosoft Windows 10.0.18362\r\n"},
      {"one\ntwo", "one\r\ntwo\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\rb\r\r\n", "a\rb\r\r\n"},  // only the CR just before the LF goes
  };
  for (const Row& r : rows) EXPECT_EQ(platform::CapturedLines(r.content), r.text);
}

TEST(CaptureCommand, FolderAndCommandLine) {
  EXPECT_EQ(fs::EndingWithBackslash(L"C:\\temp"), L"C:\\temp\\");
  EXPECT_EQ(fs::EndingWithBackslash(L"C:\\temp\\"), L"C:\\temp\\");
  EXPECT_EQ(fs::EndingWithBackslash(L""), L"");
  EXPECT_EQ(platform::CaptureCommandLine(L"C:\\windows\\system32\\cmd.exe", L"ver", L"C:\\my temp\\abcdefgh"),
            L"C:\\windows\\system32\\cmd.exe /c ver > \"C:\\my temp\\abcdefgh\"");
}

}  // namespace
