// System locations: program files, Start menu, desktop, Startup, and a previous installation.
#include "setup/SystemLocations.h"

#include "install/FolderRules.h"
#include "install/KnownFolders.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "setup/FolderChoice.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "setup/Dialogue.h"
#include "setup/SetupContext.h"

namespace setup {

bool ProgramFilesOk = false;
std::string CommonDesktopDir;
std::string StartupDir;
std::string MenuFolder;
std::string UserMenuFolderEng;
std::string UserMenuFolderRus;
std::wstring WideMenuFolder;
std::wstring WideUserMenuFolderEng;
std::wstring WideUserMenuFolderRus;
std::string UninstallKey;
std::vector<std::wstring> ProductMenuFolders;

std::string ProgramFilesDir;

namespace {

std::string CommonProgramsDir;
std::string ProgramsDir;

// A machine-wide value that is not a string counts as missing: it must not stop the setup.
std::string ReadMachineValue(const std::string& name) {
  return Reg->ValueExists(name) ? Reg->ReadString(name).value_or("") : "";
}

std::string ReadMachineFolder(const std::string& name) {
  std::string folder = ReadMachineValue(name);
  fs::WithTrailingBackslash(folder);
  return folder;
}

void ReadProgramFilesDir() {
  Reg->SetRoot(HKEY_LOCAL_MACHINE);
  ProgramFilesDir = Reg->OpenKey(WindowsCurrentVersionKey, false) ? ReadMachineFolder("ProgramFilesDir") : "";
  Reg->CloseKey();
  ProgramFilesOk = IsDrivePath(ProgramFilesDir);
}

void ReadCommonFolders() {
  Reg->SetRoot(HKEY_LOCAL_MACHINE);
  CommonDesktopDir.clear();
  if (Reg->OpenKey(std::string(WindowsCurrentVersionKey) + "Explorer\\Shell Folders", false)) {
    CommonDesktopDir = ReadMachineFolder("Common Desktop");
    CommonProgramsDir = ReadMachineFolder("Common Programs");  // every supported Windows is of the NT platform
  }
  Reg->CloseKey();
}

// A folder of the user's open key with a final backslash; empty when missing, nothing when not a text.
std::optional<std::string> ReadUserFolder(const std::string& name) {
  std::optional<std::string> folder = Reg->ValueExists(name) ? Reg->ReadString(name) : std::string();
  if (folder) fs::WithTrailingBackslash(*folder);
  return folder;
}

// The user's own folders must be readable: without them the setup cannot go on.
bool ReadUserFolders() {
  Reg->SetRoot(HKEY_CURRENT_USER);
  std::optional<std::string> programs, startup;
  if (Reg->OpenKey(std::string(WindowsCurrentVersionKey) + "Explorer\\Shell Folders", false)) {
    programs = ReadUserFolder("Programs");
    if (programs) startup = ReadUserFolder("Startup");
  }
  Reg->CloseKey();
  if (!programs || !startup) {
    ErrorBox("No access to system registry", "Нет доступа к системному реестру");
    return false;
  }
  ProgramsDir = *programs;
  StartupDir = *startup;
  return true;
}

// The previous installation's folder from an Uninstall key, or empty when there is none. A folder that
// could be no installation of the product (a system or, without the product's record, a user folder, one
// above them, a drive root) is none: the setup would write into it, and the old folder's uninstaller
// would be started there.
std::string PreviousInstallDir(const std::string& uninstallKey, const install::ProtectedFolders& kept) {
  Reg->SetRoot(HKEY_LOCAL_MACHINE);
  std::string folder;
  if (Reg->OpenKey(uninstallKey + ProgName, false)) folder = UninstallStringFolder(ReadMachineValue("UninstallString"));
  Reg->CloseKey();
  if (folder.empty() || !MakeFullFolderPath(folder)) return "";
  // An installation is known by its record; one made before the record existed by the folder alone.
  if (ProductsRecordIn(folder, kept) || install::MayHoldInstallation(folder, kept)) return folder;
  return "";
}

// A Shell Folders value that would put the product's menu folder or shortcuts where they do not belong
// counts as missing, as if the value were not there.
void KeepWhenSound(std::string& value, REFKNOWNFOLDERID itsFolder, const install::ProtectedFolders& kept) {
  if (!value.empty() && !install::IsSoundShellFolder(value, install::KnownFolderPath(itsFolder), InstallDir, kept))
    value.clear();
}

void KeepSoundShellFolders(const install::ProtectedFolders& kept) {
  KeepWhenSound(CommonDesktopDir, FOLDERID_PublicDesktop, kept);
  KeepWhenSound(CommonProgramsDir, FOLDERID_CommonPrograms, kept);
  KeepWhenSound(ProgramsDir, FOLDERID_Programs, kept);
  KeepWhenSound(StartupDir, FOLDERID_Startup, kept);
}

// Without a known parent the folder would lie in the current folder: it stays unknown (empty). A menu
// folder that would be the installation folder itself is none either: its clearing would take the
// user's shortcuts there.
std::string SubFolder(const std::string& parent, const std::string& name) {
  if (parent.empty() || fs::IsSameOrInsideFolder(parent + name, InstallDir)) return "";
  return parent + name + "\\";
}

std::wstring WideSubFolder(const std::string& parent, const std::wstring& name) {
  std::string named = text::NarrowToCodePage(name, CP_ACP);
  if (parent.empty() || fs::IsSameOrInsideFolder(parent + named, InstallDir)) return L"";
  return lang::SystemWide(parent) + name + L"\\";
}

// The menu folders named by the built-in captions (the Latin one is ASCII).
void SetMenuFolders() {
  MenuFolder = SubFolder(CommonProgramsDir, UseRussian ? ProgCaptionRus : ProgCaptionEng);
  UserMenuFolderRus = SubFolder(ProgramsDir, ProgCaptionRus);
  UserMenuFolderEng = SubFolder(ProgramsDir, ProgCaptionEng);
  const std::wstring rus = lang::CaptionWide(), eng = lang::SystemWide(ProgCaptionEng);
  WideMenuFolder = WideSubFolder(CommonProgramsDir, UseRussian ? rus : eng);
  WideUserMenuFolderRus = WideSubFolder(ProgramsDir, rus);
  WideUserMenuFolderEng = WideSubFolder(ProgramsDir, eng);
  // Both captions under both Start-menu folders: a setup under another locale named its folder otherwise.
  ProductMenuFolders.clear();
  for (const std::string* programs : {&CommonProgramsDir, &ProgramsDir})
    if (!programs->empty())
      for (const std::wstring* caption : {&eng, &rus}) ProductMenuFolders.push_back(WideSubFolder(*programs, *caption));
}

std::string Wow6432UninstallKey() {
  std::string key = UninstallKey;
  return key.insert(key.find('\\') + 1, "WOW6432Node\\");
}

}  // namespace

bool IsDrivePath(const std::string& path) { return path.find(":\\") == 1; }

install::RecordPlaces RecordPlacesNow() {
  const std::string shellFolders = std::string(WindowsCurrentVersionKey) + "Explorer\\Shell Folders";
  std::string programs, commonPrograms, commonDesktop;
  Reg->SetRoot(HKEY_CURRENT_USER);
  if (Reg->OpenKey(shellFolders, false)) programs = ReadMachineFolder("Programs");
  Reg->CloseKey();
  Reg->SetRoot(HKEY_LOCAL_MACHINE);
  if (Reg->OpenKey(shellFolders, false)) {
    commonPrograms = ReadMachineFolder("Common Programs");
    commonDesktop = ReadMachineFolder("Common Desktop");
  }
  Reg->CloseKey();
  install::RecordPlaces places;
  // A setup under either built-in language named its menu folder with that language's caption.
  for (const std::string* menus : {&commonPrograms, &programs})
    if (!menus->empty())
      for (const std::wstring& caption : {lang::SystemWide(ProgCaptionEng), lang::CaptionWide()})
        places.shortcutFolders.push_back(lang::SystemWide(*menus) + caption + L"\\");
  if (!commonDesktop.empty()) places.shortcutFolders.push_back(lang::SystemWide(commonDesktop));
  places.entry = lang::SystemWide(std::string(WindowsCurrentVersionKey) + "Uninstall\\" + ProgName);
  return places;
}

std::optional<install::InstallationRecord> ProductsRecordIn(const std::string& folder,
                                                            const install::ProtectedFolders& kept) {
  const std::wstring wide = lang::SystemWide(folder);
  install::FoundRecord found = install::ReadRecordIn(wide);
  if (found.state == install::RecordState::Absent) return std::nullopt;
  if (found.state == install::RecordState::Read && install::MayHoldRecordedInstallation(folder, kept) &&
      install::IsProductsRecord(found.record, wide, RecordPlacesNow()))
    return found.record;
  NoteWide(L"The installation record " + install::RecordPathIn(wide) +
           L" is not the product's or cannot be read: nothing is taken from it.");
  return std::nullopt;
}

std::string UninstallStringFolder(const std::string& value) {
  std::string text = value;
  // A quoted program may be followed by its arguments; without its closing quote nothing is sure.
  if (!text.empty() && text.front() == '"') {
    size_t closing = text.find('"', 1);
    if (closing == std::string::npos) return "";
    text = text.substr(1, closing - 1);
  }
  if (text.size() < 2) return "";
  size_t slash = text.rfind('\\', text.size() - 2);
  return slash == std::string::npos ? "" : text.substr(0, slash + 1);
}

bool FindSystemLocations() {
  CommonProgramsDir.clear();
  ReadProgramFilesDir();
  ReadCommonFolders();
  if (!ReadUserFolders()) return false;
  UninstallKey = std::string(WindowsCurrentVersionKey) + "Uninstall\\";
  // Only after the values above are read: under Wine, asking for a known folder writes its Shell Folders
  // value anew.
  const install::ProtectedFolders kept = install::NeverRemovedFolders();
  InstallDir = ProgramFilesDir + ProgName;
  std::string previous = PreviousInstallDir(UninstallKey, kept);
  if (previous.empty()) previous = PreviousInstallDir(Wow6432UninstallKey(), kept);
  Note(previous.empty() ? "No previous installation found" : "Previous installation: " + previous);
  if (!previous.empty()) InstallDir = previous;
  fs::WithTrailingBackslash(InstallDir);
  KeepSoundShellFolders(kept);
  if (CommonProgramsDir.size() < 2) CommonProgramsDir = ProgramsDir;
  SetMenuFolders();
  Note("Folders: installation " + InstallDir + "; program files " + ProgramFilesDir + "; Start menu " + MenuFolder +
       "; desktop " + CommonDesktopDir + "; Startup " + StartupDir);
  return true;
}

}  // namespace setup
