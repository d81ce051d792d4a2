// Tests of the texts Windows writes into a buffer: a value that does not fit is missing, not cut short.
#include "runtime/SystemText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EnvironmentValue, AValueThatDoesNotFitIsMissing) {
  ASSERT_TRUE(::SetEnvironmentVariableA("SYLV_TEXT_TEST", "abcdef"));
  struct Case {
    DWORD capacity;
    const char* value;
  } cases[] = {{MAX_PATH, "abcdef"}, {7, "abcdef"}, {6, ""}, {3, ""}};
  for (const Case& c : cases) EXPECT_EQ(win::EnvironmentValue("SYLV_TEXT_TEST", c.capacity), c.value) << c.capacity;
  EXPECT_EQ(win::ExpandedEnvironment("%SYLV_TEXT_TEST%\\x"), "abcdef\\x");
  EXPECT_EQ(win::ExpandedEnvironment(std::string(MAX_PATH, 'a')), "");
  ::SetEnvironmentVariableA("SYLV_TEXT_TEST", nullptr);
  EXPECT_EQ(win::EnvironmentValue("SYLV_TEXT_TEST"), "");
}

TEST(SystemFolders, AreFullPathsWithTheFinalBackslashOnlyOnTheTemporaryFolder) {
  char windows[MAX_PATH] = {}, system[MAX_PATH] = {};
  ::GetWindowsDirectoryA(windows, MAX_PATH);
  ::GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(win::WindowsDirectory(), windows);
  EXPECT_EQ(win::SystemDirectory(), system);
  std::string temp = win::TempDirectory();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
}

}  // namespace
