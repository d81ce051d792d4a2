// Journeys of whole installations in each of the sixteen languages, under the language's own system
// and under an English one: both wizard pages and the completion message show the module's texts,
// with a picture of each.
// A journey's name ends with the system it runs under ("__de_DE"); the runs of one system share
// a journey, since a prefix and a display of its own cost as much as an installation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"
#include "tests/journeys/ModuleTexts.h"

namespace journey {
namespace {

// A module of the pictures: the shipped module and the name its pictures carry.
struct Language {
  Module module;
  const char* tag;
};

struct PictureRun {
  const char* name;  // ends with the system's locale; "_144dpi" before it sets the display's scale
  std::vector<Language> languages;
  UINT dpi = 96;
};

// Each module with the code page its texts show in; the Western modules' character sets name none, and
// they show in their language's, Windows-1252.
const Language kEnglish{{"english.lng", 1252}, "english"}, kRussian{{"russian.lng", 1251}, "russian"},
    kUkrainian{{"ukrainian.lng", 1251}, "ukrainian"}, kBelarusian{{"belarussian.lng", 1251}, "belarusian"},
    kBulgarian{{"bulgarian.lng", 1251}, "bulgarian"}, kSerbian{{"serbian.lng", 1251}, "serbian"},
    kCzech{{"czech.lng", 1250}, "czech"}, kPolish{{"polish.lng", 1250}, "polish"},
    kGerman{{"german.lng", 1252}, "german"}, kFrench{{"french.lng", 1252}, "french"},
    kItalian{{"italian.lng", 1252}, "italian"}, kSpanish{{"spanish.lng", 1252}, "spanish"},
    kPortuguese{{"portugues_br.lng", 1252}, "portuguese"}, kJapanese{{"japanese.lng", 932}, "japanese"},
    kKorean{{"korean.lng", 949}, "korean"}, kChinese{{"Simplified_Chinese.lng", 936}, "chinese"};

// The longer journeys of four runs each come first, so that they do not end the test run alone.
// Serbian's own locale (3098, Cyrillic) cannot be made under Wine, which turns sr_RS into en-US:
// the Russian system has its code page.
const PictureRun kRuns[] = {
    {"english_russian_ukrainian_belarusian__en_US", {kEnglish, kRussian, kUkrainian, kBelarusian}},
    {"bulgarian_serbian_czech_polish__en_US", {kBulgarian, kSerbian, kCzech, kPolish}},
    {"german_french_italian_spanish__en_US", {kGerman, kFrench, kItalian, kSpanish}},
    {"portuguese_japanese_korean_chinese__en_US", {kPortuguese, kJapanese, kKorean, kChinese}},
    {"russian__ru_RU", {kRussian}},        {"serbian__ru_RU", {kSerbian}},
    {"ukrainian__uk_UA", {kUkrainian}},    {"belarusian__be_BY", {kBelarusian}},
    {"bulgarian__bg_BG", {kBulgarian}},    {"czech__cs_CZ", {kCzech}},
    {"polish__pl_PL", {kPolish}},          {"german__de_DE", {kGerman}},
    {"french__fr_FR", {kFrench}},          {"italian__it_IT", {kItalian}},
    {"spanish__es_ES", {kSpanish}},        {"portuguese__pt_BR", {kPortuguese}},
    {"japanese__ja_JP", {kJapanese}},      {"korean__ko_KR", {kKorean}},
    {"chinese__zh_CN", {kChinese}},
    // The wizard on displays of 150 and 200 %.
    {"english_144dpi__en_US", {kEnglish}, 144}, {"english_192dpi__en_US", {kEnglish}, 192},
    {"japanese_144dpi__ja_JP", {kJapanese}, 144}, {"japanese_192dpi__ja_JP", {kJapanese}, 192},
};

std::string SystemOf(const PictureRun& run) {
  std::string name = run.name;
  return name.substr(name.rfind("__") + 2);
}

const char* const kPictures[] = {"wizard-licence", "wizard-options", "box1"};

void PrintTo(const PictureRun& run, std::ostream* out) { *out << run.name; }

class LanguagePictures : public ::testing::TestWithParam<PictureRun> {};

// The user picks nothing: the module comes from the choice the player remembered. Each page and the
// completion message show that module's texts.
TEST_P(LanguagePictures, InstallationShowsBothPagesAndTheCompletionMessage) {
  const std::string folder = SYLV_BINARY_DIR "/screenshots/languages";
  ::CreateDirectoryA(WinPath(SYLV_BINARY_DIR "/screenshots").c_str(), nullptr);
  ::CreateDirectoryA(WinPath(folder).c_str(), nullptr);
  for (const Language& language : GetParam().languages) {
    SCOPED_TRACE(language.module.file);
    SetString(HKEY_CURRENT_USER, std::string("Software\\") + SYLV_COMPANY_NAME + "\\Sylv", "LangFile",
              language.module.file);
    const ModuleTexts texts(language.module);
    Choices choices;
    choices.runAfterInstall = false;
    int pages = 0;
    const UINT dpi = GetParam().dpi;
    choices.onPage = [&](HWND form, bool optionsPage) {
      ++pages;
      ExpectPage(form, optionsPage, texts);
      // The form is laid out for the display's scale: its designed client area at least, scaled.
      RECT client{};
      ::GetClientRect(form, &client);
      EXPECT_GE(client.right, static_cast<LONG>(553 * dpi / 96));
      EXPECT_EQ(client.bottom, static_cast<LONG>((301 * dpi + 48) / 96));
    };
    std::string prefix = folder + "/" + language.tag + "-" + SystemOf(GetParam()) + "-";
    if (dpi != 96) prefix += std::to_string(dpi) + "dpi-";
    for (const char* picture : kPictures) ::DeleteFileA(WinPath(prefix + picture + ".bmp").c_str());
    choices.screenshots = WinPath(prefix);
    Outcome outcome = RunSetup(choices);
    EXPECT_TRUE(outcome.wizardShown) << "ended " << outcome.ended << " with exit code " << outcome.exitCode;
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(pages, 2);
    ExpectCompletion(outcome, texts);
    EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
    for (const char* picture : kPictures) EXPECT_TRUE(FileExists(WinPath(prefix + picture + ".bmp"))) << picture;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguagePictures, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journey
