// Dialogue: the texts, the language and the style of every box of a run, and the box itself.
#include "talk/Dialogue.h"

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "platform/ProgressWindow.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/RunLog.h"

namespace setup {

Quietness RunQuietness = Quietness::Shown;

namespace {

bool failureNoted = false;

constexpr WORD kRussianNeutral = 0x0019;

UINT StyleOf(Tone tone) {
  switch (tone) {
    case Tone::Error:
      return MB_ICONERROR | MB_SERVICE_NOTIFICATION;  // 0x00200010
    case Tone::Warning:
      return MB_ICONWARNING | MB_TASKMODAL | MB_TOPMOST;  // 0x00042030
    case Tone::Question:
      return MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL | MB_TOPMOST;  // 0x00042024
    case Tone::Information:
      break;
  }
  return MB_ICONINFORMATION | MB_TASKMODAL | MB_TOPMOST;  // 0x00042040
}

// The box's language: the selected module's first code; before a module gave one, the built-in language's.
WORD InterfaceLanguage() {
  if (lang::LangMsgBoxId != -1) return LOWORD(lang::LangMsgBoxId);
  return UseRussian ? kRussianNeutral : 0;
}

const wchar_t* AnswerName(int answer) {
  switch (answer) {
    case IDYES: return L"Yes";
    case IDNO: return L"No";
    case IDCANCEL: return L"Cancel";
    default: return L"OK";
  }
}

void LogMessage(const Message& message, bool shown, int answer) {
  std::wstring line = std::wstring(shown ? L"Message " : L"Message not shown ") + L"\"" + message.caption + L"\": " +
                      message.text;
  if (message.tone == Tone::Question) line += std::wstring(shown ? L" - answered " : L" - taken as ") + AnswerName(answer);
  WriteLogLine(line);
}

int ShowBox(const Message& message) {
  UINT style = StyleOf(message.tone) | (message.noByDefault ? MB_DEFBUTTON2 : 0);
  // No owner window: the boxes stand on their own, before the wizard, over it and after it.
  if (message.plainBox) return win::MessageBoxW(nullptr, message.text.c_str(), message.caption.c_str(), style);
  return win::MessageBoxExW(nullptr, message.text.c_str(), message.caption.c_str(), style, message.language);
}

bool ShowsNothing() { return RunQuietness == Quietness::VerySilent; }

}  // namespace

// The Cyrillic text is Windows-1251 whatever the system's code page; the English one is ASCII with
// paths and names of the system's code page.
Message BuiltInMessage(Tone tone, const BuiltInText& text) {
  if (UseRussian) return {tone, text.cyrillic, lang::CaptionWide(), kRussianNeutral, false, IDOK, false};
  return {tone, text.english, lang::SystemWide(ProgCaptionEng), 0, true, IDOK, false};
}

Message BuiltInMessage(Tone tone, TextId id, const Fills& fills) { return BuiltInMessage(tone, BuiltIn(id, fills)); }

Message BuiltInMessage(Tone tone, const BuiltInText& text, const BuiltInText& caption) {
  Message message = BuiltInMessage(tone, text);
  message.caption = InBuiltInLanguage(caption);
  return message;
}

Message InterfaceMessage(Tone tone, const std::wstring& text, const std::wstring& caption) {
  return {tone, text, caption, InterfaceLanguage(), false, IDOK, false};
}

void LangWarningBox(const std::string& text) {
  Say(InterfaceMessage(Tone::Warning, lang::ModuleWide(text), lang::CaptionWide()));
}

std::wstring InBuiltInLanguage(const BuiltInText& text) { return UseRussian ? text.cyrillic : text.english; }

std::wstring InterfaceText(const std::string& key, TextId fallback) {
  std::string found = lang::LangText(key);
  if (!found.empty()) return lang::ModuleWide(found);
  return InBuiltInLanguage(BuiltIn(fallback));
}

int Say(const Message& message) {
  bool shown = RunQuietness == Quietness::Shown;
  int answer = shown ? ShowBox(message) : message.standingAnswer;
  LogMessage(message, shown, answer);
  return answer;
}

void ErrorBox(const BuiltInText& text) { Say(BuiltInMessage(Tone::Error, text)); }

void Note(const std::string& event) { WriteLogLine(lang::SystemWide(event)); }

void NoteWide(const std::wstring& event) { WriteLogLine(event); }

void NoteFailure(const std::string& event) { NoteFailureWide(lang::SystemWide(event)); }

void NoteFailureWide(const std::wstring& event) {
  failureNoted = true;
  NoteWide(event);
}

bool FailureNoted() { return failureNoted; }

void ForgetNotedFailures() { failureNoted = false; }

std::string ErrorText(DWORD error) {
  wchar_t* system = nullptr;
  DWORD length = win::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&system), 0, nullptr);
  std::wstring said = length && system ? std::wstring(system, length) : L"";
  if (system) win::LocalFree(system);
  while (!said.empty() && (said.back() == L'\n' || said.back() == L'\r' || said.back() == L' ' || said.back() == L'.'))
    said.pop_back();
  std::string code = "Windows error " + text::Digits(error, 10);
  return said.empty() ? code : code + " (" + text::NarrowToCodePage(said, CP_ACP) + ")";
}

void PrepareProgress() {
  if (!ShowsNothing()) platform::PrepareProgress();
}

void ShowProgress(const std::wstring& caption, const std::wstring& label) {
  if (!ShowsNothing()) platform::ShowProgress(caption, label);
}

void SetProgressText(const std::wstring& label) {
  if (!ShowsNothing()) platform::SetProgressText(label);
}

void SetProgressRange(int max) {
  if (!ShowsNothing()) platform::SetProgressRange(max);
}

HANDLE ProgressMoved() {
  static HANDLE moved = win::CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return moved;
}

void SetProgressPos(int pos) {
  if (ShowsNothing()) return;
  platform::SetProgressPos(pos);
  if (pos == 1) win::SetEvent(ProgressMoved());
}

void HideProgress() {
  if (!ShowsNothing()) platform::HideProgress();
}

}  // namespace setup
