// The uninstaller's sequence over the shared context, the language modules and the removal steps.
#include "uninstall/RemovalSequence.h"

#include <algorithm>
#include <optional>

#include "context/FolderRules.h"
#include "install/FolderTools.h"
#include "install/InstallationRecord.h"
#include "context/KnownFolders.h"
#include "uninstall/OwnInstallation.h"
#include "uninstall/RemovalRules.h"
#include "uninstall/Restart.h"
#include "uninstall/SelfRemoval.h"
#include "uninstall/Removal.h"
#include "uninstall/UninstallerTexts.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "talk/BuiltInTexts.h"
#include "talk/CommandLine.h"
#include "talk/Dialogue.h"
#include "install/InterruptedRun.h"
#include "talk/RunLog.h"
#include "talk/RunningPlayer.h"
#include "context/SetupContext.h"
#include "talk/SingleRun.h"
#include "install/SystemLocations.h"

namespace uninstall {

namespace {

std::wstring ParentOf(const std::wstring& path) { return install::FolderOf(fs::WithoutTrailingBackslash(path)); }

// The never-removed folders, and the shell folders of `locations` that the menu folders and shortcuts
// live in.
install::ProtectedFolders SystemFolders(const setup::SystemLocations& locations) {
  install::ProtectedFolders kept = install::NeverRemovedFolders();
  kept.folders.push_back(locations.commonDesktop);
  for (const std::wstring& menu : locations.productMenuFolders)
    kept.folders.push_back(ParentOf(menu));
  return kept;
}

void Append(std::vector<std::wstring>& all, const std::vector<std::wstring>& more) {
  all.insert(all.end(), more.begin(), more.end());
}

// What the removal of the files left: files that stayed, and files held open that go at the next restart.
struct LeftFiles {
  std::vector<std::wstring> stayed, atRestart;
};

// The installation's files and its folders inside the installation folder; the program itself leaves with
// the folder after. A file that another program holds open goes when Windows next starts.
LeftFiles RemoveFiles(const Removable& installation, const std::wstring& folder, const std::wstring& self,
                      const install::ProtectedFolders& kept) {
  LeftFiles left;
  std::vector<std::wstring> held = RemoveInstalledFiles(installation.files, folder, self);
  for (const std::wstring& inner : installation.folders)
    if (inner.size() > folder.size()) RemoveFolderWhenEmpty(inner, kept);
  left.stayed = RemoveAtRestart(held, installation.folders, kept);
  for (const std::wstring& file : held)
    if (std::find(left.stayed.begin(), left.stayed.end(), file) == left.stayed.end()) left.atRestart.push_back(file);
  return left;
}

// The record goes once nothing that it lists stays but files that Windows removes when it next starts,
// last before the folder: a removal that left something can be made again through it.
void RemoveRecord(const Removable& installation, const std::wstring& folder, bool nothingStayed) {
  if (!installation.recorded || !nothingStayed) return;
  const std::wstring record = install::RecordPathIn(folder);
  if (fs::DeleteFileForGood(record)) setup::NoteWide(L"Removed: " + record);
}

// This process must not hold the folder as its current one, nor its own file in it, while the folder goes.
std::wstring LeaveFolder(const std::wstring& folder, const std::wstring& self, const install::ProtectedFolders& kept) {
  win::SetCurrentDirectoryW(SystemFolder().c_str());
  std::wstring moved = MoveOutOfFolder(self);
  RemoveFolderWhenEmpty(folder, kept);
  return moved;
}

void RemoveItself(const std::wstring& moved, const std::wstring& folder, const install::ProtectedFolders& kept) {
  bool folderMayGo = install::MayRemoveFolder(folder, kept) && !fs::IsLink(fs::WithoutTrailingBackslash(folder));
  ScheduleRemoval(moved, folderMayGo ? folder : L"");
}

// An installation that a run cut short left half-made is settled first; one that cannot be settled is
// left as it is. Nothing when the folder holds no installation of the product; `kept` gets the folders that
// stay whatever happens.
std::optional<Removable> SettleAndFindSilently(const std::wstring& folder, install::ProtectedFolders& kept) {
  setup::RunQuietness = setup::Quietness::VerySilent;  // started by the setup: no box for anyone
  setup::InitializeSetupContext();
  setup::SystemLocations locations;
  setup::FindSystemLocations(locations);
  setup::InstallDir = folder;
  std::optional<Removable> installation;
  if (setup::SettleInterruptedRun(folder, locations, false)) {
    kept = SystemFolders(locations);
    installation = FindOwnInstallation(folder, kept);
  }
  return installation;
}

// A copy of the uninstaller outside an installation of the product removes nothing, silently.
void UninstallSilently(const std::wstring& folder, const std::wstring& self) {
  install::ProtectedFolders kept;
  std::optional<Removable> installation = SettleAndFindSilently(folder, kept);
  if (!installation) return;
  LeftFiles left = RemoveFiles(*installation, folder, self, kept);  // asks nothing: the settings stay
  RemoveRecord(*installation, folder, left.stayed.empty());
  RemoveItself(LeaveFolder(folder, self, kept), folder, kept);
}

// The shared context as the setup has it, and the system's folders; the modules of the program's own folder
// are read once the folder is known to be an installation of the product.
setup::SystemLocations PrepareContext(const std::wstring& folder) {
  setup::InitializeSetupContext();
  setup::SystemLocations locations;
  setup::FindSystemLocations(locations);
  setup::InstallDir = folder;
  return locations;
}

// The product's shortcuts: those of its record, else those in every menu folder a setup may have made and on
// the shared desktop, as `locations` name them.
std::vector<std::wstring> RemoveShortcuts(const Removable& installation, const std::wstring& folder,
                                          const setup::SystemLocations& locations,
                                          const install::ProtectedFolders& kept) {
  if (installation.recorded) return RemoveListedShortcuts(installation.shortcuts, folder, kept);
  std::vector<std::wstring> stayed;
  for (const std::wstring& menu : locations.productMenuFolders) Append(stayed, RemoveShortcutsInto(menu, folder, kept));
  if (!locations.commonDesktop.empty()) Append(stayed, RemoveShortcutsInto(locations.commonDesktop, folder, kept));
  return stayed;
}

// Everything the setup made for the folder, and the settings unless they are to be kept; `atRestart` gets
// the files left to the next start of Windows.
std::vector<std::wstring> RemoveInstallation(const Removable& installation, const std::wstring& folder,
                                             const std::wstring& self, const setup::SystemLocations& locations,
                                             const install::ProtectedFolders& kept, bool keepSettings,
                                             std::vector<std::wstring>& atRestart) {
  std::vector<std::wstring> stayed;
  LeftFiles files = RemoveFiles(installation, folder, self, kept);
  Append(stayed, files.stayed);
  Append(atRestart, files.atRestart);
  if (!keepSettings) Append(stayed, RemoveSettings());
  Append(stayed, RemoveShortcuts(installation, folder, locations, kept));
  if (installation.entry) Append(stayed, RemoveRegistration(folder, self));
  RemoveRecord(installation, folder, stayed.empty());
  return stayed;
}

// How long the uninstaller with "silentcurdir" waits for another run of the product to end.
constexpr DWORD kRunEndWaitMs = 30000;

// The player's files cannot go while it runs: a player that does not quit keeps everything as it is.
constexpr unsigned long kPlayerEndWaitMs = 5000;

setup::RunResult Uninstall(const UninstallerTexts& texts, const Removable& installation, const std::wstring& folder,
                           const std::wstring& self, const setup::SystemLocations& locations) {
  setup::AskRunningPlayerToQuit();
  if (!setup::WaitForPlayerToEnd(kPlayerEndWaitMs)) {
    TellPlayerRunning(texts);
    return setup::RunResult::Incomplete;
  }
  bool keepSettings = AskToKeepSettings(texts);
  install::ProtectedFolders kept = SystemFolders(locations);
  std::vector<std::wstring> atRestart;
  std::vector<std::wstring> stayed =
      RemoveInstallation(installation, folder, self, locations, kept, keepSettings, atRestart);
  for (const std::wstring& file : atRestart) setup::NoteWide(L"Left for the next start of Windows: " + file);
  std::wstring moved = LeaveFolder(folder, self, kept);
  bool restart = TellResult(texts, stayed, atRestart);
  RemoveItself(moved, folder, kept);
  if (restart) {
    DeleteAtRestart(moved);  // the clean-up of the moved program may not come before
    RestartWindows();
  }
  if (!stayed.empty()) return setup::RunResult::Incomplete;
  return atRestart.empty() ? setup::RunResult::Installed : setup::RunResult::RestartNeeded;
}

// While another run of the product's setup or uninstaller changes the installation, nothing here may.
void TellRunning() {
  const setup::BuiltInText running = setup::SetupRunning();
  setup::Say(setup::BuiltInMessage(setup::Tone::Warning, running));
}

setup::RunResult UninstallAsking(const std::wstring& folder, const std::wstring& self) {
  const setup::SystemLocations locations = PrepareContext(folder);
  const setup::SingleRun singleRun = setup::ClaimSingleRun(setup::RunKind::Uninstaller);
  if (!singleRun.mayRun) {
    TellRunning();
    return setup::RunResult::AlreadyRunning;
  }
  // A run cut short here is settled before anything else; one that cannot be is told and left as it is.
  bool running = false;
  if (!setup::SettleInterruptedRun(folder, locations, true, nullptr, &running)) {
    return running ? setup::RunResult::AlreadyRunning : setup::RunResult::Incomplete;
  }
  std::optional<Removable> installation = FindOwnInstallation(folder, SystemFolders(locations));
  if (!installation) {
    TellNoInstallation(ReadUninstallerTexts(), folder);
    return setup::RunResult::Incomplete;  // nothing of the product's was found to remove
  }
  lang::LoadLanguageSilently();
  UninstallerTexts texts = ReadUninstallerTexts();
  lang::CloseSelectedModule();  // the open module would keep its file, and with it the language folder
  setup::RunResult result = setup::RunResult::Cancelled;
  if (AskToRemove(texts)) result = Uninstall(texts, *installation, folder, self, locations);
  return result;
}

const char* NameOf(setup::RunResult result) {
  switch (result) {
    case setup::RunResult::Installed: return "removed";
    case setup::RunResult::RestartNeeded: return "removed; files in use go when Windows next starts";
    case setup::RunResult::Cancelled: return "kept, as the user answered";
    case setup::RunResult::BadRequest: return "a bad command line";
    case setup::RunResult::AlreadyRunning: return "another run of the setup or the uninstaller of Sylv is running";
    default: return "not everything could be removed";
  }
}

setup::RunResult UninstallAsRequested(const setup::RunRequest& request, const std::wstring& folder,
                                      const std::wstring& self) {
  if (!request.fault.english.empty()) {
    setup::NoteWide(request.fault.english);
    return setup::RunResult::BadRequest;
  }
  return UninstallAsking(folder, self);
}

}  // namespace

int RunUninstaller() {
  std::wstring self = fs::OwnProgramPath();
  if (self.empty()) return 0;
  std::wstring folder = install::FolderOf(self);
  setup::SetProductIdentity();
  const std::wstring commandLine = win::GetCommandLineW();
  if (ModeOf(commandLine, self) == UninstallMode::Silent) {
    // The setup that started it after a move hands its mark over; one started otherwise waits for a run
    // that holds it, and leaves the old folder as it is when that run goes on.
    const setup::SingleRun singleRun = setup::ClaimSingleRunWithin(setup::RunKind::OldFolderRemoval, kRunEndWaitMs);
    if (singleRun.mayRun) UninstallSilently(folder, self);
    return 0;
  }
  setup::RunRequest request = setup::ParseUninstallerArguments(setup::ArgumentsOf(commandLine, self));
  setup::RunQuietness = request.quietness;
  if (!request.logFile.empty()) setup::OpenRunLog(request.logFile);
  setup::NoteWide(L"Uninstallation of the installation in " + folder);
  setup::NoteWide(L"Command line: " + commandLine);
  setup::RunResult result = UninstallAsRequested(request, folder, self);
  int code = setup::ExitCodeFor(request.deployment, result);
  setup::Note(std::string("Result: ") + NameOf(result) + "; exit code " + std::to_string(code));
  setup::CloseRunLog();
  return code;
}

}  // namespace uninstall
