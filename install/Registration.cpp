// Registration of the product after the wizard: one guarded checklist over Reg and the shell.
#include "install/Registration.h"

#include <limits>

#include "install/FolderTools.h"
#include "install/InstallPass.h"
#include "install/Shortcuts.h"
#include "lang/LangUnit.h"
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace install {

namespace {

UninstallValue Text(const std::string& name, const std::string& text) { return {name, false, text, 0}; }
UninstallValue Number(const std::string& name, int32_t number) { return {name, true, "", number}; }

std::string PlayerPath() { return setup::InstallDir + setup::ProgName + ".exe"; }
std::string UninstallerPath() { return setup::InstallDir + "uninstall.exe"; }

void OpenUninstallEntry() {
  setup::Reg->SetRoot(HKEY_LOCAL_MACHINE);
  // A key that cannot be opened raises nothing here; the first write then fails and ends the block.
  if (!setup::Reg->OpenKey(setup::UninstallKey + setup::ProgName, true)) setup::Reg->CloseKey();
}

void WriteUninstallValues(const std::string& displayName) {
  for (const UninstallValue& value : UninstallValues(displayName)) {
    if (value.IsNumber)
      setup::Reg->WriteInteger(value.Name, value.Number);
    else
      setup::Reg->WriteString(value.Name, value.Text);
  }
}

void ClearMenuFolders() {
  DeleteFolderTree(setup::UserMenuFolderEng);
  DeleteFolderTree(setup::UserMenuFolderRus);
  DeleteFolderTree(setup::MenuFolder);
}

// An unknown (empty) menu folder is left out with its shortcuts: its name alone is relative.
void CreateFolders() {
  if (!setup::MenuFolder.empty()) win::CreateDirectoryA(setup::MenuFolder.c_str(), nullptr);
  win::CreateDirectoryA(setup::InstallDir.c_str(), nullptr);
}

void CreateShortcut(const std::string& target, const std::string& folder, const std::string& name,
                    const std::string& description) {
  if (!folder.empty()) CreateShellLink(target, folder + name + ".lnk", "", 0, description);
}

void CreateShortcuts(const std::string& progname, const std::string& description, bool wantDesktopShortcut) {
  CreateShortcut(PlayerPath(), setup::MenuFolder, progname, description);
  if (wantDesktopShortcut) CreateShortcut(PlayerPath(), setup::CommonDesktopDir, progname, description);
  CreateShortcut(UninstallerPath(), setup::MenuFolder, lang::LangText("uninstall"), description);
}

void WriteEstimatedSize() {
  int64_t size = FolderSizeKiB(setup::InstallDir);
  if (size != -1) setup::Reg->WriteInteger("EstimatedSize", EstimatedSizeValue(size));
}

}  // namespace

std::vector<UninstallValue> UninstallValues(const std::string& displayName) {
  const std::string help = std::string(setup::SiteUrl) + "/" + setup::ProgName + ".htm";
  std::vector<UninstallValue> values{Text("DisplayName", displayName), Text("UninstallString", UninstallerPath()),
                                     Text("DisplayIcon", PlayerPath()), Text("DisplayVersion", setup::ProgVersion)};
  if (setup::VersionMajor != -1) values.push_back(Number("VersionMajor", setup::VersionMajor));
  if (setup::VersionMinor != -1) values.push_back(Number("VersionMinor", setup::VersionMinor));
  values.push_back(Text("InstallLocation", WithoutTrailingBackslash(setup::InstallDir)));
  values.push_back(Text("InstallDate", DateStamp()));
  values.push_back(Text("Publisher", setup::UseRussian ? setup::PublisherCyrillic : setup::PublisherLatin));
  values.push_back(Text("URLInfoAbout", setup::SiteUrl));
  values.push_back(Text("HelpLink", help));
  values.push_back(Text("URLUpdateInfo", help));
  return values;
}

int32_t EstimatedSizeValue(int64_t sizeKiB) {
  constexpr int64_t kLargest = std::numeric_limits<uint32_t>::max();
  uint32_t clamped = static_cast<uint32_t>(sizeKiB < 0 ? 0 : (sizeKiB > kLargest ? kLargest : sizeKiB));
  return static_cast<int32_t>(clamped);  // the same 32 bits, written as a DWORD
}

bool RegisterProduct(bool wantDesktopShortcut) {
  const std::string progname = lang::LangText("progname");
  const std::string description = lang::LangTextBlock("progdescr0", false);
  // Complete only when the main pass ran to its end and installed every item.
  bool complete = false;
  try {
    OpenUninstallEntry();
    WriteUninstallValues(progname);
    ClearMenuFolders();
    CreateFolders();
    if (!RunInstallPass()) return false;
    complete = FailedItemCount() == 0;
    CreateShortcuts(progname, description, wantDesktopShortcut);
    WriteEstimatedSize();
    setup::Reg->CloseKey();
  } catch (const setup::RegistryError& error) {
    // The user learns why the product is not fully registered; the product key is still made below.
    setup::ErrorBox(error.what(), error.Cyrillic());
  }
  setup::OpenProductKey();
  return complete;
}

}  // namespace install
