// Tests of the texts Windows writes into a buffer: a value that does not fit is missing, not cut short.
#include "runtime/SystemText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EnvironmentValue, AValueThatDoesNotFitIsMissing) {
  ASSERT_TRUE(::SetEnvironmentVariableW(L"SYLV_TEXT_TEST", L"abcdef"));
  struct Case {
    DWORD capacity;
    const wchar_t* value;
  } cases[] = {{MAX_PATH, L"abcdef"}, {7, L"abcdef"}, {6, L""}, {3, L""}};
  for (const Case& c : cases) EXPECT_EQ(win::EnvironmentValue(L"SYLV_TEXT_TEST", c.capacity), c.value) << c.capacity;
  EXPECT_EQ(win::ExpandedEnvironment(L"%SYLV_TEXT_TEST%\\x"), L"abcdef\\x");
  EXPECT_EQ(win::ExpandedEnvironment(std::wstring(MAX_PATH, L'a')), L"");
  ::SetEnvironmentVariableW(L"SYLV_TEXT_TEST", nullptr);
  EXPECT_EQ(win::EnvironmentValue(L"SYLV_TEXT_TEST"), L"");
}

// A profile outside the system's code page keeps its letters.
TEST(EnvironmentValue, KeepsLettersOutsideTheSystemCodePage) {
  const wchar_t* const value = L"C:\\users\\\u0141ukasz\\\u041F\u0440\u043E";
  ASSERT_TRUE(::SetEnvironmentVariableW(L"SYLV_TEXT_TEST", value));
  EXPECT_EQ(win::EnvironmentValue(L"SYLV_TEXT_TEST"), value);
  EXPECT_EQ(win::ExpandedEnvironment(L"%SYLV_TEXT_TEST%\\Sylv"), std::wstring(value) + L"\\Sylv");
  ::SetEnvironmentVariableW(L"SYLV_TEXT_TEST", nullptr);
}

TEST(SystemFolders, AreFullPathsWithTheFinalBackslashOnlyOnTheTemporaryFolder) {
  wchar_t windows[MAX_PATH] = {}, system[MAX_PATH] = {};
  ::GetWindowsDirectoryW(windows, MAX_PATH);
  ::GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(win::WindowsDirectory(), windows);
  EXPECT_EQ(win::SystemDirectory(), system);
  std::wstring temp = win::TempDirectory();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), L'\\');
}

}  // namespace
