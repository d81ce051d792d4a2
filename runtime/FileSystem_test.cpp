// Tests of the path rules: absolute and root paths, the full path Windows makes of a text, and the
// final backslash.
#include "runtime/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PathRules, AbsoluteAndRootPaths) {
  struct Case {
    const wchar_t* path;
    bool absolute, root;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\", true, false},
      {L"c:/Program Files/Sylv", true, false},
      {L"\\\\server\\share\\Sylv", true, false},
      {L"//server/share/Sylv/", true, false},
      {L"C:\\", true, true},
      {L"C:\\\\", true, true},
      {L"d:/", true, true},
      {L"\\\\server\\share", true, true},
      {L"\\\\server\\share\\", true, true},
      {L"Sylv", false, false},
      {L"Sylv\\", false, false},
      {L".\\Sylv", false, false},
      {L"\\Sylv", false, false},
      {L"C:Sylv", false, false},
      {L"C:", false, false},
      {L"1:\\Sylv", false, false},
      {L"\\\\server", false, false},
      {L"\\\\server\\", false, false},
      {L"\\\\\\share\\Sylv", false, false},
      {L"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs::IsAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_EQ(fs::IsRootPath(c.path), c.root) << c.path;
  }
}

TEST(FullPath, CleansSeparatorsAndDots) {
  struct Case {
    const wchar_t* path;
    const wchar_t* full;
  } cases[] = {
      {L"C:/Program Files/Sylv/", L"C:\\Program Files\\Sylv\\"},
      {L"C:\\Program Files\\Sylv\\\\", L"C:\\Program Files\\Sylv\\"},
      {L"C:\\Program Files\\\\Sylv", L"C:\\Program Files\\Sylv"},
      {L"C:\\Program Files\\Other\\..\\Sylv\\.\\", L"C:\\Program Files\\Sylv\\"},
      {L"C:/\u0141\u00F3d\u017A \u017B\u00F3\u0142w/Sylv", L"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv"},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::FullPath(c.path).value_or(L"<none>"), c.full);
  EXPECT_FALSE(fs::FullPath(L"").has_value());
  EXPECT_FALSE(fs::FullPath(L"C:\\" + std::wstring(300, L'a')).has_value());
}

TEST(MakeFullFolderPath, CleansAbsolutePathsAndRefusesOthers) {
  struct Case {
    const wchar_t* typed;
    bool made;
    const wchar_t* folder;
  } cases[] = {
      {L"C:/Program Files/Sylv/", true, L"C:\\Program Files\\Sylv\\"},
      {L"C:\\Program Files\\Sylv\\\\", true, L"C:\\Program Files\\Sylv\\"},
      {L"C:\\Program Files\\\\Sylv", true, L"C:\\Program Files\\Sylv\\"},
      {L"D:\\Sound\\Old\\..\\Sylv", true, L"D:\\Sound\\Sylv\\"},
      {L"\\\\server\\share\\Sylv", true, L"\\\\server\\share\\Sylv\\"},
      {L"Sylv", false, L"Sylv"},
      {L".\\Sylv\\", false, L".\\Sylv\\"},
      {L"\\Sylv", false, L"\\Sylv"},
      {L"C:Sylv", false, L"C:Sylv"},
      {L"", false, L""},
      {L"C:/\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B/Sylv", true,
       L"C:\\\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B\\Sylv\\"},
  };
  for (const Case& c : cases) {
    std::wstring folder = c.typed;
    EXPECT_EQ(fs::MakeFullFolderPath(folder), c.made) << c.typed;
    EXPECT_EQ(folder, c.folder) << c.typed;
  }
}

TEST(WithTrailingBackslash, AppendsOnlyWhereMissing) {
  struct Case { const wchar_t* in; const wchar_t* out; };
  for (Case c : {Case{L"C:\\A", L"C:\\A\\"}, Case{L"C:\\A\\", L"C:\\A\\"}, Case{L"", L""}}) {
    std::wstring path = c.in;
    EXPECT_EQ(fs::EndingWithBackslash(path), c.out);
    fs::WithTrailingBackslash(path);
    EXPECT_EQ(path, c.out);
  }
}

TEST(WithoutTrailingBackslash, RemovesOneFinalBackslashOnly) {
  const std::vector<std::pair<std::wstring, std::wstring>> cases{
      {L"C:\\Program Files\\Sylv\\", L"C:\\Program Files\\Sylv"},
      {L"C:\\Program Files\\Sylv", L"C:\\Program Files\\Sylv"},
      {L"C:\\Sylv\\\\", L"C:\\Sylv\\"},
      {L"\\", L""},
      {L"", L""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(fs::WithoutTrailingBackslash(path), expected) << path;
}

}  // namespace
