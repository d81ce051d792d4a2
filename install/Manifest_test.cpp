// Tests of the manifests, the item split with its target rule, and the temporary path.
#include "install/Manifest.h"

#include <gtest/gtest.h>

#include "runtime/Text.h"

namespace {

TEST(Manifests, HoldTheShippedItemCountsEachClosedBySemicolon) {
  std::string language = install::LanguageFileList, main = install::MainFileList;
  EXPECT_EQ(text::CountOf(language, ';'), 17u);
  EXPECT_EQ(text::CountOf(main, ';'), 31u);
  EXPECT_EQ(language.back(), ';');
  EXPECT_EQ(main.back(), ';');
  EXPECT_EQ(language.find("codes.lng;"), 0u);
  EXPECT_NE(main.find(";uninstall.exe;volwake.exe;Sylv.exe;"), std::string::npos);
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
