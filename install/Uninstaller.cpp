// The uninstaller's sequence over the shared context, the language modules and the removal steps.
#include "install/Uninstaller.h"

#include "install/FolderTools.h"
#include "install/KnownFolders.h"
#include "install/OwnInstallation.h"
#include "install/RemovalRules.h"
#include "install/SelfRemoval.h"
#include "install/Uninstall.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "setup/CommandLine.h"
#include "setup/Dialogue.h"
#include "setup/RunLog.h"
#include "setup/RunningPlayer.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace install {

namespace {

// Every text the uninstaller shows, read before the removal takes the modules away.
struct Messages {
  std::wstring caption, product, ask, done, failed;
};

Messages ReadMessages() {
  std::wstring version = lang::SystemWide(" " + setup::ProgVersion);
  return {setup::InterfaceText("uninstcaption", "Sylv uninstallation", "Удаление Силв"),
          setup::InterfaceText("progname", setup::ProgCaptionEng, "Силв") + version,
          setup::InterfaceText("uninstask", "Do you really want to remove the program from your computer?",
                               "Вы действительно хотите удалить программу со своего компьютера?"),
          setup::InterfaceText("uninstdone", "The program has been removed from your computer.",
                               "Программа удалена с Вашего компьютера."),
          setup::InterfaceText("uninstfailed", "The program could not be removed completely.",
                               "Программу не удалось удалить полностью.")};
}

int Box(const Messages& messages, const std::wstring& text, setup::Tone tone) {
  setup::Message message = setup::InterfaceMessage(tone, messages.product + L"\r\n\r\n" + text, messages.caption);
  // A run that asks nothing was started to remove the product: its question stands answered Yes.
  message.standingAnswer = tone == setup::Tone::Question ? IDYES : IDOK;
  return setup::Say(message);
}

void TellResult(const Messages& messages, const std::vector<std::wstring>& stayed) {
  std::wstring text = stayed.empty() ? messages.done : messages.failed;
  for (const std::wstring& thing : stayed) text += L"\r\n" + thing;
  Box(messages, text, stayed.empty() ? setup::Tone::Information : setup::Tone::Warning);
}

std::string ParentOf(const std::string& path) { return FolderOf(WithoutTrailingBackslash(path)); }

// The never-removed folders, and the shell folders that the menu folders and shortcuts live in.
ProtectedFolders SystemFolders() {
  ProtectedFolders kept = NeverRemovedFolders();
  kept.folders.push_back(setup::CommonDesktopDir);
  for (const std::wstring& menu : setup::ProductMenuFolders)
    kept.folders.push_back(ParentOf(text::NarrowToCodePage(menu, CP_ACP)));
  return kept;
}

void Append(std::vector<std::wstring>& all, const std::vector<std::wstring>& more) {
  all.insert(all.end(), more.begin(), more.end());
}

// Paths and registry names in the system's code page.
void Append(std::vector<std::wstring>& all, const std::vector<std::string>& more) {
  for (const std::string& thing : more) all.push_back(lang::SystemWide(thing));
}

// The files in the folder and the language folder; the program itself leaves with the folder after.
std::vector<std::string> RemoveFiles(const std::string& folder, const std::string& self, const ProtectedFolders& kept) {
  std::vector<std::string> stayed = RemoveInstalledFiles(folder, self);
  RemoveFolderWhenEmpty(folder + "language\\", kept);
  return stayed;
}

// This process must not hold the folder as its current one, nor its own file in it, while the folder goes.
std::string LeaveFolder(const std::string& folder, const std::string& self, const ProtectedFolders& kept) {
  win::SetCurrentDirectoryA(SystemFolder().c_str());
  std::string moved = MoveOutOfFolder(self);
  RemoveFolderWhenEmpty(folder, kept);
  return moved;
}

void RemoveItself(const std::string& moved, const std::string& folder, const ProtectedFolders& kept) {
  bool folderMayGo = MayRemoveFolder(folder, kept) && !fs::IsLink(WithoutTrailingBackslash(folder));
  ScheduleRemoval(moved, folderMayGo ? folder : "");
}

// A copy of the uninstaller outside an installation of the product removes nothing, silently.
void UninstallSilently(const std::string& folder, const std::string& self) {
  ProtectedFolders kept = SystemFolders();
  if (!IsProductInstallation(folder, kept)) return;
  RemoveFiles(folder, self, kept);
  RemoveItself(LeaveFolder(folder, self, kept), folder, kept);
}

// The shared context as the setup has it; the modules of the program's own folder are read once the
// folder is known to be an installation of the product.
void PrepareContext(const std::string& folder) {
  setup::InitializeSetupContext();
  setup::FindSystemLocations();
  setup::InstallDir = folder;
}

// Said in the built-in language: a folder that is no installation has no modules of the product.
void TellNoInstallation(const Messages& messages, const std::string& folder) {
  const std::wstring named = lang::SystemWide(folder);
  std::wstring text = setup::UseRussian ? lang::CyrillicWide("В папке ") + named + lang::CyrillicWide(" не найдена установленная программа Силв.")
                                        : L"No installation of " + lang::SystemWide(setup::ProgName) + L" was found in " + named + L".";
  Box(messages, text, setup::Tone::Warning);
}

std::vector<std::wstring> RemoveInstallation(const std::string& folder, const std::string& self,
                                             const ProtectedFolders& kept) {
  std::vector<std::wstring> stayed;
  Append(stayed, RemoveFiles(folder, self, kept));
  for (const std::wstring& menu : setup::ProductMenuFolders) Append(stayed, RemoveShortcutsInto(menu, folder, kept));
  if (!setup::CommonDesktopDir.empty())
    Append(stayed, RemoveShortcutsInto(lang::SystemWide(setup::CommonDesktopDir), folder, kept));
  Append(stayed, RemoveRegistration(folder, self));
  return stayed;
}

setup::RunResult UninstallAsking(const std::string& folder, const std::string& self) {
  PrepareContext(folder);
  if (!IsProductInstallation(folder, SystemFolders())) {
    TellNoInstallation(ReadMessages(), folder);
    setup::FinalizeSetupContext();
    return setup::RunResult::Incomplete;  // nothing of the product's was found to remove
  }
  lang::LoadLanguageSilently();
  Messages messages = ReadMessages();
  lang::CloseSelectedModule();  // the open module would keep its file, and with it the language folder
  setup::RunResult result = setup::RunResult::Cancelled;
  if (Box(messages, messages.ask, setup::Tone::Question) == IDYES) {
    setup::AskRunningPlayerToQuit();
    ProtectedFolders kept = SystemFolders();
    std::vector<std::wstring> stayed = RemoveInstallation(folder, self, kept);
    std::string moved = LeaveFolder(folder, self, kept);
    TellResult(messages, stayed);
    RemoveItself(moved, folder, kept);
    result = stayed.empty() ? setup::RunResult::Installed : setup::RunResult::Incomplete;
  }
  setup::FinalizeSetupContext();
  return result;
}

const char* NameOf(setup::RunResult result) {
  switch (result) {
    case setup::RunResult::Installed: return "removed";
    case setup::RunResult::Cancelled: return "kept, as the user answered";
    case setup::RunResult::BadRequest: return "a bad command line";
    default: return "not everything could be removed";
  }
}

setup::RunResult UninstallAsRequested(const setup::RunRequest& request, const std::string& folder,
                                      const std::string& self) {
  if (!request.fault.empty()) {
    setup::Note(request.fault);
    return setup::RunResult::BadRequest;
  }
  try {
    return UninstallAsking(folder, self);
  } catch (...) {
    // Every expected failure has been told; an unexpected one leaves the removal incomplete.
    setup::Note("The uninstaller stopped at an unexpected failure.");
    return setup::RunResult::Incomplete;
  }
}

}  // namespace

int RunUninstaller() {
  std::string self = fs::OwnProgramPath();
  if (self.empty()) return 0;
  std::string folder = FolderOf(self);
  setup::SetProductIdentity();
  const std::string commandLine = win::GetCommandLineA();
  if (ModeOf(commandLine, self) == UninstallMode::Silent) {
    UninstallSilently(folder, self);
    return 0;
  }
  setup::RunRequest request = setup::ParseUninstallerArguments(setup::ArgumentsOf(commandLine, self));
  setup::RunQuietness = request.quietness;
  if (!request.logFile.empty()) setup::OpenRunLog(request.logFile);
  setup::Note("Uninstallation of the installation in " + folder);
  setup::Note("Command line: " + commandLine);
  setup::RunResult result = UninstallAsRequested(request, folder, self);
  int code = setup::ExitCodeFor(request.deployment, result);
  setup::Note(std::string("Result: ") + NameOf(result) + "; exit code " + std::to_string(code));
  setup::CloseRunLog();
  return code;
}

}  // namespace install
