// The command line of an unattended run, read as pure text: no Windows calls.
#include "setup/CommandLine.h"

#include "runtime/Text.h"

namespace setup {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// FormFault holds this against the "=" of the written word.
enum class Takes { Nothing, Value };

struct Switch {
  // Compared as it stands with the lowered name from SplitSwitch, so a capital letter here would
  // keep the switch from ever matching.
  const char* name;  // lower case
  Takes takes;
};

// One switch word: its name (lower case, without "/" or "-"), whether it had "=", and its value.
struct SwitchWord {
  std::string name;
  // Tells "/SILENT=" from "/SILENT": the value is empty in both, but only the first is a fault.
  bool hasValue = false;
  std::string value;
};

// The length is tested first because SplitArguments can give an empty word; a lone "/" or "-" is
// no switch either.
bool IsSwitchWord(const std::string& word) { return word.size() > 1 && (word[0] == '/' || word[0] == '-'); }

// Needs a word that passed IsSwitchWord: its first character is dropped unseen, and an empty word
// would make substr throw.
SwitchWord SplitSwitch(const std::string& word) {
  size_t equals = word.find('=');
  SwitchWord parts;
  // The name starts at index 1, so its length is one less than the position of "=": in "/DIR=x"
  // that is 4 - 1 = 3. Only the first "=" divides, so "/LOG=a=b" keeps the value "a=b".
  parts.name = text::AsciiLower(word.substr(1, equals == std::string::npos ? std::string::npos : equals - 1));
  if (equals != std::string::npos) {
    parts.hasValue = true;
    parts.value = word.substr(equals + 1);
  }
  return parts;
}

// Matches by name alone, so a malformed "/SILENT=yes" is still found and FormFault can name what
// is wrong. The pointer leads into `known` and lasts no longer than that list.
const Switch* Find(const std::vector<Switch>& known, const std::string& word) {
  if (!IsSwitchWord(word)) return nullptr;
  std::string name = SplitSwitch(word).name;
  for (const Switch& candidate : known)
    if (name == candidate.name) return &candidate;
  return nullptr;
}

// The fault of a known switch written wrongly; empty when it is well formed.
std::string FormFault(const Switch& known, const SwitchWord& word, const std::string& written) {
  if (known.takes == Takes::Nothing && word.hasValue) return "The switch " + written + " takes no value.";
  if (known.takes == Takes::Value && (!word.hasValue || word.value.empty()))
    return "The switch " + written + " needs a value after \"=\".";
  return "";
}

// Words are applied in their written order, so the last of several /DIR or /LOG switches wins.
void Apply(const SwitchWord& word, RunRequest& request) {
  // Silent replaces only Shown, so /VERYSILENT prevails whichever of the two comes first.
  if (word.name == "silent" && request.quietness == Quietness::Shown) request.quietness = Quietness::Silent;
  if (word.name == "verysilent") request.quietness = Quietness::VerySilent;
  if (word.name == "nodesktopicon") request.noDesktopIcon = true;
  if (word.name == "?" || word.name == "help") request.help = true;
  if (word.name == "log") request.logFile = word.value;
  if (word.name == "dir") {
    request.hasFolder = true;
    request.folder = word.value;
  }
}

// A request holds a known switch; then every word must be one, well formed. The first fault is kept.
RunRequest Parse(const std::string& arguments, const std::vector<Switch>& known) {
  RunRequest request;
  // Two passes are needed because a known switch may stand behind a word that is a fault only
  // beside it: "hello /SILENT" is refused, "hello" alone is not a request.
  std::vector<std::string> words = SplitArguments(arguments);
  for (const std::string& word : words)
    if (Find(known, word)) request.deployment = true;
  if (!request.deployment) return request;
  for (const std::string& word : words) {
    const Switch* which = Find(known, word);
    std::string fault = which ? FormFault(*which, SplitSwitch(word), word) : "Unknown argument: " + word;
    // Well-formed switches are still applied after a fault, so "/x /VERYSILENT" gives a request
    // with both the fault and the quietness asked for.
    if (fault.empty()) Apply(SplitSwitch(word), request);
    else if (request.fault.empty()) request.fault = fault;
  }
  return request;
}

}  // namespace

// The program part ends at its closing quote, else behind the own path when the line begins with
// it, else at the first blank.
std::string ArgumentsOf(const std::string& commandLine, const std::string& ownPath) {
  size_t end;
  if (!commandLine.empty() && commandLine[0] == '"') {
    end = commandLine.find('"', 1);
    // Without a closing quote the whole line counts as the program part and no arguments are left.
    end = end == std::string::npos ? commandLine.size() : end + 1;
  } else if (!ownPath.empty() && text::AsciiLower(commandLine.substr(0, ownPath.size())) == text::AsciiLower(ownPath) &&
             (commandLine.size() == ownPath.size() || IsBlank(commandLine[ownPath.size()]))) {
    // An unquoted path may hold blanks, and the cut at the first one would leave part of it among
    // the arguments. The blank or line end required behind it keeps out a longer name that merely
    // begins like the own path.
    end = ownPath.size();
  } else {
    end = 0;
    while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
  }
  return text::TrimControls(commandLine.substr(end));
}

// A backslash is an ordinary character and never escapes a quote, so /DIR="C:\Sylv\" ends at its
// second quote and keeps the final backslash.
std::vector<std::string> SplitArguments(const std::string& arguments) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : arguments) {
    if (c == '"') {
      // Quotes are dropped and may open or close inside a word: /DIR="D:\My Sylv" and "/DIR=D:\My
      // Sylv" give the same word.
      quoted = !quoted;
      // A quote alone begins a word, so "" yields an empty word instead of vanishing.
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      // The test keeps runs of blanks from yielding empty words.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank behind it; a word whose quote was never closed also ends here.
  if (inWord) words.push_back(word);
  return words;
}

// A switch added to this table also needs its line in Apply, or it is accepted without effect.
RunRequest ParseSetupArguments(const std::string& arguments) {
  return Parse(arguments, {{"silent", Takes::Nothing}, {"verysilent", Takes::Nothing}, {"dir", Takes::Value},
                           {"nodesktopicon", Takes::Nothing}, {"log", Takes::Value}, {"?", Takes::Nothing},
                           {"help", Takes::Nothing}});
}

RunRequest ParseUninstallerArguments(const std::string& arguments) {
  return Parse(arguments, {{"silent", Takes::Nothing}, {"verysilent", Takes::Nothing}, {"log", Takes::Value}});
}

int ExitCodeFor(bool deployment, RunResult result) {
  if (!deployment) return 0;
  switch (result) {
    case RunResult::Installed: return 0;
    case RunResult::RestartNeeded: return 3010;   // ERROR_SUCCESS_REBOOT_REQUIRED
    case RunResult::NoRight: return 5;            // ERROR_ACCESS_DENIED
    case RunResult::BadRequest: return 87;        // ERROR_INVALID_PARAMETER
    case RunResult::AlreadyRunning: return 1618;  // ERROR_INSTALL_ALREADY_RUNNING
    case RunResult::Cancelled: return 1602;       // ERROR_INSTALL_USEREXIT
    // Shares the code below with any value outside the enumerators.
    case RunResult::Incomplete: break;
  }
  return 1603;  // ERROR_INSTALL_FAILURE
}

// Written by hand, so a change to the switches or to ExitCodeFor must be repeated here and in the
// Cyrillic form.
std::string SwitchesHelp() {
  return "SylvSetup.exe [/SILENT | /VERYSILENT] [/DIR=\"folder\"] [/NODESKTOPICON] [/LOG=\"file\"]\r\n"
         "\r\n"
         "/SILENT\tno wizard and no message box; the progress windows are shown\r\n"
         "/VERYSILENT\tnothing on screen\r\n"
         "/DIR=\"folder\"\tthe installation folder: a full path that contains \"Sylv\"\r\n"
         "/NODESKTOPICON\tno desktop shortcut\r\n"
         "/LOG=\"file\"\tthe installation log (UTF-8)\r\n"
         "/? or /HELP\tthis list\r\n"
         "\r\n"
         "A silent run takes the licence as accepted by whoever started it.\r\n"
         "Exit codes: 0 installed, 3010 installed and a restart completes it, 1603 failed or not complete,\r\n"
         "5 no right to install, 87 a bad command line or folder, 1618 another setup of Sylv is running,\r\n"
         "1602 cancelled.";
}

std::string SwitchesHelpCyrillic() {
  return "SylvSetup.exe [/SILENT | /VERYSILENT] [/DIR=\"папка\"] [/NODESKTOPICON] [/LOG=\"файл\"]\r\n"
         "\r\n"
         "/SILENT\tбез мастера и без сообщений; окна хода установки видны\r\n"
         "/VERYSILENT\tничего на экране\r\n"
         "/DIR=\"папка\"\tпапка установки: полный путь, содержащий \"Sylv\"\r\n"
         "/NODESKTOPICON\tбез ярлыка на рабочем столе\r\n"
         "/LOG=\"файл\"\tжурнал установки (UTF-8)\r\n"
         "/? или /HELP\tэтот список\r\n"
         "\r\n"
         "Тихая установка считает лицензию принятой тем, кто её запустил.\r\n"
         "Коды завершения: 0 установлено, 3010 установлено, завершится при перезагрузке,\r\n"
         "1603 ошибка или установка не завершена, 5 нет права устанавливать,\r\n"
         "87 неверная командная строка или папка, 1618 уже идёт другая установка Sylv, 1602 отменено.";
}

}  // namespace setup
