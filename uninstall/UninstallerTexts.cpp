// The uninstaller's texts from the language modules or built in, and its boxes through the one Dialogue.
#include "uninstall/UninstallerTexts.h"

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "talk/Dialogue.h"

namespace uninstall {

namespace {

// A text of several lines: the module's block, else the built-in text `fallback`.
std::wstring Block(const std::string& key, setup::TextId fallback) {
  std::string found = lang::LangTextBlock(key, false);
  if (!found.empty()) return lang::ModuleWide(found);
  return setup::InBuiltInLanguage(setup::BuiltIn(fallback));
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

// Each text: its key, its built-in text, and whether it has several lines.
struct TextSource {
  std::wstring UninstallerTexts::*member;
  const char* key;
  setup::TextId fallback;
  bool block;
};

const TextSource kTexts[] = {
    {&UninstallerTexts::caption, "uninstcaption", setup::TextId::UninstallCaption, false},
    {&UninstallerTexts::ask, "uninstask", setup::TextId::UninstallAsk, false},
    {&UninstallerTexts::keepSettings, "uninstkeepsettings", setup::TextId::UninstallKeepSettings, false},
    {&UninstallerTexts::running, "uninstrunning", setup::TextId::UninstallRunning, true},
    {&UninstallerTexts::done, "uninstdone", setup::TextId::UninstallDone, false},
    {&UninstallerTexts::failed, "uninstfailed", setup::TextId::UninstallFailed, false},
    {&UninstallerTexts::fileBusy, "uninstfilebusy", setup::TextId::UninstallFileBusy, true},
    {&UninstallerTexts::reboot, "uninstreboot", setup::TextId::UninstallReboot, true},
};

}  // namespace

UninstallerTexts ReadUninstallerTexts() {
  UninstallerTexts texts;
  for (const TextSource& source : kTexts)
    texts.*source.member =
        source.block ? Block(source.key, source.fallback) : setup::InterfaceText(source.key, source.fallback);
  texts.product =
      setup::InterfaceText("progname", setup::TextId::UninstallProduct) + lang::SystemWide(" " + setup::ProgVersion);
  return texts;
}

// A run that asks nothing was started to remove the product: its question stands answered Yes.
bool AskToRemove(const UninstallerTexts& texts) { return Box(texts, texts.ask, setup::Tone::Question, IDYES) == IDYES; }

bool AskToKeepSettings(const UninstallerTexts& texts) {
  return Box(texts, texts.keepSettings, setup::Tone::Question, IDYES) != IDNO;
}

void TellPlayerRunning(const UninstallerTexts& texts) { Box(texts, texts.running, setup::Tone::Warning); }

void TellNoInstallation(const UninstallerTexts& texts, const std::wstring& named) {
  Box(texts, setup::InBuiltInLanguage(setup::BuiltIn(setup::TextId::NoInstallationFound, {.path = named})),
      setup::Tone::Warning);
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
