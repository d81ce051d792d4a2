// Tests of the path rule: the same path, and a path inside a folder.
#include "runtime/PathRule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsSamePath, LetterCaseAsideAndNothingElse) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\Sylv.exe", L"C:\\Program Files\\Sylv\\Sylv.exe", true},
      {L"c:\\PROGRAM FILES\\sylv\\SYLV.EXE", L"C:\\Program Files\\Sylv\\Sylv.exe", true},
      {L"C:\\Program Files\\Sylv\\", L"C:\\Program Files\\Sylv", false},  // the final "\" counts here
      {L"C:\\Program Files\\Sylv\\Sylv.exe", L"C:\\Program Files\\Sylv\\Sylv.ex", false},
      {L"C:\\Program Files\\Sylv\\Sylv.exe", L"D:\\Program Files\\Sylv\\Sylv.exe", false},
      {L"C:\\Sylv/Sylv.exe", L"C:\\Sylv\\Sylv.exe", false},  // written another way: nothing is resolved
      {L"", L"", false},
      {L"C:\\Sylv\\", L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs::IsSamePath(c.a, c.b), c.same) << c.a << " ~ " << c.b;
    EXPECT_EQ(fs::IsSamePath(c.b, c.a), c.same) << c.b << " ~ " << c.a;
  }
  // Paths of the system's code page are compared as the same paths in UTF-16.
  EXPECT_TRUE(fs::IsSamePath(std::string("C:\\Sylv\\sylv.lng"), std::string("C:\\SYLV\\Sylv.LNG")));
  EXPECT_FALSE(fs::IsSamePath(std::string("C:\\Sylv\\a.lng"), std::string("C:\\Sylv\\b.lng")));
}

TEST(IsInsideFolder, NeedsAPathBelowTheFolder) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
    bool inside;
    bool sameOrInside;
  } cases[] = {
      {L"C:\\Program Files\\Sylv\\Sylv.exe", L"C:\\Program Files\\Sylv\\", true, true},
      {L"c:\\PROGRAM FILES\\sylv\\language\\x.lng", L"C:\\Program Files\\Sylv\\", true, true},
      {L"C:\\Program Files\\Sylv\\Sylv.exe", L"C:\\Program Files\\Sylv", true, true},
      {L"C:\\Program Files\\Sylv", L"C:\\Program Files\\Sylv\\", false, true},
      {L"C:\\Program Files\\Sylv\\", L"C:\\Program Files\\Sylv\\", false, true},
      {L"C:\\PROGRAM FILES\\SYLV\\", L"C:\\Program Files\\Sylv", false, true},
      {L"C:\\Sylv.exe", L"C:\\", true, true},
      // A folder whose name only begins like the installation's is another folder.
      {L"C:\\Program Files\\Sylv2\\Sylv.exe", L"C:\\Program Files\\Sylv\\", false, false},
      {L"C:\\Program Files\\Sylv2", L"C:\\Program Files\\Sylv", false, false},
      {L"C:\\Sound\\Sylv\\Sylv.exe", L"C:\\Program Files\\Sylv\\", false, false},
      {L"C:\\Program Files\\", L"C:\\Program Files\\Sylv\\", false, false},
      {L"", L"C:\\Program Files\\Sylv\\", false, false},
      {L"Sylv.exe", L"", false, false},
      {L"", L"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs::IsInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
    EXPECT_EQ(fs::IsSameOrInsideFolder(c.path, c.folder), c.sameOrInside) << c.path << " at " << c.folder;
  }
  EXPECT_TRUE(fs::IsInsideFolder(std::string("c:\\sylv\\Sylv.exe"), std::string("C:\\Sylv")));
  EXPECT_TRUE(fs::IsSameOrInsideFolder(std::string("c:\\sylv"), std::string("C:\\Sylv\\")));
  EXPECT_FALSE(fs::IsInsideFolder(std::string("C:\\Sylvan\\Sylv.exe"), std::string("C:\\Sylv")));
}

}  // namespace
