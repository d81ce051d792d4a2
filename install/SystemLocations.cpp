// System locations: program files, Start menu, desktop, Startup, and a previous installation.
#include "install/SystemLocations.h"

#include "context/FolderRules.h"
#include "context/KnownFolders.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "talk/Dialogue.h"
#include "context/SetupContext.h"

namespace setup {

namespace {

// The Start-menu folders that the product's menu folders lie in: all-users and the user's own.
struct StartMenus {
  std::wstring common;
  std::wstring user;
};

// A machine-wide value that is not a string counts as missing: it must not stop the setup.
std::wstring ReadMachineValue(const RegKey& key, const std::string& name) {
  return key.ValueExists(name) ? key.ReadWideString(name).value_or(L"") : L"";
}

std::wstring ReadMachineFolder(const RegKey& key, const std::string& name) {
  std::wstring folder = ReadMachineValue(key, name);
  fs::WithTrailingBackslash(folder);
  return folder;
}

// The Shell Folders key of the machine or of the user, opened for reading its values.
RegKey ShellFoldersKey(HKEY root) {
  return RegKey::Open(root, std::string(WindowsCurrentVersionKey) + "Explorer\\Shell Folders", RunKeyAccess());
}

std::wstring ReadProgramFilesDir() {
  const RegKey current = RegKey::Open(HKEY_LOCAL_MACHINE, WindowsCurrentVersionKey, RunKeyAccess());
  return current.IsOpen() ? ReadMachineFolder(current, "ProgramFilesDir") : L"";
}

void ReadCommonFolders(SystemLocations& found, StartMenus& menus) {
  if (const RegKey shellFolders = ShellFoldersKey(HKEY_LOCAL_MACHINE); shellFolders.IsOpen()) {
    found.commonDesktop = ReadMachineFolder(shellFolders, "Common Desktop");
    menus.common = ReadMachineFolder(shellFolders, "Common Programs");  // every supported Windows is NT
  }
}

// A folder of the user's key with a final backslash; empty when missing, nothing when not a text.
std::optional<std::wstring> ReadUserFolder(const RegKey& key, const std::string& name) {
  std::optional<std::wstring> folder = key.ValueExists(name) ? key.ReadWideString(name) : std::wstring();
  if (folder) fs::WithTrailingBackslash(*folder);
  return folder;
}

// The user's own folders must be readable: without them the setup cannot go on.
bool ReadUserFolders(SystemLocations& found, StartMenus& menus) {
  std::optional<std::wstring> programs, startup;
  if (const RegKey shellFolders = ShellFoldersKey(HKEY_CURRENT_USER); shellFolders.IsOpen()) {
    programs = ReadUserFolder(shellFolders, "Programs");
    if (programs) startup = ReadUserFolder(shellFolders, "Startup");
  }
  if (!programs || !startup) {
    ErrorBox(BuiltIn(TextId::NoRegistryAccess));
    return false;
  }
  menus.user = *programs;
  found.startup = *startup;
  return true;
}

// The previous installation's folder from an Uninstall key, or empty when there is none. A folder that
// could be no installation of the product (a system or, without the product's record, a user folder, one
// above them, a drive root) is none: the setup would write into it, and the old folder's uninstaller
// would be started there.
std::wstring PreviousInstallDir(const std::string& uninstallKey, const install::ProtectedFolders& kept) {
  std::wstring folder;
  if (const RegKey entry = RegKey::Open(HKEY_LOCAL_MACHINE, uninstallKey + ProgName, RunKeyAccess()); entry.IsOpen())
    folder = UninstallStringFolder(ReadMachineValue(entry, "UninstallString"));
  if (folder.empty() || !fs::MakeFullFolderPath(folder)) return L"";
  // An installation is known by its record; one made before the record existed by the folder alone.
  if (ProductsRecordIn(folder, kept) || install::MayHoldInstallation(folder, kept)) return folder;
  return L"";
}

// A Shell Folders value that would put the product's menu folder or shortcuts where they do not belong
// counts as missing, as if the value were not there.
void KeepWhenSound(std::wstring& value, REFKNOWNFOLDERID itsFolder, const install::ProtectedFolders& kept) {
  if (!value.empty() && !install::IsSoundShellFolder(value, install::KnownFolderPath(itsFolder), InstallDir, kept))
    value.clear();
}

void KeepSoundShellFolders(SystemLocations& found, StartMenus& menus, const install::ProtectedFolders& kept) {
  KeepWhenSound(found.commonDesktop, FOLDERID_PublicDesktop, kept);
  KeepWhenSound(menus.common, FOLDERID_CommonPrograms, kept);
  KeepWhenSound(menus.user, FOLDERID_Programs, kept);
  KeepWhenSound(found.startup, FOLDERID_Startup, kept);
}

// Without a known parent the folder would lie in the current folder: it stays unknown (empty). A menu
// folder that would be the installation folder itself is none either: its clearing would take the
// user's shortcuts there.
std::wstring SubFolder(const std::wstring& parent, const std::wstring& name) {
  if (parent.empty() || fs::IsSameOrInsideFolder(parent + name, InstallDir)) return L"";
  return parent + name + L"\\";
}

// The menu folders named by the built-in captions (the Latin one is ASCII).
void SetMenuFolders(SystemLocations& found, const StartMenus& menus) {
  const std::wstring rus = lang::CaptionWide(), eng = lang::SystemWide(ProgCaptionEng);
  found.menuFolder = SubFolder(menus.common, UseRussian ? rus : eng);
  found.userMenuFolderRus = SubFolder(menus.user, rus);
  found.userMenuFolderEng = SubFolder(menus.user, eng);
  // Both captions under both Start-menu folders: a setup under another locale named its folder otherwise.
  for (const std::wstring* programs : {&menus.common, &menus.user})
    if (!programs->empty())
      for (const std::wstring* caption : {&eng, &rus})
        found.productMenuFolders.push_back(SubFolder(*programs, *caption));
}

}  // namespace

std::string Wow6432UninstallKey() {
  std::string key = UninstallKey;
  return key.insert(key.find('\\') + 1, "WOW6432Node\\");
}

bool IsDrivePath(const std::wstring& path) { return path.find(L":\\") == 1; }

install::RecordPlaces RecordPlacesNow() {
  std::wstring programs, commonPrograms, commonDesktop;
  if (const RegKey user = ShellFoldersKey(HKEY_CURRENT_USER); user.IsOpen())
    programs = ReadMachineFolder(user, "Programs");
  if (const RegKey machine = ShellFoldersKey(HKEY_LOCAL_MACHINE); machine.IsOpen()) {
    commonPrograms = ReadMachineFolder(machine, "Common Programs");
    commonDesktop = ReadMachineFolder(machine, "Common Desktop");
  }
  install::RecordPlaces places;
  // A setup under either built-in language named its menu folder with that language's caption.
  for (const std::wstring* menus : {&commonPrograms, &programs})
    if (!menus->empty())
      for (const std::wstring& caption : {lang::SystemWide(ProgCaptionEng), lang::CaptionWide()})
        places.shortcutFolders.push_back(*menus + caption + L"\\");
  if (!commonDesktop.empty()) places.shortcutFolders.push_back(commonDesktop);
  places.entry = lang::SystemWide(std::string(WindowsCurrentVersionKey) + "Uninstall\\" + ProgName);
  return places;
}

std::optional<install::InstallationRecord> ProductsRecordIn(const std::wstring& folder,
                                                            const install::ProtectedFolders& kept) {
  install::FoundRecord found = install::ReadRecordIn(folder);
  if (found.state == install::RecordState::Absent) return std::nullopt;
  if (found.state == install::RecordState::Read && install::MayHoldRecordedInstallation(folder, kept) &&
      install::IsProductsRecord(found.record, folder, RecordPlacesNow()))
    return found.record;
  NoteWide(L"The installation record " + install::RecordPathIn(folder) +
           L" is not the product's or cannot be read: nothing is taken from it.");
  return std::nullopt;
}

std::wstring UninstallStringFolder(const std::wstring& value) {
  std::wstring text = value;
  // A quoted program may be followed by its arguments; without its closing quote nothing is sure.
  if (!text.empty() && text.front() == L'"') {
    size_t closing = text.find(L'"', 1);
    if (closing == std::wstring::npos) return L"";
    text = text.substr(1, closing - 1);
  }
  if (text.size() < 2) return L"";
  size_t slash = text.rfind(L'\\', text.size() - 2);
  return slash == std::wstring::npos ? L"" : text.substr(0, slash + 1);
}

bool FindSystemLocations(SystemLocations& found) {
  found = SystemLocations{};
  StartMenus menus;
  found.programFiles = ReadProgramFilesDir();
  ReadCommonFolders(found, menus);
  if (!ReadUserFolders(found, menus)) return false;
  // Only after the values above are read: under Wine, asking for a known folder writes its Shell Folders
  // value anew.
  const install::ProtectedFolders kept = install::NeverRemovedFolders();
  InstallDir = found.programFiles + lang::SystemWide(ProgName);
  std::wstring previous = PreviousInstallDir(UninstallKey, kept);
  if (previous.empty()) previous = PreviousInstallDir(Wow6432UninstallKey(), kept);
  NoteWide(previous.empty() ? L"No previous installation found" : L"Previous installation: " + previous);
  if (!previous.empty()) InstallDir = previous;
  fs::WithTrailingBackslash(InstallDir);
  KeepSoundShellFolders(found, menus, kept);
  if (menus.common.size() < 2) menus.common = menus.user;
  SetMenuFolders(found, menus);
  NoteWide(L"Folders: installation " + InstallDir + L"; program files " + found.programFiles + L"; Start menu " +
           found.menuFolder + L"; desktop " + found.commonDesktop + L"; Startup " + found.startup);
  return true;
}

}  // namespace setup
