// The uninstaller's texts from the language modules or built in, and its boxes through the one Dialogue.
#include "uninstall/UninstallerTexts.h"

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "talk/Dialogue.h"

namespace uninstall {

namespace {

// A text of several lines: the module's block, else the built-in lines.
std::wstring Block(const std::string& key, const std::string& english, const std::string& cyrillic) {
  std::string found = lang::LangTextBlock(key, false);
  if (!found.empty()) return lang::ModuleWide(found);
  return setup::UseRussian ? lang::CyrillicWide(cyrillic) : lang::SystemWide(english);
}

setup::Message Message(const UninstallerTexts& texts, const std::wstring& text, setup::Tone tone) {
  return setup::InterfaceMessage(tone, texts.product + L"\r\n\r\n" + text, texts.caption);
}

int Box(const UninstallerTexts& texts, const std::wstring& text, setup::Tone tone, int standingAnswer = IDOK) {
  setup::Message message = Message(texts, text, tone);
  message.standingAnswer = standingAnswer;
  return setup::Say(message);
}

std::wstring Named(const std::wstring& fileBusy, const std::wstring& file) {
  std::wstring text = fileBusy;
  size_t mark = text.find(L"%1");
  return mark == std::wstring::npos ? text : text.replace(mark, 2, file);
}

// Each text: its key, its built-in English and Cyrillic forms, and whether it has several lines.
struct TextSource {
  std::wstring UninstallerTexts::*member;
  const char* key;
  const char* english;
  const char* cyrillic;
  bool block;
};

const TextSource kTexts[] = {
    {&UninstallerTexts::caption, "uninstcaption", "Sylv uninstallation", "Удаление Силв", false},
    {&UninstallerTexts::ask, "uninstask", "Do you really want to remove the program from your computer?",
     "Вы действительно хотите удалить программу со своего компьютера?", false},
    {&UninstallerTexts::keepSettings, "uninstkeepsettings", "Keep your settings for a later installation?",
     "Сохранить Ваши настройки для будущей установки?", false},
    {&UninstallerTexts::running, "uninstrunning", "The program is still running.\r\nPlease close it and try again.",
     "Программа ещё работает.\r\nПожалуйста, закройте её и попробуйте ещё раз.", true},
    {&UninstallerTexts::done, "uninstdone", "The program has been removed from your computer.",
     "Программа удалена с Вашего компьютера.", false},
    {&UninstallerTexts::failed, "uninstfailed", "The program could not be removed completely.",
     "Программу не удалось удалить полностью.", false},
    {&UninstallerTexts::fileBusy, "uninstfilebusy",
     "The file %1 cannot be removed now.\r\nIt will be removed when the computer restarts.",
     "Файл %1 сейчас удалить невозможно.\r\nОн будет удалён при перезагрузке компьютера.", true},
    {&UninstallerTexts::reboot, "uninstreboot",
     "Some files will be removed when the computer restarts.\r\nRestart the computer now?",
     "Некоторые файлы будут удалены при перезагрузке компьютера.\r\nПерезагрузить компьютер сейчас?", true},
};

}  // namespace

UninstallerTexts ReadUninstallerTexts() {
  UninstallerTexts texts;
  for (const TextSource& source : kTexts)
    texts.*source.member = source.block ? Block(source.key, source.english, source.cyrillic)
                                        : setup::InterfaceText(source.key, source.english, source.cyrillic);
  texts.product = setup::InterfaceText("progname", setup::ProgCaptionEng, "Силв") + lang::SystemWide(" " + setup::ProgVersion);
  return texts;
}

// A run that asks nothing was started to remove the product: its question stands answered Yes.
bool AskToRemove(const UninstallerTexts& texts) { return Box(texts, texts.ask, setup::Tone::Question, IDYES) == IDYES; }

bool AskToKeepSettings(const UninstallerTexts& texts) {
  return Box(texts, texts.keepSettings, setup::Tone::Question, IDYES) != IDNO;
}

void TellPlayerRunning(const UninstallerTexts& texts) { Box(texts, texts.running, setup::Tone::Warning); }

void TellNoInstallation(const UninstallerTexts& texts, const std::wstring& named) {
  std::wstring text = setup::UseRussian
                          ? lang::CyrillicWide("В папке ") + named + lang::CyrillicWide(" не найдена установленная программа Силв.")
                          : L"No installation of " + lang::SystemWide(setup::ProgName) + L" was found in " + named + L".";
  Box(texts, text, setup::Tone::Warning);
}

bool TellResult(const UninstallerTexts& texts, const std::vector<std::wstring>& stayed,
                const std::vector<std::wstring>& atRestart) {
  if (!stayed.empty() || atRestart.empty()) {
    std::wstring text = stayed.empty() ? texts.done : texts.failed;
    for (const std::wstring& thing : stayed) text += L"\r\n" + thing;
    Box(texts, text, stayed.empty() ? setup::Tone::Information : setup::Tone::Warning);
  }
  if (atRestart.empty()) return false;
  std::wstring text;
  for (const std::wstring& file : atRestart) text += Named(texts.fileBusy, file) + L"\r\n";
  setup::Message question = Message(texts, text + L"\r\n" + texts.reboot, setup::Tone::Question);
  // A restart is never the answer of Enter, nor of a run that asks nothing.
  question.standingAnswer = IDNO;
  question.noByDefault = true;
  return setup::Say(question) == IDYES;
}

}  // namespace uninstall
