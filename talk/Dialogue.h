// Dialogue: how a run speaks to its user. Every message box of the setup and the uninstaller is said here.
#pragma once

#include <windows.h>

#include <string>

#include "talk/BuiltInTexts.h"
#include "talk/CommandLine.h"

namespace setup {

// How much of this run is on screen; set once by the program's entry, before anything is said.
extern Quietness RunQuietness;

// What a message is to the user; it gives the box its icon, buttons and modality.
enum class Tone {
  Error,        // built-in errors: a service-notification box
  Warning,      // warnings: task-modal and topmost, OK
  Information,  // completion notices: task-modal and topmost, OK
  Question,     // Yes or No, task-modal and topmost
};

// One message as the user gets it: the texts exactly as shown, the box's language and the answer that
// stands for the user's when nothing may be asked.
struct Message {
  Tone tone = Tone::Information;
  std::wstring text, caption;
  WORD language = 0;
  bool plainBox = false;  // shown without a language (the English built-in boxes)
  int standingAnswer = IDOK;
  bool noByDefault = false;  // a question whose Enter answers No: its Yes does what cannot be taken back
};

// A message in the built-in language: the Cyrillic text under ProgCaptionRus in Russian with UseRussian,
// else the English text under ProgCaptionEng in a plain box. Never fails.
Message BuiltInMessage(Tone tone, const BuiltInText& text);
// The same for the text `id` of the built-in table, its marks filled from `fills`.
Message BuiltInMessage(Tone tone, TextId id, const Fills& fills = {});
// The same under a caption of its own, a built-in text too.
Message BuiltInMessage(Tone tone, const BuiltInText& text, const BuiltInText& caption);
// A message in the interface language: the texts as given, the box in the language of the selected
// module's first code (before a module gave one: Russian with UseRussian, else none). Never fails.
Message InterfaceMessage(Tone tone, const std::wstring& text, const std::wstring& caption);

// A warning in the interface language (caption ProgCaptionRus, style 0x42030, LangMsgBoxId's language);
// returns when the user closes it.
void LangWarningBox(const std::string& text);

// The form of a built-in text in the built-in language: the Cyrillic one with UseRussian. Never fails.
std::wstring InBuiltInLanguage(const BuiltInText& text);
// The selected module's text for `key`, or the built-in text `fallback` when no module yields one, as UTF-16.
std::wstring InterfaceText(const std::string& key, TextId fallback);

// Says the message to the user and gives the button that closed the box; in a quiet run nothing is
// shown and the standing answer is given. The message goes to the log in every run. Never fails: a box
// Windows cannot show answers what Windows answers.
int Say(const Message& message);

// An error in the built-in language (the Cyrillic form with UseRussian); returns when the user closes it.
void ErrorBox(const BuiltInText& text);

// Notes an event of the run in the log (an ASCII text of the system's code page, or UTF-16 for anything that
// names a path). Never fails.
void Note(const std::string& event);
void NoteWide(const std::wstring& event);
// Notes a failure that leaves the installation incomplete, whether or not the user was told of it.
void NoteFailure(const std::string& event);
void NoteFailureWide(const std::wstring& event);
// True once a failure was noted in this run.
bool FailureNoted();
// Forgets the failures noted so far, as a run of the sequence begins; never fails.
void ForgetNotedFailures();
// The Windows error as the log tells it: its code and the system's text for it. Never fails.
std::string ErrorText(DWORD error);

// The installation passes' progress window: shown and driven as asked, except in a run that shows
// nothing; PrepareProgress makes it ahead, hidden, for the first ShowProgress. Each never fails.
void PrepareProgress();
void ShowProgress(const std::wstring& caption, const std::wstring& label);
void SetProgressText(const std::wstring& label);
void SetProgressRange(int max);
void SetProgressPos(int pos);
void HideProgress();
// Signalled from the first time a pass moves its bar to 1: its first item is written and its wait
// begins. Made at the first call, which must come before any pass (it is not guarded for threads); null
// when it cannot be made.
HANDLE ProgressMoved();

}  // namespace setup
