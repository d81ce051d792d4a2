// Tests of the interface's texts in UTF-16: each decoded with the code page it is written in.
#include "lang/WideTexts.h"

#include <gtest/gtest.h>

#include "context/SetupContext.h"
#include "lang/LangTestFolder_test.h"
#include "lang/LangUnit.h"

namespace {

using lang_testing::Module;

class WideTexts : public lang_testing::LangFolderTest {
 protected:
  void SelectOnly(const std::string& bytes) {
    lang::ResetLanguageState();
    WriteModule("xx.lng", bytes);
    lang::ModuleList = {"xx.lng"};
    lang::SelectModule(0);
  }
};

TEST_F(WideTexts, ModuleTextsAndCaptionFollowTheModulesCharacterSet) {
  struct Case { const char* charSet; std::string progName, cancel; UINT codePage; const wchar_t *wideName, *wideCancel; };
  const Case cases[] = {
      {"204", "Силв", "Отмена", 1251, L"Силв", L"Отмена"},
      {"128", "\x83\x56\x83\x8B\x83\x94", "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B", 932, L"シルヴ", L"キャンセル"},
      {"129", "Sylv", "\xC3\xEB\xBC\xD2", 949, L"Sylv", L"취소"},
      {"238", "Sylv", "Zru\x9Ait", 1250, L"Sylv", L"Zrušit"},
  };
  for (const Case& c : cases) {
    SelectOnly(Module("1049", "[Cancel]\r\n" + c.cancel + "\r\n", "2871", c.charSet, c.progName));
    EXPECT_EQ(lang::ModuleCodePage(), c.codePage) << c.charSet;
    EXPECT_EQ(lang::ModuleWide(lang::LangText("cancel")), c.wideCancel) << c.charSet;
    EXPECT_EQ(lang::CaptionWide(), c.wideName) << c.charSet;
  }
}

// Modules that name no code page in [LangCharSet] (the French one gives its locale, the German one 1,
// most others 255) are read in their language's code page, whatever the system's is.
TEST_F(WideTexts, ACharacterSetWithoutCodePageTakesTheCodePageOfTheModulesLanguage) {
  struct Case { const char *charSet, *codes; std::string cancel; UINT codePage; BYTE fontCharSet; const wchar_t* wide; };
  const Case cases[] = {
      {"1036", "1036\r\n2060", "Annul\xE9", 1252, ANSI_CHARSET, L"Annulé"},
      {"1", "1031", "Abbrechen \xFC", 1252, ANSI_CHARSET, L"Abbrechen ü"},
      {"255", "1046", "Cancelar a\xE7\xE3o", 1252, ANSI_CHARSET, L"Cancelar ação"},
      {"255", "1049", "\xCE\xF2\xEC\xE5\xED\xE0", 1251, RUSSIAN_CHARSET, L"Отмена"},
      {"255", "1041", "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B", 932, SHIFTJIS_CHARSET, L"キャンセル"},
      // A locale that Windows does not know leaves the system's code page and the declared set.
      {"255", "4660", "Cancel", CP_ACP, OEM_CHARSET, L"Cancel"},
  };
  for (const Case& c : cases) {
    SelectOnly(Module(c.codes, "[Cancel]\r\n" + c.cancel + "\r\n", "2871", c.charSet));
    EXPECT_EQ(lang::ModuleCodePage(), c.codePage) << c.charSet << " " << c.codes;
    EXPECT_EQ(lang::ModuleFontCharSet(), c.fontCharSet) << c.charSet << " " << c.codes;
    EXPECT_EQ(lang::ModuleWide(lang::LangText("cancel")), c.wide) << c.charSet << " " << c.codes;
  }
}

TEST_F(WideTexts, BeforeAnyModuleTheCaptionIsTheBuiltInCyrillicOne) {
  lang::ResetLanguageState();
  setup::ProgCaptionRus = "Силв";
  EXPECT_EQ(lang::CaptionWide(), L"Силв");
  EXPECT_EQ(lang::ModuleCodePage(), static_cast<UINT>(CP_ACP));
  EXPECT_EQ(lang::CyrillicWide("Отмена"), L"Отмена");
}

}  // namespace
