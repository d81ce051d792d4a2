// LoadLanguage over the modules that travel in the payload.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "context/SetupContext.h"
#include "lang/LangTestFolder_test.h"
#include "lang/LangUnit.h"
#include "talk/ModuleFaultBoxes.h"

namespace {


// The 16 modules and the code table. The tests expect 16 entries in ModuleList, so a module added
// here changes that number too.
const std::vector<std::string> kShippedFiles = {
    "polish.lng",  "portugues_br.lng", "ukrainian.lng", "english.lng", "french.lng",      "japanese.lng",
    "korean.lng",  "Simplified_Chinese.lng", "italian.lng", "czech.lng", "spanish.lng", "german.lng",
    "russian.lng", "belarussian.lng",  "serbian.lng",   "bulgarian.lng", "codes.lng"};

std::string ShippedPath(const std::string& name) {
  std::string path = std::string("Z:") + SYLV_SOURCE_DIR + "/payload/lang/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class Shipped : public lang_testing::LangFolderTest {
 protected:
  // Copies the shipped files, but `left`, in a shuffled order; the code table as "!codes.lng".
  void Install(const std::vector<std::string>& left = {}) {
    std::vector<std::string> files = kShippedFiles;
    // The fixed seed repeats the same order on each run with the same library, so a failure that
    // depends on the order of creation can be reproduced.
    std::shuffle(files.begin(), files.end(), std::mt19937(20261231));
    for (const std::string& name : files) {
      if (std::find(left.begin(), left.end(), name) != left.end()) continue;
      std::ifstream in(ShippedPath(name), std::ios::binary);
      if (!in.good()) {
        // Records the failure and goes on, so that one run names all the missing files.
        ADD_FAILURE() << "missing shipped file " << name;
        continue;
      }
      // The extra parentheses keep this from being parsed as the declaration of a function.
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      WriteModule(name == "codes.lng" ? "!codes.lng" : name, bytes);
    }
  }
  // SelectedModule is negative while no module is selected; at() then throws instead of reading
  // outside the list.
  std::string Selected() const { return lang::ModuleList.at(lang::SelectedModule); }
};

// Covers codes that stand first, later and last in a module's list (20490 ends the Spanish one).
// 1053 is in no list and so gets the English fallback.
TEST_F(Shipped, TheLocaleChoosesTheModule) {
  struct Case {
    LCID lcid;
    std::string module;
  } cases[] = {
      {1058, "ukrainian.lng"}, {1087, "russian.lng"}, {1049, "russian.lng"}, {1028, "Simplified_Chinese.lng"},
      {3098, "serbian.lng"},   {1053, "english.lng"}, {1033, "english.lng"}, {1036, "french.lng"},
      {20490, "spanish.lng"},  {1041, "japanese.lng"},
  };
  Install();
  for (const auto& c : cases) {
    SetLocale(c.lcid);
    ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << BoxTexts();
    EXPECT_EQ(lang::ModuleList.size(), 16u);
    EXPECT_EQ(Selected(), c.module) << c.lcid;
    EXPECT_TRUE(Boxes().empty()) << BoxTexts();
    // Clears the selection, so that the next locale is judged on its own.
    lang::ResetLanguageState();
  }
}

// "German.lng" differs from the file's name only in case and is passed over, so the locale
// decides. The same holds for "!codes.lng", which is in the folder but is no module, and for
// "codes.lng", which is not there under that name.
TEST_F(Shipped, TheRememberedModuleOverridesTheLocaleOnlyWhenSpelledExactly) {
  struct Case {
    std::string remembered;
    LCID lcid;
    std::string module;
  } cases[] = {
      {"german.lng", 1049, "german.lng"},    {"german.lng", 1033, "german.lng"},
      {"german.lng", 1041, "german.lng"},    {"German.lng", 1058, "ukrainian.lng"},
      {"German.lng", 1033, "english.lng"},   {"!codes.lng", 1033, "english.lng"},
      {"codes.lng", 1049, "russian.lng"},
  };
  Install();
  for (const auto& c : cases) {
    SetLocale(c.lcid);
    RememberModule(c.remembered);
    ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << BoxTexts();
    EXPECT_EQ(Selected(), c.module) << c.remembered << " " << c.lcid;
    lang::ResetLanguageState();
  }
}

// The fallback module is required even when another one fits the locale: 1049 has russian.lng but
// fails without english.lng, and 1058 has ukrainian.lng but fails without russian.lng.
TEST_F(Shipped, AMissingFallbackModuleIsNamed) {
  struct Case {
    std::string left;
    LCID lcid;
    std::string message;
  } cases[] = {
      {"english.lng", 1053, "Can't work with no english.lng file!\r\nPlease reinstall the program."},
      {"english.lng", 1049, "Работа без файла english.lng невозможна!\r\nПожалуйста, переустановите программу."},
      {"russian.lng", 1058, "Работа без файла russian.lng невозможна!\r\nПожалуйста, переустановите программу."},
  };
  for (const auto& c : cases) {
    Install({c.left});
    // The folder is kept between rounds: the second one installs russian.lng, which the third
    // needs gone, and leaving it out of the copying does not delete it.
    RemoveModule(c.left);
    SetLocale(c.lcid);
    ClearBoxes();
    EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
    ASSERT_EQ(Boxes().size(), 1u) << BoxTexts();
    EXPECT_EQ(Boxes()[0].text, c.message);
    lang::ResetLanguageState();
  }
}

TEST_F(Shipped, AModuleWithADottedVersionStopsTheLoading) {
  Install();
  // "2.8" does not convert to an integer, and this one bad module fails the whole loading although
  // the shipped ones are in order.
  WriteModule("hungarian.lng", lang_testing::Module("1038", "", "2.8", "238"));
  EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  ASSERT_EQ(Boxes().size(), 1u) << BoxTexts();
  EXPECT_EQ(Boxes()[0].text, "hungarian.lng file contains errors.\r\nPlease reinstall the program.");
}

TEST_F(Shipped, AModuleWithoutCodesTakesTheFallbackList) {
  Install();
  // Listed after every shipped module, so it wins each locale of the fallback module's list: the
  // English one for most users, the Russian one for Russian speakers.
  WriteModule("zulu.lng", "[LangVer]\r\n2871\r\n\r\n[LangCharSet]\r\n0\r\n\r\n[ProgName]\r\nSylv-Z\r\n");
  struct Case {
    LCID lcid;
    // 1045 and 1058 keep their own modules because neither fallback list holds them: the Russian
    // one has only 1049, 1087, 1092 and 2073.
    std::string module;
  } cases[] = {{1033, "zulu.lng"}, {2057, "zulu.lng"}, {1045, "polish.lng"}, {1049, "zulu.lng"},
                 {1058, "ukrainian.lng"}};
  for (const auto& c : cases) {
    SetLocale(c.lcid);
    ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << BoxTexts();
    EXPECT_EQ(Selected(), c.module) << c.lcid;
    lang::ResetLanguageState();
  }
  SetLocale(1033);
  ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  // zulu.lng has no [LangCode], so this value comes from the fallback list, whose first code is
  // 1033. The caption below proves that the texts are still its own.
  EXPECT_EQ(lang::LangMsgBoxId, 1033);
  EXPECT_EQ(setup::ProgCaptionRus, "Sylv-Z");
}

TEST_F(Shipped, TextsOfTheEnglishAndRussianModules) {
  Install();
  SetLocale(1033);
  ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  EXPECT_EQ(lang::LangText("cancel"), "Cancel");
  EXPECT_EQ(setup::ProgCaptionRus, "Sylv");
  EXPECT_EQ(lang::LangMsgBoxId, 1033);
  EXPECT_EQ(lang::LangFormat("installdone", {"Sylv 2.8.7d.202\r\nForest ambient sounds"}),
            "The Sylv 2.8.7d.202\r\nForest ambient sounds is now installed.");
  // The text has no "%2", so the second argument is left unused.
  EXPECT_EQ(lang::LangFormat("prelicence", {"Sylv 2.8.7d.202", "x"}), "Preparation for Sylv 2.8.7d.202 setup");
  // Skipping the first line of the same block gives the licence's title.
  EXPECT_EQ(lang::LangTextBlock("prelicence", true), "Sylv End-User Licence Agreement:");
  lang::ResetLanguageState();

  SetLocale(1049);
  ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  // Lookups return the module's bytes undecoded, so the expected text is written as Windows-1251
  // bytes.
  EXPECT_EQ(lang::LangText("cancel"), "\xCE\xF2\xEC\xE5\xED\xE0");
  EXPECT_EQ(setup::ProgCaptionRus, "\xD1\xE8\xEB\xE2");
  EXPECT_EQ(lang::LangCharSet, 204);
  EXPECT_EQ(lang::LangFormat("prelicence", {"Sylv 2.8.7d.202", "x"}), "Подготовка к установке программы Sylv 2.8.7d.202");
  EXPECT_EQ(lang::LangFormat("installdone", {"N"}), "На Ваш компьютер установлена программа \"N\".");
  EXPECT_TRUE(Boxes().empty()) << BoxTexts();
}

}  // namespace
