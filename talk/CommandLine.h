// The command line of an unattended run, in UTF-16 as Windows gives it: its switches, what they ask for, and the exit code of the run.
#pragma once

#include <string>
#include <vector>

#include "talk/BuiltInTexts.h"

namespace setup {

// How much of a run is on screen.
enum class Quietness {
  Shown,       // the wizard and every box, as a user's run
  Silent,      // the progress windows only: no wizard, no box
  VerySilent,  // nothing at all
};

// What a command line asks of a run.
struct RunRequest {
  bool deployment = false;  // it holds one of the switches: exit codes tell the result, a bad word is an error
  Quietness quietness = Quietness::Shown;
  bool help = false;
  bool noDesktopIcon = false;
  bool hasFolder = false;
  std::wstring folder;   // /DIR, as written
  std::wstring logFile;  // /LOG, as written; empty: no log
  BuiltInText fault;     // why the command line is refused (naming the word at fault); empty when it is sound
};

// The text of a command line after its program part: a quoted name, the program's own unquoted path
// (which may hold blanks), or else everything up to the first blank; blanks around it trimmed. Never fails.
std::wstring ArgumentsOf(const std::wstring& commandLine, const std::wstring& ownPath);

// The words of an argument text: blanks separate them, quotation marks hold blanks in and are dropped,
// a backslash is an ordinary character (so "C:\Sylv\" keeps its final one). Never fails.
std::vector<std::wstring> SplitArguments(const std::wstring& arguments);

// The setup's request: /SILENT, /VERYSILENT, /DIR=, /NODESKTOPICON, /LOG=, /? and /HELP, in any letter case,
// with "/" or "-". A command line without any of them is no request at all (a user's run, whatever it
// holds); with one, every other word is a fault. Never fails.
RunRequest ParseSetupArguments(const std::wstring& arguments);

// The uninstaller's request: /SILENT, /VERYSILENT and /LOG= as for the setup. Never fails.
RunRequest ParseUninstallerArguments(const std::wstring& arguments);

// How a run ended, for its exit code.
enum class RunResult {
  Installed,       // everything done (also: the switches listed, the uninstallation complete)
  RestartNeeded,   // everything done but a file that Windows removes or replaces when it next starts
  Incomplete,      // an item, a registry value or a shortcut failed, or a step could not run
  NoRight,         // the user may not install applications
  BadRequest,      // a bad command line or installation folder
  AlreadyRunning,  // another setup of the product runs
  Cancelled,       // the user left the wizard without installing
};

// The exit code of a run: 0 for every run that was no deployment request; else the codes deployment
// tools know (0, 3010 for a run that a restart completes, 1603, 5, 87, 1618, and 1602 for a cancelled
// wizard). Never fails.
int ExitCodeFor(bool deployment, RunResult result);

}  // namespace setup
