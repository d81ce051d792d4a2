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
    const char* path;
    bool absolute, root;
  } cases[] = {
      {"C:\\Program Files\\Sylv\\", true, false},
      {"c:/Program Files/Sylv", true, false},
      {"\\\\server\\share\\Sylv", true, false},
      {"//server/share/Sylv/", true, false},
      {"C:\\", true, true},
      {"C:\\\\", true, true},
      {"d:/", true, true},
      {"\\\\server\\share", true, true},
      {"\\\\server\\share\\", true, true},
      {"Sylv", false, false},
      {"Sylv\\", false, false},
      {".\\Sylv", false, false},
      {"\\Sylv", false, false},
      {"C:Sylv", false, false},
      {"C:", false, false},
      {"1:\\Sylv", false, false},
      {"\\\\server", false, false},
      {"\\\\server\\", false, false},
      {"\\\\\\share\\Sylv", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs::IsAbsolutePath(c.path), c.absolute) << c.path;
    EXPECT_EQ(fs::IsRootPath(c.path), c.root) << c.path;
  }
}

TEST(FullPath, CleansSeparatorsAndDots) {
  struct Case {
    const char* path;
    const char* full;
  } cases[] = {
      {"C:/Program Files/Sylv/", "C:\\Program Files\\Sylv\\"},
      {"C:\\Program Files\\Sylv\\\\", "C:\\Program Files\\Sylv\\"},
      {"C:\\Program Files\\\\Sylv", "C:\\Program Files\\Sylv"},
      {"C:\\Program Files\\Other\\..\\Sylv\\.\\", "C:\\Program Files\\Sylv\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::FullPath(c.path).value_or("<none>"), c.full) << c.path;
  EXPECT_FALSE(fs::FullPath("").has_value());
  EXPECT_FALSE(fs::FullPath("C:\\" + std::string(300, 'a')).has_value());
}

TEST(WithTrailingBackslash, AppendsOnlyWhereMissing) {
  struct Case { const char* in; const char* out; };
  for (Case c : {Case{"C:\\A", "C:\\A\\"}, Case{"C:\\A\\", "C:\\A\\"}, Case{"", ""}}) {
    std::string path = c.in;
    EXPECT_EQ(fs::EndingWithBackslash(path), c.out);
    fs::WithTrailingBackslash(path);
    EXPECT_EQ(path, c.out);
  }
}

TEST(WithoutTrailingBackslash, RemovesOneFinalBackslashOnly) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"C:\\Program Files\\Sylv\\", "C:\\Program Files\\Sylv"},
      {"C:\\Program Files\\Sylv", "C:\\Program Files\\Sylv"},
      {"C:\\Sylv\\\\", "C:\\Sylv\\"},
      {"\\", ""},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(fs::WithoutTrailingBackslash(path), expected) << path;
}

}  // namespace
