// Tests of the built-in texts: the table is whole, and its marks are filled in both forms alike.
#include "talk/BuiltInTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "context/SetupContext.h"

namespace {

// The marks a caller fills: a form that lacks one of them would drop what the caller gives. The product's
// names may be written out in one form (the Cyrillic one is then the built-in name).
std::map<std::string, int> CallerMarks(const std::string& form) {
  std::map<std::string, int> marks;
  for (size_t at = form.find('{'); at != std::string::npos; at = form.find('{', at + 1)) {
    const size_t close = form.find('}', at);
    if (close == std::string::npos) break;
    const std::string mark = form.substr(at + 1, close - at - 1);
    if (mark != "product" && mark != "caption" && mark != "version") ++marks[mark];
  }
  for (size_t at = form.find("%1"); at != std::string::npos; at = form.find("%1", at + 1)) ++marks["%1"];
  return marks;
}

bool IsKnownMark(const std::string& mark) {
  for (const char* known : {"path", "word", "name", "installed", "packaged", "%1"})
    if (mark == known) return true;
  return false;
}

TEST(BuiltInTexts, EveryTextHasBothFormsWithTheSameMarks) {
  for (int i = 0; i < static_cast<int>(setup::TextId::Count); ++i) {
    const setup::TextForms* forms = setup::FormsOf(static_cast<setup::TextId>(i));
    ASSERT_NE(forms, nullptr) << i;
    EXPECT_EQ(static_cast<int>(forms->id), i) << "the entry at " << i << " is another text's";
    ASSERT_TRUE(forms->english && *forms->english) << i;
    ASSERT_TRUE(forms->cyrillic && *forms->cyrillic) << i;
    EXPECT_EQ(CallerMarks(forms->english), CallerMarks(forms->cyrillic)) << forms->english;
    for (const auto& [mark, count] : CallerMarks(forms->english)) EXPECT_TRUE(IsKnownMark(mark)) << mark;
  }
  EXPECT_EQ(setup::FormsOf(setup::TextId::Count), nullptr);
}

// The English forms read the same in every system code page; the Cyrillic ones are Windows-1251 bytes of
// Russian letters. A form written in another encoding (UTF-8 bytes read as Windows-1251 give "Р°", "С‚",
// ...) or with a letter Windows-1251 lacks shows as a jumble in the boxes.
TEST(BuiltInTexts, EnglishFormsAreAsciiAndCyrillicFormsAreRussianInWindows1251) {
  auto russianOrAscii = [](wchar_t c) { return c < 0x80 || (c >= 0x0410 && c <= 0x044F) || c == 0x0401 || c == 0x0451; };
  for (int i = 0; i < static_cast<int>(setup::TextId::Count); ++i) {
    const auto id = static_cast<setup::TextId>(i);
    const setup::TextForms* forms = setup::FormsOf(id);
    for (const char* at = forms->english; *at; ++at)
      EXPECT_LT(static_cast<unsigned char>(*at), 0x80u) << forms->english;
    const std::wstring cyrillic = setup::BuiltIn(id).cyrillic;
    for (wchar_t c : cyrillic) EXPECT_TRUE(russianOrAscii(c)) << forms->english << ": U+" << std::hex << int(c);
  }
  EXPECT_EQ(setup::BuiltIn(setup::TextId::UninstallCaption).cyrillic, L"Удаление Силв");
}

// The path joins each form as it is, whatever letters it has; the names are bytes of the form's own code page.
TEST(BuiltInTexts, MarksAreFilledInEachFormsOwnWay) {
  setup::ProgName = "Sylv";
  setup::ProgCaptionRus = "Силв";
  setup::ProgVersion = "2.8.7d.202";
  const std::wstring path = L"C:\\\u0141\u00F3d\u017A \u30D5\u30A1\\";  // letters of no single code page
  const setup::BuiltInText folder = setup::BuiltIn(setup::TextId::CantCreateFolder, {.path = path});
  EXPECT_EQ(folder.english, L"Can't create " + path + L".");
  EXPECT_EQ(folder.cyrillic, L"Не удаётся создать папку " + path + L".");

  const setup::BuiltInText value = setup::BuiltIn(setup::TextId::FailedToSetData, {.name = "Orphan"});
  EXPECT_EQ(value.english, L"Failed to set data for 'Orphan'");
  EXPECT_EQ(value.cyrillic, L"Не удаётся записать данные 'Orphan'");
  EXPECT_EQ(setup::BuiltIn(setup::TextId::FailedToSetData, {.name = "\xC4"}).cyrillic,
            L"Не удаётся записать данные 'Д'");  // 0xC4 in Windows-1251

  const setup::BuiltInText older = setup::BuiltIn(setup::TextId::OlderFileQuestion,
                                                  {.path = path, .installed = "2.0", .packaged = "1.0"});
  EXPECT_NE(older.english.find(L"version 2.0 with an older file version 1.0?"), std::wstring::npos);
  EXPECT_NE(older.cyrillic.find(L"файл версии 2.0 на более старый версии 1.0?"), std::wstring::npos);
  EXPECT_EQ(older.english.find(path), 0u);

  const setup::BuiltInText undone = setup::BuiltIn(setup::TextId::NotComplete);
  EXPECT_EQ(undone.english, L"The installation of Sylv 2.8.7d.202 is not complete. Please run the setup again.");
  EXPECT_EQ(undone.cyrillic, L"Установка Силв 2.8.7d.202 не завершена. Пожалуйста, запустите установку ещё раз.");

  // The foreign journal's text names the product whose setup did not write it, in both forms.
  const setup::BuiltInText foreign = setup::BuiltIn(setup::TextId::JournalForeign, {.path = L"C:\\j"});
  EXPECT_NE(foreign.english.find(L"not those of Sylv: it was not written by its setup.\r\n"), std::wstring::npos);
  EXPECT_NE(foreign.cyrillic.find(L"не принадлежат Силв: его записала не установка Силв.\r\n"), std::wstring::npos);

  // A path that holds a mark is no text to fill again.
  EXPECT_EQ(setup::BuiltIn(setup::TextId::CantWriteFile, {.path = L"C:\\{product}\\"}).english,
            L"Can't write C:\\{product}\\.");
}

}  // namespace
