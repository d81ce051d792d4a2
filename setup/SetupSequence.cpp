// The setup sequence: identity, locations, the right to install, the running player, the folder.
#include "setup/SetupSequence.h"

#include <optional>
#include <utility>

#include "context/SetupContext.h"
#include "install/InstallEngine.h"
#include "install/InstallationRecord.h"
#include "install/InterruptedRun.h"
#include "install/SystemLocations.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "platform/WindowsIdentity.h"
#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"
#include "talk/ModuleFaultBoxes.h"
#include "talk/RunningPlayer.h"
#include "wizard/FolderChoice.h"
#include "wizard/SylvSetupForm.h"

namespace setup {

namespace {

// The folder the command line asks for, once the folder rule accepted it, and the levels of it that the
// rule made before the run's journal began.
struct RequestedFolder {
  std::wstring folder;
  std::vector<std::wstring> levelsMade;
};

// The folder rule of the wizard, before anything is written: a refused folder leaves the machine as it was.
// The folder accepted goes into `requested`; a refusal ends the run in `state`.
bool AcceptRequestedFolder(install::Run& run, const RunRequest& request, SetupState& state,
                           RequestedFolder& requested) {
  if (!request.hasFolder) return true;
  requested.folder = request.folder;
  FolderVerdict verdict = AcceptFolder(run, requested.folder, state.locations.programFiles, &requested.levelsMade);
  if (verdict == FolderVerdict::Accepted) {
    NoteWide(L"Installation folder requested: " + requested.folder);
    return true;
  }
  const TextId refusal = verdict == FolderVerdict::NoProductWord ? TextId::FolderWithoutProductWord
                         : verdict == FolderVerdict::Kept           ? TextId::FolderKept
                                                                    : TextId::FolderUnusable;
  ErrorBox(BuiltIn(refusal, {.path = request.folder}));
  state.result = RunResult::BadRequest;
  return false;
}

// The one box of a failed run: how it ended, then what failed when the run knows it.
void ShowFailure(const BuiltInText& said, const std::optional<BuiltInText>& reason) {
  ErrorBox(reason ? Joined(said, *reason) : said);
}

// The run was undone: the machine is as it was before it.
BuiltInText NotCompleted(bool hadInstallation) {
  return BuiltIn(hadInstallation ? TextId::NotCompletedPreviousKept : TextId::NotCompletedNothingInstalled);
}

bool UninstallEntryExists() {
  return KeyExists(HKEY_LOCAL_MACHINE, UninstallKey + ProgName, RunKeyAccess());
}

// The levels of the requested folder that the folder rule made, deepest first, when the run ends before
// its journal holds them: only an empty level goes.
void RemoveRequestedLevels(RequestedFolder& requested) {
  for (auto level = requested.levelsMade.rbegin(); level != requested.levelsMade.rend(); ++level)
    win::RemoveDirectoryW(fs::WithoutTrailingBackslash(*level).c_str());
  requested.levelsMade.clear();
}

// `created` tells whether this run made the folder, with the rights CreateInstallationFolder gives it
// against `programFiles`.
bool CreateInstallDir(bool& created, const std::wstring& programFiles, RequestedFolder& requested) {
  created = false;
  if (fs::FolderExists(InstallDir)) return true;
  if ((created = install::CreateInstallationFolder(InstallDir, programFiles))) return true;
  NoteFailureWide(L"Failed: " + InstallDir + L": " + lang::SystemWide(ErrorText(win::GetLastError())));
  RemoveRequestedLevels(requested);
  ErrorBox(CantCreateFolder(InstallDir));
  return false;
}

bool RecordRequestedLevels(install::Run& run, const RequestedFolder& requested) {
  for (const std::wstring& level : requested.levelsMade)
    if (!run.RecordFolder(level)) return false;
  return true;
}

// Everything the run changes from here on is recorded in the journal first; so are the levels of a
// requested folder made just before, so that undoing the run removes them again. A journal that cannot
// be begun leaves nothing: neither itself nor a folder that this run made. `run` is the run begun.
bool BeginTransaction(install::Run& run, SetupState& state, RequestedFolder& requested, bool createdFolder) {
  if (std::optional<install::Run> begun = install::BeginRun(InstallDir, createdFolder)) {
    run = std::move(*begun);
    if (RecordRequestedLevels(run, requested)) return true;
    run.RollBack();
  } else if (createdFolder) {
    win::RemoveDirectoryW(fs::WithoutTrailingBackslash(InstallDir).c_str());
  }
  RemoveRequestedLevels(requested);
  state.result = RunResult::Incomplete;
  ShowFailure(NotCompleted(state.installationFound), CantCreateFile(install::JournalPathOf(InstallDir)));
  return false;
}

// Every pass of the run belongs to it: the first item that fails ends the pass, and the run. What is left
// of `manifest` is what the pass did not reach.
bool InstallEveryItem(install::Run& run, std::string& manifest) {
  return install::RunInstallPass(run, manifest, install::PassMode::AllOrNothing) && install::FailedItemCount() == 0 &&
         !install::PassFoundDamage();
}

bool InstallBeforeWizard(install::Run& run, std::string manifest) { return InstallEveryItem(run, manifest); }

// The player's executable runs without the data-execution-prevention prompt.
void WriteCompatibilityEntry() {
  if (RegKey compatibility = RegKey::Create(HKEY_LOCAL_MACHINE, CompatibilityKey, RunKeyAccess());
      compatibility.IsOpen()) {
    if (compatibility.WriteWideString(PlayerPathIn(InstallDir), L"DisableNXShowUI"))
      NoteWide(L"Registry value written: HKEY_LOCAL_MACHINE\\" + lang::SystemWide(CompatibilityKey) + L"\\" +
               PlayerPathIn(InstallDir) + L" = DisableNXShowUI");
    else  // a key that opened but took no value is passed over like one that did not open
      NoteFailure("The compatibility entry could not be written.");
  } else {
    NoteFailure("The compatibility key could not be opened.");
  }
}


void ShowCompletion() {
  std::string product = lang::LangText("progname") + " " + ProgVersion + "\r\n" + lang::LangText("progdescr0");
  std::string text = lang::LangFormat("installdone", {product});
  Say(InterfaceMessage(Tone::Information, lang::ModuleWide(text), lang::SystemWide(ProgCaptionEng)));
}

// The old folder's uninstaller removes the installation left there; nothing waits for it. Its path is
// taken literally: the shell would read "%NAME%" in a folder's name as a variable, and "!", "^" or "&" as
// nothing else but the characters they are is what a folder name holds. It starts in the setup's current
// folder, shown normally, as an opened program does.
// The uninstaller holds the run's mark after the setup, so that no other run comes between them.
void UninstallOldFolder(const std::wstring& oldFolder, SingleRun& singleRun) {
  const std::wstring uninstaller = oldFolder + L"uninstall.exe";
  std::wstring commandLine = L"\"" + uninstaller + L"\" silentcurdir";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!StartOldFolderRemoval(singleRun, uninstaller.c_str(), commandLine.data(), startup, process)) return;
  win::KernelHandle thread(process.hThread), started(process.hProcess);
}

// In a move, the journal's pointer in the new folder leads a run that finds the installation there
// back to the journal in the old one.
bool PointNewFolderToRun(install::Run& run, const std::wstring& programFiles) {
  if (!fs::FolderExists(InstallDir) &&
      !(run.RecordFolder(InstallDir) && install::CreateInstallationFolder(InstallDir, programFiles)))
    return false;
  return run.PointToRunFrom(InstallDir);
}

// What the finish step changes outside the files is recorded before it changes anything.
bool KeepStateBeforeFinish(install::Run& run, const SetupState& state) {
  if (state.moved && !PointNewFolderToRun(run, state.locations.programFiles)) return false;
  return install::KeepRegistrationState(run);
}

// The installation folder, made again when it went missing after the wizard: recorded first, so that
// undoing the run removes it, and made with the rights of Program Files (`programFiles`).
bool RemakeInstallDir(install::Run& run, const std::wstring& programFiles) {
  if (fs::FolderExists(InstallDir)) return true;
  if (!run.RecordFolder(InstallDir)) return false;
  if (install::CreateInstallationFolder(InstallDir, programFiles)) return true;
  run.NoteFailure(L"Failed: " + InstallDir + L": " + lang::SystemWide(ErrorText(win::GetLastError())),
                  CantCreateFolder(InstallDir));
  return false;
}

// Puts back everything the run changed; false when something could not be (its journal then stays).
bool UndoRun(install::Run& run) {
  lang::CloseSelectedModule();  // its open file could not be put back; the messages after are built-in
  const bool undone = run.RollBack();
  if (undone) Note("The run is undone: every file, entry and shortcut it changed is as before it.");
  else NoteFailure("The run could not be undone completely; its journal stays for the next run.");
  return undone;
}

// Every change of the run is undone, then the user learns in one box how it ended and what failed.
void ConcludeFailure(install::Run& run, SetupState& state) {
  state.result = RunResult::Incomplete;
  const bool hadInstallation = state.installationFound || run.FoundInstallation();
  const std::optional<BuiltInText> reason = run.FailureReason();
  const bool undone = UndoRun(run);
  ShowFailure(undone ? NotCompleted(hadInstallation) : BuiltIn(TextId::NotComplete), reason);
}

// A failure before the wizard ends the run there, undone like any other.
bool FailPrepare(install::Run& run, SetupState& state) {
  ConcludeFailure(run, state);
  return false;
}

}  // namespace

std::string MainPassManifest(bool serverOs, bool moved, bool uninstallerInPlace) {
  std::string manifest = moved ? install::LanguageFileList : "";
  const std::string product = std::string(install::MainFileList) + (serverOs ? "sysrvc.exe;" : "");
  for (size_t start = 0, end; (end = product.find(';', start)) != std::string::npos; start = end + 1) {
    std::string item = product.substr(start, end + 1 - start);
    if (!(uninstallerInPlace && !moved && item == "uninstall.exe;")) manifest += item;
  }
  return manifest;
}

bool PrepareSetup(install::Run& run, const RunRequest& request, SetupState& state) {
  // How the run goes is this run's alone.
  state = SetupState{};
  ForgetNotedFailures();
  RequestedFolder requested;
  SetProductIdentity();
  SystemLocations& locations = state.locations;
  if (!FindSystemLocations(locations)) return false;
  if (!IsDrivePath(locations.programFiles)) {
    state.result = RunResult::NoRight;
    ErrorBox(BuiltIn(TextId::NoRightToInstall));
    return false;
  }
  // A run cut short in the folder found is settled before this one changes anything; the Uninstall
  // entry it puts back may name another folder.
  bool settled = false, running = false;
  if (!SettleInterruptedRun(InstallDir, locations, true, &settled, &running)) {
    if (running) state.result = RunResult::AlreadyRunning;
    return false;
  }
  if (settled && !FindSystemLocations(locations)) return false;
  if (!AcceptRequestedFolder(run, request, state, requested)) return false;
  AskRunningPlayerToQuit();
  state.initialFolder = InstallDir;
  state.installationFound = UninstallEntryExists();
  bool created = false;
  if (!CreateInstallDir(created, locations.programFiles, requested) ||
      !BeginTransaction(run, state, requested, created))
    return false;
  if (!InstallBeforeWizard(run, install::LanguageFileList) || !InstallBeforeWizard(run, "uninstall.exe;"))
    return FailPrepare(run, state);
  state.uninstallerInstalled = install::FailedItemCount() == 0;
  install::CarryOverDefaultSettings(RunningWindows.vistaOrLater);
  if (!lang::LoadLanguage(ModuleFaultBoxes())) {
    UndoRun(run);  // the module's fault has been told; the modules and the uninstaller go back as they were
    return false;
  }
  if (lang::SelectedModule >= 0) Note("Language module: " + lang::ModuleList[lang::SelectedModule]);
  if (request.hasFolder) InstallDir = requested.folder;
  return true;
}

WizardChoices TakeRequestedChoices(const RunRequest& request) {
  Note("The licence is taken as accepted by whoever started the setup with " +
       std::string(RunQuietness == Quietness::VerySilent ? "/VERYSILENT." : "/SILENT."));
  return {.confirmed = true, .desktopShortcut = !request.noDesktopIcon, .runAfterInstall = false};
}

void FinishSetup(install::Run& run, const WizardChoices& choices, SetupState& state, SingleRun* singleRun) {
  if (!choices.confirmed) {
    state.result = RunResult::Cancelled;
    lang::CloseSelectedModule();
    run.Commit();  // what the prepare step wrote stays, as it does after a wizard that is left
    return;
  }
  state.moved = IsOtherFolder(state.initialFolder, InstallDir);
  std::string manifest = MainPassManifest(RunningWindows.server, state.moved,
                                          RunQuietness == Quietness::VerySilent && state.uninstallerInstalled);
  // Each step records what it changes before it changes it; the first that fails ends the list, and the
  // commit's place then undoes the whole run.
  if (!KeepStateBeforeFinish(run, state))  // the entries, a move's pointer
    return ConcludeInstallation(run, state, false, choices.runAfterInstall, singleRun);
  install::RemoveStartupShortcut(run, state.locations.startup);
  WriteCompatibilityEntry();
  // the product's files and its registration
  bool complete = InstallAndRegister(run, manifest, state.locations, choices.desktopShortcut);
  state.result = complete && !FailureNoted() ? RunResult::Installed : RunResult::Incomplete;
  // the commit, or the undoing of the run
  ConcludeInstallation(run, state, complete, choices.runAfterInstall, singleRun);
}

bool InstallAndRegister(install::Run& run, std::string& manifest, const SystemLocations& locations,
                        bool wantDesktopShortcut) {
  const std::string progname = lang::LangText("progname");
  const std::string description = lang::LangTextBlock("progdescr0", false);
  RegKey entry = install::OpenUninstallEntry();
  if (!install::RegisterProduct(run, entry, progname)) return ProductKey(), false;  // the Uninstall entry's values
  if (!install::ClearMenuFolders(run, locations) || !install::CreateMenuFolder(run, locations) ||
      !RemakeInstallDir(run, locations.programFiles))
    return false;
  // The journal learns the shortcuts and the record with the main pass, ahead of its files: written
  // after them, a record would wait for all of their bytes to reach the disk.
  const std::vector<install::ProductShortcut> shortcuts =
      install::ProductShortcuts(locations, progname, wantDesktopShortcut);
  if (!install::RecordShortcuts(run, shortcuts)) return false;
  const bool recordAnnounced = install::RecordRecordWrite(run, InstallDir);  // when this fails, the record's write fails
  const std::string items = manifest;
  if (!InstallEveryItem(run, manifest)) return false;  // the main pass: the product's files into InstallDir
  if (!install::CreateShortcuts(run, shortcuts, description)) return false;
  if (!install::WriteProductRecord(run, recordAnnounced, items, install::LinksOf(shortcuts))) return false;
  install::RegisterEstimatedSize(run, entry);  // a size that cannot be written leaves the installation complete
  ProductKey();  // made for the product's settings; nothing is written into it here
  return true;
}

void ConcludeInstallation(install::Run& run, SetupState& state, bool complete, bool startPlayer,
                          SingleRun* singleRun) {
  // A run that did not complete is undone and starts nothing: the old folder's installation must stay.
  std::vector<std::wstring> leftForRestart;
  // The commit makes every module it wrote reach the disk; the selected one, held open for reading, is
  // opened again for the completion message.
  lang::CloseSelectedModule();
  if (!complete || !run.Commit(&leftForRestart)) return ConcludeFailure(run, state);
  if (!leftForRestart.empty() && state.result == RunResult::Installed) state.result = RunResult::RestartNeeded;
  ShowCompletion();
  if (startPlayer) RunPlayer();
  SingleRun none;
  if (state.moved) UninstallOldFolder(state.initialFolder, singleRun ? *singleRun : none);
}

bool UndoUnfinishedRun(install::Run& run, SetupState& state) {
  if (!run.Active()) return false;
  ConcludeFailure(run, state);
  return true;
}

void RunPlayer() {
  win::SetCurrentDirectoryW(InstallDir.c_str());
  win::ShellExecuteW(nullptr, L"open", PlayerPathIn(L"").c_str(), L"", L"", SW_SHOWNORMAL);
}

}  // namespace setup
