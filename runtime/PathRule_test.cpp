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
      // Every alphabet's letters in either case, as Windows compares file names.
      {L"C:\\\u0141\u00F3d\u017A\\Sylv", L"c:\\\u0142\u00D3D\u0179\\SYLV", true},        // Łódź, łÓDŹ
      {L"C:\\\u0416\u0443\u0440\u043D\u0430\u043B", L"C:\\\u0436\u0423\u0420\u041D\u0410\u041B", true},  // Журнал, жУРНАЛ
      {L"C:\\\u0395\u03C1\u03B3\u03B1", L"C:\\\u03B5\u03A1\u0393\u0391", true},  // Εργα, εΡΓΑ
      {L"C:\\\u0141\\Sylv", L"C:\\L\\Sylv", false},  // another letter, not another case
      {L"C:\\\u0416\\Sylv", L"C:\\\u0417\\Sylv", false},
      {L"C:\\\u30B7\u30EB\u30F4", L"C:\\\u30B7\u30EB\u30F4", true},  // a script without case: as written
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
  EXPECT_TRUE(fs::IsSamePath(std::string("C:\\\xC9t\xE9\\Sylv"), std::string("C:\\\xE9T\xC9\\sylv")));  // Été in 1252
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
      {L"C:\\\u0416\u0443\u0440\u043D\u0430\u043B\\\u0141\\Sylv.exe", L"c:\\\u0436\u0423\u0420\u041D\u0410\u041B\\\u0142", true, true},
      {L"C:\\\u0416\\\u0142\\", L"C:\\\u0436\\\u0141", false, true},
      {L"C:\\\u0416\u0416\\Sylv.exe", L"C:\\\u0416", false, false},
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
