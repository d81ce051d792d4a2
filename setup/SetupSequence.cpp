// The setup sequence: identity, locations, the right to install, the running player, the folder.
#include "setup/SetupSequence.h"

#include "install/SetupRim.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "platform/WindowsIdentity.h"
#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "setup/Dialogue.h"
#include "setup/FolderChoice.h"
#include "setup/RunningPlayer.h"
#include "setup/SetupContext.h"
#include "setup/SylvSetupForm.h"
#include "setup/SystemLocations.h"

namespace setup {

std::string InitialInstallDir;
bool InstallDirMoved = false;

namespace {

bool CreateInstallDir() {
  if (fs::FolderExists(InstallDir) || win::CreateDirectoryA(InstallDir.c_str(), nullptr)) return true;
  ErrorBox("Can't create " + InstallDir + ".", "Не удаётся создать папку " + InstallDir + ".");
  return false;
}

// The passes report their own failures; the prepare step goes on whatever they return.
void InstallBeforeWizard(const std::string& manifest) {
  install::FileList = manifest;
  install::RunInstallPass();
}

// The player's executable runs without the data-execution-prevention prompt.
void WriteCompatibilityEntry() {
  Reg->SetRoot(HKEY_LOCAL_MACHINE);
  if (Reg->OpenKey(CompatibilityKey, true)) {
    try {
      Reg->WriteString(InstallDir + ProgName + ".exe", "DisableNXShowUI");
    } catch (const RegistryError&) {
      // A key that opened but took no value is passed over like one that did not open.
    }
  }
  Reg->CloseKey();
}

std::string MainManifest() {
  std::string manifest = install::MainFileList;
  if (platform::IsServerOS) manifest += "sysrvc.exe;";
  return manifest;
}

void ShowCompletion() {
  std::string product = lang::LangText("progname") + " " + ProgVersion + "\r\n" + lang::LangText("progdescr0");
  std::string text = lang::LangFormat("installdone", {product});
  Say(InterfaceMessage(Tone::Information, lang::ModuleWide(text), lang::SystemWide(ProgCaptionEng)));
}

// The old folder's uninstaller removes the installation left there; nothing waits for it.
void UninstallOldFolder() {
  win::ShellExecuteA(nullptr, "open", (InitialInstallDir + "uninstall.exe").c_str(), "silentcurdir", "",
                     SW_SHOWNORMAL);
}

void ShowIncomplete() {
  ErrorBox("The installation of " + ProgName + " " + ProgVersion + " is not complete. Please run the setup again.",
           "Установка " + ProgCaptionRus + " " + ProgVersion +
               " не завершена. Пожалуйста, запустите установку ещё раз.");
}

}  // namespace

bool PrepareSetup() {
  SetProductIdentity();
  if (!FindSystemLocations()) return false;
  if (!ProgramFilesOk) {
    ErrorBox("You have no right to install applications!", "У Вас нет права устанавливать программы!");
    return false;
  }
  AskRunningPlayerToQuit();
  InitialInstallDir = InstallDir;
  if (!CreateInstallDir()) return false;
  InstallBeforeWizard(install::LanguageFileList);
  InstallBeforeWizard("uninstall.exe;");
  install::CarryOverDefaultSettings();
  return lang::LoadLanguage();
}

void FinishSetup() {
  if (!InstallConfirmed) return lang::CloseSelectedModule();
  Reg->CloseKey();
  install::RemoveStartupShortcut();
  install::FileList = MainManifest();
  WriteCompatibilityEntry();
  InstallDirMoved = IsOtherFolder(InitialInstallDir, InstallDir);
  if (InstallDirMoved) install::FileList = install::LanguageFileList + install::FileList;
  ConcludeInstallation(install::RegisterProduct(WantDesktopShortcut));
}

void ConcludeInstallation(bool complete) {
  // An incomplete installation starts nothing: the old folder's working installation must stay.
  if (!complete) return ShowIncomplete();
  ShowCompletion();
  if (WantRunAfterInstall) RunPlayer();
  if (InstallDirMoved) UninstallOldFolder();
}

void RunPlayer() {
  win::SetCurrentDirectoryA(InstallDir.c_str());
  win::ShellExecuteA(nullptr, "open", (ProgName + ".exe").c_str(), "", "", SW_SHOWNORMAL);
}

}  // namespace setup
