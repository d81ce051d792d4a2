// System locations: program files, Start menu, desktop, Startup, and a previous installation.
#include "setup/SystemLocations.h"

#include "lang/WideTexts.h"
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

namespace {

std::string ProgramFilesDir;
std::string CommonProgramsDir;
std::string ProgramsDir;

// A machine-wide value that is not a string counts as missing: it must not stop the setup.
std::string ReadMachineValue(const std::string& name) {
  try {
    return Reg->ValueExists(name) ? Reg->ReadString(name) : "";
  } catch (const RegistryError&) {
    return "";
  }
}

std::string ReadMachineFolder(const std::string& name) {
  std::string folder = ReadMachineValue(name);
  WithTrailingBackslash(folder);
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

// The user's own folders must be readable: without them the setup cannot go on.
bool ReadUserFolders() {
  Reg->SetRoot(HKEY_CURRENT_USER);
  try {
    if (!Reg->OpenKey(std::string(WindowsCurrentVersionKey) + "Explorer\\Shell Folders", false))
      throw RegistryError("Shell Folders");
    ProgramsDir = Reg->ValueExists("Programs") ? Reg->ReadString("Programs") : "";
    WithTrailingBackslash(ProgramsDir);
    StartupDir = Reg->ValueExists("Startup") ? Reg->ReadString("Startup") : "";
    WithTrailingBackslash(StartupDir);
    Reg->CloseKey();
    return true;
  } catch (const RegistryError&) {
    Reg->CloseKey();
    ErrorBox("No access to system registry", "Нет доступа к системному реестру");
    return false;
  }
}

// The previous installation's folder from an Uninstall key, or empty when there is none.
std::string PreviousInstallDir(const std::string& uninstallKey) {
  Reg->SetRoot(HKEY_LOCAL_MACHINE);
  std::string folder;
  if (Reg->OpenKey(uninstallKey + ProgName, false)) folder = UninstallStringFolder(ReadMachineValue("UninstallString"));
  Reg->CloseKey();
  return folder;
}

// Without a known parent the folder would lie in the current folder: it stays unknown (empty).
std::string SubFolder(const std::string& parent, const std::string& name) {
  return parent.empty() ? "" : parent + name + "\\";
}

std::wstring WideSubFolder(const std::string& parent, const std::wstring& name) {
  return parent.empty() ? L"" : lang::SystemWide(parent) + name + L"\\";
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

void WithTrailingBackslash(std::string& path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
}

bool IsDrivePath(const std::string& path) { return path.find(":\\") == 1; }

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
  if (CommonProgramsDir.size() < 2) CommonProgramsDir = ProgramsDir;
  SetMenuFolders();
  InstallDir = ProgramFilesDir + ProgName;
  std::string previous = PreviousInstallDir(UninstallKey);
  if (previous.empty()) previous = PreviousInstallDir(Wow6432UninstallKey());
  if (!previous.empty()) InstallDir = previous;
  WithTrailingBackslash(InstallDir);
  return true;
}

}  // namespace setup
