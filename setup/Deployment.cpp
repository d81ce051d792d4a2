// The run of the setup program as its command line asks, from the request to the exit code.
#include "setup/Deployment.h"

#include "context/SetupContext.h"
#include "platform/WindowsIdentity.h"
#include "runtime/FileSystem.h"
#include "runtime/Text.h"
#include "runtime/WorkBeside.h"
#include "runtime/Win32.h"
#include "setup/SetupSequence.h"
#include "talk/BuiltInTexts.h"
#include "talk/CommandLine.h"
#include "talk/Dialogue.h"
#include "talk/RunLog.h"
#include "talk/SingleRun.h"
#include "transaction/Transaction.h"
#include "wizard/SylvSetupForm.h"

namespace setup {

namespace {

const char* NameOf(RunResult result) {
  switch (result) {
    case RunResult::Installed: return "done";
    case RunResult::RestartNeeded: return "done; a file is left for the next start of Windows, which completes the installation";
    case RunResult::Incomplete: return "the installation failed or is not complete";
    case RunResult::NoRight: return "no right to install";
    case RunResult::BadRequest: return "a bad command line or installation folder";
    case RunResult::AlreadyRunning: return "another setup of Sylv is running";
    case RunResult::Cancelled: return "cancelled by the user";
  }
  return "";
}

void NoteStart() {
  Note("Setup of " + ProgName + " " + ProgVersion);
  NoteWide(std::wstring(L"Command line: ") + win::GetCommandLineW());
  Note("Windows: " + RunningWindows.description + (RunningWindows.win64 ? ", 64-bit; registry in the 64-bit view" : ", 32-bit"));
  Note("User's locale: " + text::Digits(UserLCID, 10) +
       (UseRussian ? " (built-in messages in Russian)" : " (built-in messages in English)"));
}

// The fault names the word as written, whatever its letters; the list of switches follows in the built-in language.
RunResult RefuseRequest(const RunRequest& request) {
  NoteWide(request.fault.english);
  Say(BuiltInMessage(Tone::Error, Joined(request.fault, BuiltIn(TextId::SwitchesHelp))));
  return RunResult::BadRequest;
}

// The wizard's windows are made here, hidden, by the thread that owns them, while the prepare step runs
// beside them; false when the prepare step failed, which leaves them unseen. A wizard that cannot be
// made leaves the installation unconfirmed.
bool PrepareAndAsk(const RunRequest& request, win::ComApartment& com, install::Run& run, SetupState& state,
                   WizardChoices& choices) {
  TSetupForm wizard(&run);
  bool made = false;
  if (!win::WorkBeside([&] { return PrepareSetup(run, request, state); }, ProgressMoved(),
                       [&] { made = wizard.Make(); }))
    return false;
  if (made) choices = RunSetupWizard(wizard, com, state.locations.programFiles, !request.noDesktopIcon);
  return true;
}

// `singleRun` takes the run's mark, held until the process has put back whatever an unfinished run changed;
// `run` becomes the run's transaction once the prepare step begins it, and `state` what its steps hand on.
RunResult Run(const RunRequest& request, win::ComApartment& com, SingleRun& singleRun, install::Run& run,
              SetupState& state) {
  if (!request.fault.english.empty()) return RefuseRequest(request);
  if (request.help) {
    Say(BuiltInMessage(Tone::Information, TextId::SwitchesHelp));
    return RunResult::Installed;
  }
  // Two runs at once would write the same files: the second one ends before it touches anything.
  singleRun = ClaimSingleRun(RunKind::Setup);
  if (!singleRun.mayRun) {
    Say(BuiltInMessage(Tone::Warning,
                       singleRun.other == RunKind::Setup ? TextId::SetupAlreadyRunning : TextId::SetupRunning));
    return RunResult::AlreadyRunning;
  }
  // The progress window of the first pass is made while the setup looks at the machine.
  PrepareProgress();
  WizardChoices choices;
  if (request.quietness == Quietness::Shown) {
    if (!PrepareAndAsk(request, com, run, state, choices)) return state.result;
  } else {
    if (!PrepareSetup(run, request, state)) return state.result;
    choices = TakeRequestedChoices(request);
    // No folder dialog follows a run without the wizard: the shell's link objects, which read the
    // shortcuts already there, work in either apartment.
    com.Enter(win::ComApartment::Model::MultiThreaded);
  }
  com.Enter();  // the shortcuts are made through the shell's link object
  FinishSetup(run, choices, state, &singleRun);
  return state.result;
}

}  // namespace

int RunAsRequested(win::ComApartment& com) {
  const RunRequest request = ParseSetupArguments(ArgumentsOf(win::GetCommandLineW(), fs::OwnProgramPath()));
  RunQuietness = request.quietness;
  // A log that cannot be made does not stop the installation: the exit code still tells its result.
  if (!request.logFile.empty()) OpenRunLog(request.logFile);
  SetProductIdentity();
  NoteStart();
  SingleRun singleRun;
  install::Run run;  // none until the prepare step begins it
  SetupState state;
  RunResult result = Run(request, com, singleRun, run, state);
  // Whatever ended the run, what it changed is put back before the process ends unless it completed.
  if (UndoUnfinishedRun(run, state)) result = state.result;
  int code = ExitCodeFor(request.deployment, result);
  Note(std::string("Result: ") + NameOf(result) + "; exit code " + text::Digits(static_cast<uint32_t>(code), 10));
  CloseRunLog();
  return code;
}

}  // namespace setup
