// The command line of an unattended run, read as pure text; its faults are texts of the built-in table.
#include "talk/CommandLine.h"

#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"

namespace setup {

namespace {

// Only the space and the tab separate words; any other character, a line break included, counts as
// part of a word.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Whether a switch must stand alone or must carry a non-empty value after "=".
enum class Takes { Nothing, Value };

struct Switch {
  const wchar_t* name;  // lower case
  Takes takes;
};

// One switch word: its name (lower case, without "/" or "-"), whether it had "=", and its value.
struct SwitchWord {
  std::wstring name;
  // Kept apart from an empty value: "/SILENT=" has a value part and is refused for it, while
  // "/SILENT" is well formed.
  bool hasValue = false;
  std::wstring value;
};

// A lone "/" or "-" is no switch. The length check also guarantees that a name can follow the
// first character.
bool IsSwitchWord(const std::wstring& word) { return word.size() > 1 && (word[0] == L'/' || word[0] == L'-'); }

// Expects a word that passed IsSwitchWord, as the first character is dropped unseen. For
// "/Dir=D:\a=b" the first "=" is at 4, so three characters from position 1 give "dir" and the
// value is "D:\a=b": a later "=" belongs to the value.
SwitchWord SplitSwitch(const std::wstring& word) {
  size_t equals = word.find(L'=');
  SwitchWord parts;
  parts.name = text::AsciiLower(word.substr(1, equals == std::wstring::npos ? std::wstring::npos : equals - 1));
  if (equals != std::wstring::npos) {
    parts.hasValue = true;
    parts.value = word.substr(equals + 1);
  }
  return parts;
}

// Matches by the whole name only, so a malformed "/DIR" is found as well and FormFault judges it
// later. The result points into `known` and is valid only as long as that list.
const Switch* Find(const std::vector<Switch>& known, const std::wstring& word) {
  if (!IsSwitchWord(word)) return nullptr;
  std::wstring name = SplitSwitch(word).name;
  for (const Switch& candidate : known)
    if (name == candidate.name) return &candidate;
  return nullptr;
}

// The fault of a known switch written wrongly; empty when it is well formed.
BuiltInText FormFault(const Switch& known, const SwitchWord& word, const std::wstring& written) {
  if (known.takes == Takes::Nothing && word.hasValue) return BuiltIn(TextId::SwitchTakesNoValue, {.word = written});
  if (known.takes == Takes::Value && (!word.hasValue || word.value.empty()))
    return BuiltIn(TextId::SwitchNeedsValue, {.word = written});
  return {};
}

// Expects a well-formed switch. "silent" counts only while nothing quieter is set, so "/VERYSILENT
// /SILENT" stays VerySilent in either order; a repeated "/LOG=" or "/DIR=" overwrites the earlier
// value.
void Apply(const SwitchWord& word, RunRequest& request) {
  if (word.name == L"silent" && request.quietness == Quietness::Shown) request.quietness = Quietness::Silent;
  if (word.name == L"verysilent") request.quietness = Quietness::VerySilent;
  if (word.name == L"nodesktopicon") request.noDesktopIcon = true;
  if (word.name == L"?" || word.name == L"help") request.help = true;
  if (word.name == L"log") request.logFile = word.value;
  if (word.name == L"dir") {
    request.hasFolder = true;
    request.folder = word.value;
  }
}

// A request holds a known switch; then every word must be one, well formed. The first fault is kept.
RunRequest Parse(const std::wstring& arguments, const std::vector<Switch>& known) {
  RunRequest request;
  std::vector<std::wstring> words = SplitArguments(arguments);
  // This needs a pass of its own: in "hello /SILENT" the first word is a fault only because of the
  // second.
  for (const std::wstring& word : words)
    if (Find(known, word)) request.deployment = true;
  if (!request.deployment) return request;
  for (const std::wstring& word : words) {
    const Switch* which = Find(known, word);
    BuiltInText fault = which ? FormFault(*which, SplitSwitch(word), word)
                              : BuiltIn(TextId::UnknownArgument, {.word = word});
    // An empty English text stands for "no fault". A faulty word is not applied, but the words
    // after it still are, so "/S /VERYSILENT" yields both a fault and VerySilent.
    if (fault.english.empty()) Apply(SplitSwitch(word), request);
    else if (request.fault.english.empty()) request.fault = fault;
  }
  return request;
}

}  // namespace

std::wstring ArgumentsOf(const std::wstring& commandLine, const std::wstring& ownPath) {
  size_t end;
  if (!commandLine.empty() && commandLine[0] == L'"') {
    end = commandLine.find(L'"', 1);
    // Without a closing quotation mark the whole line is the program part and no arguments remain.
    end = end == std::wstring::npos ? commandLine.size() : end + 1;
  } else if (fs::IsSamePath(std::wstring_view(commandLine).substr(0, ownPath.size()), ownPath) &&
             (commandLine.size() == ownPath.size() || IsBlank(commandLine[ownPath.size()]))) {
    // The character after the path must be a blank or the end, otherwise a longer file name that
    // begins with the own path would be cut in two.
    end = ownPath.size();
  } else {
    end = 0;
    while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
  }
  return text::TrimControls(commandLine.substr(end));
}

std::vector<std::wstring> SplitArguments(const std::wstring& arguments) {
  std::vector<std::wstring> words;
  std::wstring word;
  // `inWord` tells an empty quoted word from a gap: "" on its own gives one empty word, a run of
  // blanks gives none.
  bool inWord = false, quoted = false;
  for (wchar_t c : arguments) {
    if (c == L'"') {
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it; an unclosed quotation mark also ends here, with its
  // blanks kept.
  if (inWord) words.push_back(word);
  return words;
}

// The names must be in lower case, as they are compared with lowered words, and each one needs its
// effect in Apply.
RunRequest ParseSetupArguments(const std::wstring& arguments) {
  return Parse(arguments, {{L"silent", Takes::Nothing}, {L"verysilent", Takes::Nothing}, {L"dir", Takes::Value},
                           {L"nodesktopicon", Takes::Nothing}, {L"log", Takes::Value}, {L"?", Takes::Nothing},
                           {L"help", Takes::Nothing}});
}

RunRequest ParseUninstallerArguments(const std::wstring& arguments) {
  return Parse(arguments, {{L"silent", Takes::Nothing}, {L"verysilent", Takes::Nothing}, {L"log", Takes::Value}});
}

// A result without a case of its own ends in 1603, as Incomplete does.
int ExitCodeFor(bool deployment, RunResult result) {
  if (!deployment) return 0;
  switch (result) {
    case RunResult::Installed: return 0;
    case RunResult::RestartNeeded: return 3010;   // ERROR_SUCCESS_REBOOT_REQUIRED
    case RunResult::NoRight: return 5;            // ERROR_ACCESS_DENIED
    case RunResult::BadRequest: return 87;        // ERROR_INVALID_PARAMETER
    case RunResult::AlreadyRunning: return 1618;  // ERROR_INSTALL_ALREADY_RUNNING
    case RunResult::Cancelled: return 1602;       // ERROR_INSTALL_USEREXIT
    case RunResult::Incomplete: break;
  }
  return 1603;  // ERROR_INSTALL_FAILURE
}

}  // namespace setup
