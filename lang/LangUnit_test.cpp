// Tests of the lookups and the loading over small fixture modules.
#include "lang/LangUnit.h"

#include <gtest/gtest.h>

#include "context/SetupContext.h"
#include "lang/LangTestFolder_test.h"
#include "talk/Dialogue.h"
#include "talk/ModuleFaultBoxes.h"
#include "tests/unit/ScratchFolder.h"

namespace {

using lang_testing::Module;

// Runs the lookups and the module loading over small module files written to a test folder, then
// compares the returned texts, the language globals and the message boxes recorded on the way. The
// Lookups tests fill ModuleList and the fallback indexes by hand and call SelectModule, while the
// Loading tests let LoadLanguage or LoadLanguageSilently list the folder and choose. All of them
// share the global language state, and a selected module's file stays open and refuses writers.
// Loops that select a module therefore reset the state before the next case goes on.
const std::string kReinstall = "\r\nPlease reinstall the program.";

// --- Lookups: a selected module "xx.lng" over the English fallback -------------------------------

class Lookups : public lang_testing::LangFolderTest {
 protected:
  // Writes both modules and selects "xx.lng" with "english.lng" as the fallback.
  void Select(const std::string& selected, const std::string& fallback) {
    lang::ResetLanguageState();  // the selected file refuses writers while it is open
    // The reset has just cleared the teller; without setting it again the lookups would stay
    // silent and the tests that count boxes would find none.
    lang::TellFaultsTo(&setup::ModuleFaultBoxes());
    WriteModule("english.lng", fallback);
    WriteModule("xx.lng", selected);
    // Stands in for the folder listing, so the indexes below follow this order: 0 is the fallback,
    // 1 the selected module.
    lang::ModuleList = {"english.lng", "xx.lng"};
    lang::EnglishModule = 0;
    lang::SelectModule(1);
    // Selecting makes lookups of its own, which may report faults; dropping those boxes lets a
    // test count only what its own calls show.
    ClearBoxes();
  }
};

// Each case asks for one key in three ways: first line, whole block, block without its first line.
// Upper and lower case are folded, so "[cAnCeL]" answers to "cancel". Only the start of a line is
// compared, so "[Tail] 99" answers to "tail", but the closing bracket counts, so "[LicenceText]"
// does not answer to "licence". A CR is dropped wherever it stands, which turns "a\rb" into "ab".
TEST_F(Lookups, TextsAndBlocksFollowTheKeyAndLineRules) {
  struct Case {
    std::string selected, fallback, key, text, block, blockSkipFirst;
  } cases[] = {
      {"[Cancel]\r\nAbbrechen\r\n", "[Cancel]\r\nCancel\r\n", "CANCEL", "Abbrechen", "Abbrechen", ""},
      {"[cAnCeL]\r\nAbbrechen", "", "cancel", "Abbrechen", "Abbrechen", ""},
      // missing from the selected module: the fallback's three lines
      {"[Other]\r\nx\r\n", "[Three]\r\na\r\nb\r\nc\r\n\r\n[Next]\r\nn\r\n", "three", "a", "a\r\nb\r\nc", "b\r\nc"},
      // an entry that starts with an empty line counts as missing
      {"[Gap]\r\n\r\nlost\r\n", "[Gap]\r\nfound\r\nmore\r\n", "gap", "found", "found\r\nmore", "more"},
      // a first line of blanks is a text; a later blank line ends the block; leading blanks stay
      {"[Blank]\r\n   \r\n  indented\r\n \t\r\nafter\r\n", "[Blank]\r\nno\r\n", "blank", "   ", "   \r\n  indented",
       "  indented"},
      {"[Twice]\r\nfirst\r\n\r\n[Twice]\r\nsecond\r\n", "", "twice", "first", "first", ""},
      {"[Licence]\r\nshort\r\n\r\n[LicenceText]\r\nlong\r\n", "", "licencetext", "long", "long", ""},
      {"[LicenceText]\r\nlong\r\n\r\n[Licence]\r\nshort\r\n", "", "licence", "short", "short", ""},
      {"[Tail] 99\r\nvalue\r\n", "", "tail", "value", "value", ""},
      {" [Hidden]\r\nno\r\n", "[Hidden]\r\nyes\r\n", "hidden", "yes", "yes", ""},
      {"[Before]\r\nb\r\n\x1A\r\n[After]\r\nhidden\r\n", "[After]\r\nvisible\r\n", "after", "visible", "visible", ""},
      {"[Cr]\r\na\rb\r\nc\rd", "", "cr", "ab", "ab\r\ncd", "cd"},
      // a block that runs to the end of the file without a final line end is complete
      {"[Last]\r\nx\r\ny", "", "last", "x", "x\r\ny", "y"},
      {"[Last]\r\n", "", "last", "", "", ""},
      {"[Edge]", "[Edge]\r\nfallback\r\n", "edge", "fallback", "fallback", ""},
      {"[Nothing]\r\nx\r\n", "", "missing", "", "", ""},
      {"[Multi]\r\n\x83[\x83]\r\n\x88\x9F\r\n", "", "multi", "\x83[\x83]", "\x83[\x83]\r\n\x88\x9F", "\x88\x9F"},
  };
  for (const auto& c : cases) {
    // Closes the file that the previous case left open before both modules are written anew.
    Select(c.selected, c.fallback);
    EXPECT_EQ(lang::LangText(c.key), c.text) << c.selected;
    EXPECT_EQ(lang::LangTextBlock(c.key, false), c.block) << c.selected;
    EXPECT_EQ(lang::LangTextBlock(c.key, true), c.blockSkipFirst) << c.selected;
    // A key that both modules lack is no fault: it yields an empty text and no box.
    EXPECT_TRUE(Boxes().empty()) << BoxTexts();
  }
}

// The selected module is also the fallback here, so a key it lacks has nowhere else to come from
// and both lookups end empty.
TEST_F(Lookups, TheFallbackModuleItselfHasNoFurtherFallback) {
  WriteModule("english.lng", "[Cancel]\r\nCancel\r\n");
  lang::ModuleList = {"english.lng"};
  lang::EnglishModule = 0;
  lang::SelectModule(0);
  EXPECT_EQ(lang::LangText("cancel"), "Cancel");
  EXPECT_EQ(lang::LangText("next"), "");
  EXPECT_EQ(lang::LangTextBlock("next", false), "");
}

// Both fallback modules could be asked for "next", and english.lng even holds it; the locale
// decides that russian.lng answers.
TEST_F(Lookups, ARussianSpeakerFallsBackToTheRussianModule) {
  SetLocale(1049);
  WriteModule("russian.lng", "[Next]\r\nДалее\r\n");
  Select("[Other]\r\nx\r\n", "[Next]\r\nNext\r\n");
  // Has to follow Select, which assigns a new list of two modules; the Russian one therefore lands
  // at index 2.
  lang::ModuleList.push_back("russian.lng");
  lang::RussianModule = 2;
  // One byte for each of the five Cyrillic letters written above: the lookup hands back code page
  // text, not UTF-8.
  EXPECT_EQ(lang::LangText("next"), "\xC4\xE0\xEB\xE5\xE5");
}

TEST_F(Lookups, FormattedLookupsFillTheText) {
  Select("[OlderFileVer]\r\nFile %1 is older.\r\nReplace %1?\r\n\r\n[PreLicence]\r\nPreparing %1 (%2)\r\nTitle %1\r\n",
         "");
  // The one argument fills both places of %1, on the first line and on the second.
  EXPECT_EQ(lang::LangFormatBlock("olderfilever", {"C:\\a.3bs"}, false), "File C:\\a.3bs is older.\r\nReplace C:\\a.3bs?");
  EXPECT_EQ(lang::LangFormat("prelicence", {"Sylv 2.8", "sounds"}), "Preparing Sylv 2.8 (sounds)");
  // The line that holds %2 is skipped, so "Title %1" is all that is left to fill and one argument
  // is enough.
  EXPECT_EQ(lang::LangFormatBlock("prelicence", {"x"}, true), "Title x");
  EXPECT_EQ(lang::LangFormat("absent", {"x"}), "");
}

TEST_F(Lookups, SelectingTakesCaptionCharacterSetAndBoxLanguage) {
  // The selected module lists two codes, and the first of them, 66567, becomes the box language.
  Select(Module("66567\r\n1031", "", "2871", "1", "Sylv-DE"), Module("1033"));
  EXPECT_EQ(setup::ProgCaptionRus, "Sylv-DE");
  EXPECT_EQ(lang::LangCharSet, 1);
  // The global keeps the code in full; the cut to 16 bits shows only in the language of the
  // recorded box.
  EXPECT_EQ(lang::LangMsgBoxId, 66567);
  setup::LangWarningBox("Bad folder");
  // An ASSERT, because the lines below index the first box and must not run when there is none.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, "Bad folder");
  EXPECT_EQ(Boxes()[0].caption, "Sylv-DE");
  EXPECT_EQ(Boxes()[0].style, 0x42030u);
  EXPECT_EQ(Boxes()[0].language, 0x0407);  // the low 16 bits of 0x10407
}

TEST_F(Lookups, WarningsAreShownInTheModulesCodePage) {
  Select(Module("1049", "", "2871", "204", "Силв"), Module("1033"));
  setup::LangWarningBox("Папку создать невозможно!");
  ASSERT_EQ(Boxes().size(), 1u);
  // The wide forms are compared because a wrong code page would give other letters from the same
  // bytes.
  EXPECT_EQ(Boxes()[0].wideText, L"Папку создать невозможно!");
  EXPECT_EQ(Boxes()[0].wideCaption, L"Силв");
}

// The selected module holds nothing but a code. The character set is therefore looked up in
// english.lng, which gives 238, while the code 1111 is found at once and the fallback's 1033 is
// not used.
TEST_F(Lookups, AModuleWithoutCharacterSetTakesTheFallbacks) {
  Select("[LangCode]\r\n1111\r\n", Module("1033", "", "2871", "238"));
  EXPECT_EQ(lang::LangCharSet, 238);
  EXPECT_EQ(lang::LangMsgBoxId, 1111);
}

// Follows the file handles through lookups: the selected module's stays open between them, and the
// fallback's does not.
TEST_F(Lookups, TheSelectedFileStaysOpenForReadersOnly) {
  Select("[Cancel]\r\nAbbrechen\r\n", "[Next]\r\nNext\r\n");
  EXPECT_EQ(lang::LangText("next"), "Next");
  // Tries to open a module with the given access and closes it again at once. Sharing both reading
  // and writing keeps this call from clashing with the reader that is already there, so a refusal
  // comes from what that reader shares.
  auto openFor = [&](const std::string& name, DWORD access) {
    HANDLE h = ::CreateFileA(ModulePath(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    return h != INVALID_HANDLE_VALUE;
  };
  EXPECT_TRUE(openFor("xx.lng", GENERIC_READ));
  // ModuleFile::Restart shares the file for reading alone, so a request for write access fails as
  // long as its handle is open.
  EXPECT_FALSE(openFor("xx.lng", GENERIC_WRITE));
  EXPECT_TRUE(openFor("english.lng", GENERIC_WRITE));  // the fallback is closed after its lookup
  EXPECT_EQ(lang::LangText("cancel"), "Abbrechen");     // read again from the start
  // Closing leaves the module selected. The next lookup opens the file again by its path and so
  // finds the text written in between.
  lang::CloseSelectedModule();
  EXPECT_TRUE(openFor("xx.lng", GENERIC_WRITE));
  WriteModule("xx.lng", "[Cancel]\r\nChanged\r\n");
  EXPECT_EQ(lang::LangText("cancel"), "Changed");
}

// A module that cannot be read ends the lookup with an empty text, even though english.lng holds
// the key: the fallback answers for missing entries, not for missing files.
TEST_F(Lookups, AnUnreadableSelectedModuleIsReportedOncePerLookupWithoutFallback) {
  Select("[Cancel]\r\nAbbrechen\r\n", "[Cancel]\r\nCancel\r\n");
  // The file must be closed before it is removed, since its handle does not share deletion and
  // Windows would refuse.
  lang::CloseSelectedModule();
  RemoveModule("xx.lng");
  EXPECT_EQ(lang::LangText("cancel"), "");
  EXPECT_EQ(lang::LangTextBlock("cancel", false), "");
  // One box for each of the two lookups above.
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].text, "Can't handle the language support file xx.lng");
  EXPECT_EQ(Boxes()[0].caption, "Sylv");
  EXPECT_EQ(Boxes()[0].style, 0x00200010u);
  WriteModule("xx.lng", "[Cancel]\r\nAgain\r\n");
  EXPECT_EQ(lang::LangText("cancel"), "Again");  // every lookup tries the file anew
  EXPECT_EQ(Boxes().size(), 2u);
}

// Fails each read as a damaged disk would, which makes ModuleFile::Refill set its failed state.
BOOL WINAPI FailRead(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) {
  ::SetLastError(ERROR_READ_FAULT);
  return FALSE;
}

TEST_F(Lookups, AReadErrorIsReportedLikeAMissingFile) {
  Select("[Cancel]\r\nAbbrechen\r\n", "[Cancel]\r\nCancel\r\n");
  // Set only after Select, which still has to read the modules. The file is already open, so going
  // back to its start works and the first refill is what fails.
  win::Hook<decltype(&::ReadFile)> failing{win::ReadFile, FailRead};
  EXPECT_EQ(lang::LangTextBlock("cancel", false), "");
  // One box, not two: FindFirstLine already fails, so the rest of the block is not read.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Can't handle the language support file xx.lng");
}

// The selected module reads well but lacks the key, so the lookup goes on to the fallback, and the
// box names the file that failed there.
TEST_F(Lookups, AMissingFallbackModuleIsReportedByItsName) {
  SetLocale(1058);
  Select("[Cancel]\r\nAbbrechen\r\n", "");
  WriteModule("russian.lng", "[Next]\r\nNext\r\n");
  lang::ModuleList.push_back("russian.lng");
  lang::RussianModule = 2;
  // The index still points at the module while its file is gone, as happens when a file vanishes
  // after the listing.
  RemoveModule("russian.lng");
  EXPECT_EQ(lang::LangTextBlock("next", true), "");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text,
            "\xCD\xE5 \xF3\xE4\xE0\xB8\xF2\xF1\xFF \xF0\xE0\xE1\xEE\xF2\xE0\xF2\xFC \xF1 \xF4\xE0\xE9\xEB\xEE\xEC "
            "\xFF\xE7\xFB\xEA\xEE\xE2\xEE\xE9 \xEF\xEE\xE4\xE4\xE5\xF0\xE6\xEA\xE8 russian.lng");
}

// --- Loading over small fixture modules ----------------------------------------------------------

class Loading : public lang_testing::LangFolderTest {};

// A Russian speaker needs both fallback modules, so with russian.lng present the missing
// english.lng is still reported. In the last case "!english.lng" is no module because of its "!",
// and an English speaker is told that english.lng is missing.
TEST_F(Loading, AMissingFallbackModuleStopsTheLoading) {
  struct Case {
    LCID lcid;
    std::vector<std::string> files;
    std::string english, cyrillic;  // the expected message, in the user's built-in language
  } cases[] = {
      {1033, {}, "Can't work with no english.lng file!" + kReinstall, ""},
      {1049, {}, "", "Работа без файла russian.lng невозможна!\r\nПожалуйста, переустановите программу."},
      {1049, {"russian.lng"}, "", "Работа без файла english.lng невозможна!\r\nПожалуйста, переустановите программу."},
      {1033, {"!english.lng", "russian.lng"}, "Can't work with no english.lng file!" + kReinstall, ""},
  };
  for (const auto& c : cases) {
    SetLocale(c.lcid);
    // The loading lists whatever the folder holds, so the files of the previous case have to go
    // first.
    for (const char* name : {"english.lng", "!english.lng", "russian.lng"}) RemoveModule(name);
    for (const std::string& name : c.files) WriteModule(name, Module("1049"));
    ClearBoxes();
    EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << c.lcid;
    ASSERT_EQ(Boxes().size(), 1u) << BoxTexts();
    // Each case fills just one of the two messages; an empty `english` thus picks the Cyrillic
    // text here and the extended box below.
    EXPECT_EQ(Boxes()[0].text, c.english.empty() ? c.cyrillic : c.english);
    EXPECT_EQ(Boxes()[0].extended, c.english.empty());
  }
}

// A folder that does not exist lists no modules and ends like an empty one, with the missing
// fallback reported.
TEST_F(Loading, NoLanguageFolderAtAll) {
  setup::InstallDir = testing_support::Wide(dir_ + "absent\\");
  EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Can't work with no english.lng file!" + kReinstall);
}

// For 1111 the search does not stop at aa.lng, which lists it second, but goes on to bb.lng. A
// locale that no module lists ends at the user's fallback module.
TEST_F(Loading, ChoosesTheLastModuleListingTheLocale) {
  struct Case {
    LCID lcid;
    std::string selected;
  } cases[] = {
      {1111, "bb.lng"},        // both list it: the later one in the listing wins
      {2222, "aa.lng"},
      {3333, "english.lng"},   // the list of cc.lng ends at its empty second line
      {1049, "RUSSIAN.LNG"},   // listed by nobody: the Russian module for a Russian speaker
      {1059, "RUSSIAN.LNG"},
      {1053, "english.lng"},
  };
  WriteModule("aa.lng", Module("2222\r\n1111"));
  WriteModule("bb.lng", Module("1111"));
  WriteModule("cc.lng", Module("4444\r\n\r\n3333"));
  WriteModule("english.lng", Module("1033"));
  // The capitals show that NoteModule folds the name only to find the index; the list keeps the
  // spelling of the file, which the cases expect.
  WriteModule("RUSSIAN.LNG", Module("1049", "", "2871", "204"));
  for (const auto& c : cases) {
    SetLocale(c.lcid);
    ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << BoxTexts();
    ASSERT_EQ(lang::ModuleList.size(), 5u);
    EXPECT_EQ(lang::ModuleList[lang::SelectedModule], c.selected) << c.lcid;
    EXPECT_EQ(lang::ModuleList[lang::RussianModule], "RUSSIAN.LNG");
    EXPECT_TRUE(Boxes().empty()) << BoxTexts();
    // Clears the list and the selection so that the next locale starts without the previous
    // choice.
    lang::ResetLanguageState();
  }
}

// The code list of zz.lng is missing and comes from english.lng as 1033 and 2057. Both modules
// then answer to 2057, and zz.lng wins as the later one in the listing.
TEST_F(Loading, AModuleWithoutCodesBorrowsTheFallbackList) {
  WriteModule("english.lng", Module("1033\r\n2057"));
  WriteModule("zz.lng", "[LangVer]\r\n2800\r\n\r\n[LangCharSet]\r\n1\r\n\r\n[ProgName]\r\nZ\r\n");
  SetLocale(2057);
  ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << BoxTexts();
  EXPECT_EQ(lang::ModuleList[lang::SelectedModule], "zz.lng");
  // The first borrowed code becomes the box language, while the character set and the caption are
  // the module's own.
  EXPECT_EQ(lang::LangMsgBoxId, 1033);
  EXPECT_EQ(lang::LangCharSet, 1);
  EXPECT_EQ(setup::ProgCaptionRus, "Z");
}

// Each case spoils one number: the version, a code after or before a good one, or the character
// set. One bad line is enough, even when another line names the user's locale.
TEST_F(Loading, AModuleWithAnUnconvertibleNumberStopsTheLoading) {
  struct Case {
    std::string module;
  } cases[] = {
      {Module("1111", "", "2.8")},
      {Module("1111\r\nabc")},
      {Module("12a\r\n1111")},
      {Module("1111", "", "2871", "Cyrillic")},
  };
  SetLocale(1111);
  for (const auto& c : cases) {
    WriteModule("english.lng", Module("1033"));
    WriteModule("xx.lng", c.module);
    // Faulty too, but later in the listing; it would add a second box if the check went on after
    // xx.lng.
    WriteModule("yy.lng", Module("1111", "", "bad"));
    ClearBoxes();
    EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << c.module;
    ASSERT_EQ(Boxes().size(), 1u) << BoxTexts();  // only the first faulty module is reported
    EXPECT_EQ(Boxes()[0].text, "xx.lng file contains errors." + kReinstall);
    // The faulty module is still the selected one when the loading returns false.
    EXPECT_EQ(lang::ModuleList[lang::SelectedModule], "xx.lng");
    // Lets go of the faulty module, whose open file would otherwise keep the next case from
    // writing it.
    lang::ResetLanguageState();
  }
}

TEST_F(Loading, TheErrorMessageInRussianNamesTheModule) {
  SetLocale(1049);
  WriteModule("english.lng", Module("1033"));
  // Here the version "2.8" is the fault, as it is not an integer; english.lng passes the check.
  WriteModule("russian.lng", Module("1049", "", "2.8", "204", "Силв-Р"));
  EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Файл russian.lng содержит ошибки!\r\nПожалуйста, переустановите программу.");
  EXPECT_EQ(Boxes()[0].caption, "Силв-Р");  // shown while the faulty module is selected
}

TEST_F(Loading, AnUnreadableModuleStopsTheLoading) {
  WriteModule("english.lng", Module("1033"));
  // A folder with a module's name gets into the list, but CreateFileW cannot open it as an
  // ordinary file, so each lookup in it fails.
  ASSERT_TRUE(::CreateDirectoryA(ModulePath("folder.lng").c_str(), nullptr));  // listed, but no file
  EXPECT_FALSE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  // The name and character set lookups each report; the empty character set stops the check before
  // the code is looked up.
  const std::string unreadable = "Can't handle the language support file folder.lng";
  const std::vector<std::string> expected = {unreadable, unreadable, "folder.lng file contains errors." + kReinstall};
  ASSERT_EQ(Boxes().size(), expected.size()) << BoxTexts();
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Boxes()[i].text, expected[i]) << i;
}

// A temporary copy that an interrupted installation left behind, whole or cut short, is no module: it
// is neither chosen for its locale, nor remembered, nor checked.
TEST_F(Loading, ALeftoverTemporaryCopyIsNeverSelected) {
  const std::string whole = Module("1033", "", "2871", "255", "Leftover");
  // Tries the copy once whole and once cut to its first 12 bytes.
  for (const std::string& leftover : {whole, whole.substr(0, 12)}) {
    WriteModule("english.lng", Module("1033"));
    WriteModule("~english.lng", leftover);
    // Remembering the leftover as well covers the second way to a selection, besides the match by
    // locale.
    RememberModule("~english.lng");
    SetLocale(1033);
    ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << BoxTexts();
    // The copy is missing from the list itself, so no later step can choose or check it.
    EXPECT_EQ(lang::ModuleList, std::vector<std::string>{"english.lng"});
    EXPECT_EQ(lang::ModuleList[lang::SelectedModule], "english.lng");
    EXPECT_EQ(setup::ProgCaptionRus, "Sylv");
    EXPECT_TRUE(Boxes().empty()) << BoxTexts();
    lang::ResetLanguageState();
  }
}

// "German.lng" differs from the listed "german.lng" in one capital and is therefore not taken; the
// choice made without a remembered name stands.
TEST_F(Loading, TheRememberedChoiceNeedsAnExactStringValue) {
  struct Case {
    std::string value;
    bool dword;
    std::string selected;
  } cases[] = {
      {"german.lng", false, "german.lng"},
      {"German.lng", false, "english.lng"},
      {"nothing.lng", false, "english.lng"},
      {"", false, "english.lng"},
      {"", true, "english.lng"},  // a value of another type is passed over
  };
  WriteModule("english.lng", Module("1033"));
  WriteModule("german.lng", Module("1031", "", "2871", "1", "Sylv-DE"));
  for (const auto& c : cases) {
    // With `dword` set, the value is stored under a type other than a string.
    RememberModule(c.value, c.dword);
    ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes())) << c.value;
    EXPECT_EQ(lang::ModuleList[lang::SelectedModule], c.selected) << c.value;
    EXPECT_TRUE(Boxes().empty()) << BoxTexts();
    lang::ResetLanguageState();
  }
  EXPECT_EQ(setup::ProgCaptionRus, "Sylv");
}

}  // namespace

namespace {

// The uninstaller's loading: the same choice, no message, no product key made, and nothing selected at a fault.
TEST_F(Loading, SilentLoadingChoosesAlikeAndFallsSilentAtAFault) {
  struct Case {
    // File names and their contents; for "folder.lng" a directory is made instead and the content
    // is ignored.
    std::vector<std::pair<std::string, std::string>> modules;
    std::string selected;  // empty: nothing selected
  } cases[] = {
      {{{"english.lng", Module("1033")}, {"german.lng", Module("1031", "[UninstAsk]\r\nWirklich?\r\n")}}, "german.lng"},
      {{{"german.lng", Module("1031")}}, ""},  // no fallback module
      {{{"english.lng", Module("1033")}, {"german.lng", Module("1031", "", "2.8")}}, ""},
      {{{"english.lng", Module("1033")}, {"folder.lng", ""}}, ""},  // listed, but unreadable
  };
  // german.lng lists this locale, so it is the choice whenever no fault stops the loading.
  SetLocale(1031);
  for (const auto& c : cases) {
    // Clears away the previous case; the folder needs a call of its own, which simply fails when
    // there is none.
    for (const char* name : {"english.lng", "german.lng"}) RemoveModule(name);
    ::RemoveDirectoryA(ModulePath("folder.lng").c_str());
    for (const auto& [name, bytes] : c.modules) {
      if (name == "folder.lng") ASSERT_TRUE(::CreateDirectoryA(ModulePath(name).c_str(), nullptr));
      else WriteModule(name, bytes);
    }
    ClearBoxes();
    // Success is expected exactly when the case names a module.
    EXPECT_EQ(lang::LoadLanguageSilently(), !c.selected.empty()) << c.selected;
    EXPECT_TRUE(Boxes().empty()) << BoxTexts();
    if (c.selected.empty()) {
      EXPECT_EQ(lang::SelectedModule, -1);
      // With nothing selected a lookup ends empty and does not turn to the fallback.
      EXPECT_EQ(lang::LangText("progname"), "");
    } else {
      EXPECT_EQ(lang::ModuleList[lang::SelectedModule], c.selected);
      // Only german.lng holds this entry, so the answer shows that lookups work after a silent
      // loading.
      EXPECT_EQ(lang::LangText("uninstask"), "Wirklich?");
    }
    lang::ResetLanguageState();
  }
  // Checked once after the loop, since a key made by any case would still be there.
  EXPECT_FALSE(setup::KeyExists(HKEY_CURRENT_USER, setup::CompanyKey + setup::ProgName, KEY_READ));
}

// The locale alone would lead to english.lng, so german.lng can only come from the remembered
// name.
TEST_F(Loading, SilentLoadingHonoursTheRememberedChoice) {
  WriteModule("english.lng", Module("1033"));
  WriteModule("german.lng", Module("1031"));
  RememberModule("german.lng");
  SetLocale(1033);
  ASSERT_TRUE(lang::LoadLanguageSilently());
  EXPECT_EQ(lang::ModuleList[lang::SelectedModule], "german.lng");
}

}  // namespace
