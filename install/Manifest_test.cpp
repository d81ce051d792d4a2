// Tests of the manifests, the item split with its target rule, and the temporary path.
#include "install/Manifest.h"

#include <gtest/gtest.h>

#include "tests/unit/ShippedFiles.h"

namespace {

std::string ManifestOf(const std::vector<std::string>& files) {
  std::string manifest;
  for (const std::string& file : files) manifest += file + ";";
  return manifest;
}

TEST(Manifests, HoldTheShippedFilesInOrderEachClosedBySemicolon) {
  EXPECT_EQ(install::LanguageFileList, ManifestOf(testing_support::kLanguageFiles));
  EXPECT_EQ(install::MainFileList, ManifestOf(testing_support::kMainFiles));
}

TEST(SplitItem, GivesResourceKindAndTarget) {
  struct Case {
    const char* item;
    const wchar_t* installDir;
    const char* resourceName;
    const char* kind;
    const wchar_t* targetPath;
  } cases[] = {
      {"syac.3bs", L"C:\\Sylv\\", "syac", "3bs", L"C:\\Sylv\\syac.3bs"},
      {"Simplified_Chinese.lng", L"C:\\Sylv\\", "Simplified_Chinese", "lng", L"C:\\Sylv\\language\\Simplified_Chinese.lng"},
      {"codes.lng", L"C:\\Sylv\\", "codes", "lng", L"C:\\Sylv\\language\\!codes.lng"},
      // The installation folder's own name never gets the mark.
      {"codes.lng", L"C:\\codes\\", "codes", "lng", L"C:\\codes\\language\\!codes.lng"},
      {"english.lng", L"C:\\mycodes\\", "english", "lng", L"C:\\mycodes\\language\\english.lng"},
      // Only the file name part is marked, at its first "codes".
      {"codes\\barcodescodes.lng", L"C:\\S\\", "barcodescodes", "lng", L"C:\\S\\language\\codes\\bar!codescodes.lng"},
      // A kind in capitals is not a language module: no folder, no mark.
      {"CODES.LNG", L"C:\\Sylv\\", "CODES", "LNG", L"C:\\Sylv\\CODES.LNG"},
      {"Sylv.EXE", L"C:\\Sylv\\", "Sylv", "EXE", L"C:\\Sylv\\Sylv.EXE"},
      // An item with "\" names its target itself.
      {"D:\\Tools\\volwake.exe", L"C:\\Sylv\\", "volwake", "exe", L"D:\\Tools\\volwake.exe"},
      {"archive.tar.gz", L"C:\\S\\", "archive.tar", "gz", L"C:\\S\\archive.tar.gz"},
      {"README", L"C:\\S\\", "README", "", L"C:\\S\\README"},
  };
  for (const Case& c : cases) {
    install::PayloadItem parts = install::SplitItem(c.item, c.installDir);
    EXPECT_EQ(parts.resourceName, c.resourceName) << c.item;
    EXPECT_EQ(parts.kind, c.kind) << c.item;
    EXPECT_EQ(parts.targetPath, c.targetPath) << c.item << L" in " << c.installDir;
  }
}

TEST(TempPathFor, PutsTildeBeforeTheLastName) {
  struct Case {
    const wchar_t* path;
    const wchar_t* temp;
  } cases[] = {
      {L"C:\\Sylv\\syac.3bs", L"C:\\Sylv\\~syac.3bs"},
      {L"C:\\Sylv\\language\\!codes.lng", L"C:\\Sylv\\language\\~!codes.lng"},
      {L"C:\\Sylv\\language\\", L"C:\\Sylv\\~language\\"},
      {L"C:\\syac.3bs", L"C:\\~syac.3bs"},
      {L"syac.3bs", L"~syac.3bs"},
      {L"Sylv\\", L"~Sylv\\"},
      {L"", L"~"},
  };
  for (const Case& c : cases) EXPECT_EQ(install::TempPathFor(c.path), c.temp) << c.path;
}

}  // namespace
