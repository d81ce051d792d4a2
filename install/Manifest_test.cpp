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
    const char* installDir;
    const char* resourceName;
    const char* kind;
    const char* targetPath;
  } cases[] = {
      {"syac.3bs", "C:\\Sylv\\", "syac", "3bs", "C:\\Sylv\\syac.3bs"},
      {"Simplified_Chinese.lng", "C:\\Sylv\\", "Simplified_Chinese", "lng", "C:\\Sylv\\language\\Simplified_Chinese.lng"},
      {"codes.lng", "C:\\Sylv\\", "codes", "lng", "C:\\Sylv\\language\\!codes.lng"},
      // The installation folder's own name never gets the mark.
      {"codes.lng", "C:\\codes\\", "codes", "lng", "C:\\codes\\language\\!codes.lng"},
      {"english.lng", "C:\\mycodes\\", "english", "lng", "C:\\mycodes\\language\\english.lng"},
      // Only the file name part is marked, at its first "codes".
      {"codes\\barcodescodes.lng", "C:\\S\\", "barcodescodes", "lng", "C:\\S\\language\\codes\\bar!codescodes.lng"},
      // A kind in capitals is not a language module: no folder, no mark.
      {"CODES.LNG", "C:\\Sylv\\", "CODES", "LNG", "C:\\Sylv\\CODES.LNG"},
      {"Sylv.EXE", "C:\\Sylv\\", "Sylv", "EXE", "C:\\Sylv\\Sylv.EXE"},
      // An item with "\" names its target itself.
      {"D:\\Tools\\volwake.exe", "C:\\Sylv\\", "volwake", "exe", "D:\\Tools\\volwake.exe"},
      {"archive.tar.gz", "C:\\S\\", "archive.tar", "gz", "C:\\S\\archive.tar.gz"},
      {"README", "C:\\S\\", "README", "", "C:\\S\\README"},
  };
  for (const Case& c : cases) {
    install::PayloadItem parts = install::SplitItem(c.item, c.installDir);
    EXPECT_EQ(parts.resourceName, c.resourceName) << c.item;
    EXPECT_EQ(parts.kind, c.kind) << c.item;
    EXPECT_EQ(parts.targetPath, c.targetPath) << c.item << " in " << c.installDir;
  }
}

TEST(TempPathFor, PutsTildeBeforeTheLastName) {
  struct Case {
    const char* path;
    const char* temp;
  } cases[] = {
      {"C:\\Sylv\\syac.3bs", "C:\\Sylv\\~syac.3bs"},
      {"C:\\Sylv\\language\\!codes.lng", "C:\\Sylv\\language\\~!codes.lng"},
      {"C:\\Sylv\\language\\", "C:\\Sylv\\~language\\"},
      {"C:\\syac.3bs", "C:\\~syac.3bs"},
      {"syac.3bs", "~syac.3bs"},
      {"Sylv\\", "~Sylv\\"},
      {"", "~"},
  };
  for (const Case& c : cases) EXPECT_EQ(install::TempPathFor(c.path), c.temp) << c.path;
}

}  // namespace
