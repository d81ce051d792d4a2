// Registration of the product after the wizard: one guarded checklist over the registry and the shell.
#include "install/Registration.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "install/FolderRights.h"
#include "context/FolderRules.h"
#include "install/FolderTools.h"
#include "install/InstallationRecord.h"
#include "install/InstallPass.h"
#include "install/Manifest.h"
#include "install/Shortcuts.h"
#include "transaction/Transaction.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "context/SetupContext.h"
#include "install/SystemLocations.h"

namespace install {

namespace {

UninstallValue Text(const std::string& name, const std::wstring& text) { return {name, false, text, 0}; }
UninstallValue Text(const std::string& name, const std::string& text, UINT codePage = CP_ACP) {
  return Text(name, text::WideFromCodePage(text, codePage));
}
UninstallValue Number(const std::string& name, int32_t number) { return {name, true, L"", number}; }

std::wstring PlayerPath() { return setup::PlayerPathIn(setup::InstallDir); }
std::wstring UninstallerPath() { return setup::InstallDir + L"uninstall.exe"; }
// Deployment tools start this one: quoted, since the folder may hold blanks.
std::wstring QuietUninstallCommand() { return L"\"" + UninstallerPath() + L"\" /VERYSILENT"; }

std::string EntryName(const std::string& value) {
  return "HKEY_LOCAL_MACHINE\\" + setup::UninstallKey + setup::ProgName + "\\" + value;
}

// A key that cannot be opened is no failure here; the first write then fails and ends the block.
setup::RegKey OpenUninstallEntry() {
  return setup::RegKey::Create(HKEY_LOCAL_MACHINE, setup::UninstallKey + setup::ProgName, setup::RunKeyAccess());
}

// Texts go as UTF-16: a path or a module's text keeps its letters on a system of any code page.
bool WriteUninstallValue(setup::RegKey& entry, const UninstallValue& value) {
  if (value.isNumber) return entry.WriteInteger(value.name, value.number);
  return entry.WriteWideString(value.name, value.text);
}

// The name of the first value that cannot be written, which ends the writing; nothing when all were.
std::optional<std::string> WriteUninstallValues(setup::RegKey& entry, const std::string& displayName) {
  for (const UninstallValue& value : UninstallValues(displayName)) {
    if (!WriteUninstallValue(entry, value)) return value.name;
    if (value.isNumber)
      setup::Note("Registry value written: " + EntryName(value.name) + " = " + std::to_string(value.number));
    else
      setup::NoteWide(lang::SystemWide("Registry value written: " + EntryName(value.name) + " = ") + value.text);
  }
  return std::nullopt;
}

// A shortcut of an earlier installation goes aside until the run ends: the commit removes it, a roll-back
// puts it back by its name alone, which needs no room on a full disk. False (the run's failure noted)
// when it could not.
bool SetShortcutAside(const std::wstring& link) {
  if (KeepAside(link)) return true;
  NoteRunFailure(L"Failed: " + link + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                 setup::CantWriteFile(link));
  return false;
}

// A menu folder that is the installation folder chosen in the wizard, or lies inside it, holds the user's
// shortcuts beside the product's files: it is no menu folder to clear. Only the shortcuts go, and the
// folder at the end of the run once it is empty: whatever else the user keeps there stays. A folder that
// is a link is not the product's.
bool ClearMenuFolder(const std::wstring& folder) {
  if (folder.empty() || folder.back() != L'\\' || !fs::FolderExists(folder)) return true;
  if (fs::IsSameOrInsideFolder(folder, setup::InstallDir) || fs::IsLink(fs::WithoutTrailingBackslash(folder)))
    return true;
  if (!RunActive()) return ClearShortcutFolder(folder), true;
  if (!RecordEmptied(folder)) return false;
  for (const std::wstring& link : ShortcutFilesIn(folder))
    if (!SetShortcutAside(link)) return false;
  setup::NoteWide(L"Start-menu shortcuts set aside until the run ends: " + folder);
  return true;
}

bool ClearMenuFolders() {
  return ClearMenuFolder(setup::WideUserMenuFolderEng) && ClearMenuFolder(setup::WideUserMenuFolderRus) &&
         ClearMenuFolder(setup::WideMenuFolder);
}

bool CreateFolder(const std::wstring& folder) {
  if (folder.empty() || fs::FolderExists(folder)) return true;
  if (!RecordFolder(folder)) return false;
  if (win::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  NoteRunFailure(L"Failed: " + folder + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                 setup::CantCreateFolder(folder));
  return false;
}

// An unknown (empty) menu folder is left out with its shortcuts: its name alone is relative. A folder
// this run makes is recorded first, so that undoing the run removes it again (the installation folder
// made with the rights of Program Files); false (the run's failure noted) when one cannot be made.
bool CreateFolders() {
  if (!CreateFolder(setup::WideMenuFolder)) return false;
  if (fs::FolderExists(setup::InstallDir)) return true;
  if (!RecordFolder(setup::InstallDir)) return false;
  if (CreateInstallationFolder(setup::InstallDir, setup::ProgramFilesDir)) return true;
  NoteRunFailure(L"Failed: " + setup::InstallDir + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                 setup::CantCreateFolder(setup::InstallDir));
  return false;
}

// One shortcut of the product. `name` is a module text: the file is named in Unicode, so that its letters
// survive on any system. An unknown (empty) folder has no shortcut.
struct Shortcut {
  std::wstring target;
  std::wstring folder;
  std::string name;

  std::wstring Link() const { return folder + lang::ModuleWide(name) + L".lnk"; }
};

std::vector<Shortcut> ProductShortcuts(const std::string& progname, bool wantDesktopShortcut) {
  std::vector<Shortcut> shortcuts{{PlayerPath(), setup::WideMenuFolder, progname}};
  if (wantDesktopShortcut) shortcuts.push_back({PlayerPath(), setup::CommonDesktopDir, progname});
  shortcuts.push_back({UninstallerPath(), setup::WideMenuFolder, lang::LangText("uninstall")});
  std::erase_if(shortcuts, [](const Shortcut& shortcut) { return shortcut.folder.empty(); });
  return shortcuts;
}

// The journal learns the shortcuts with the pass, before its files are written: a record written
// through after them would wait for all of their bytes to reach the disk. A shortcut of the same name
// that is still there (the desktop's) goes aside first; false when it could not.
bool RecordShortcuts(const std::vector<Shortcut>& shortcuts) {
  std::vector<std::wstring> links;
  for (const Shortcut& shortcut : shortcuts) {
    links.push_back(shortcut.Link());
    if (fs::PathExists(links.back()) && !SetShortcutAside(links.back())) return false;
  }
  RecordNewFiles(links);  // when this fails, each shortcut's own record fails and says so
  return true;
}

// A shortcut that cannot be made fails the run (which is undone); the log names the first such, after
// those written before it. False then. Every shortcut is recorded before any is written, and one that
// cannot be recorded is not written, nor any after it; the recorded ones are written all at once.
bool CreateShortcuts(const std::vector<Shortcut>& shortcuts, const std::string& description) {
  const std::wstring shown = lang::ModuleWide(description);
  std::vector<ShellLinkRequest> links;
  for (const Shortcut& shortcut : shortcuts) {
    if (!RecordNewFile(shortcut.Link())) break;
    links.push_back({shortcut.target, shortcut.Link(), L"", 0, shown});
  }
  const std::vector<bool> written = CreateShellLinks(links);
  for (size_t i = 0; i < shortcuts.size(); ++i) {
    const std::wstring link = shortcuts[i].Link();
    if (i >= written.size() || !written[i]) {
      NoteRunFailure(L"Shortcut not written: " + link, setup::CantCreateFile(link));
      return false;
    }
    setup::NoteWide(L"Shortcut written: " + link + L" -> " + shortcuts[i].target);
  }
  return true;
}

// The installation that the pass over `manifest` and the shortcuts made, with the modules and the
// uninstaller that the prepare step (or, after a move, the pass itself) wrote.
InstallationRecord ProductRecord(const std::string& manifest, const std::vector<Shortcut>& shortcuts) {
  const std::wstring& folder = setup::InstallDir;
  InstallationRecord record{folder, {}, ManifestTargets(LanguageFileList, folder), {folder + L"language\\", folder}, {},
                            lang::SystemWide(setup::UninstallKey + setup::ProgName)};
  auto listed = [](const std::vector<std::wstring>& paths, const std::wstring& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  for (const std::wstring& target : ManifestTargets(manifest, folder))
    if (!listed(record.modules, target)) record.files.push_back(target);
  const std::wstring uninstaller = UninstallerPath();
  if (!listed(record.files, uninstaller)) record.files.push_back(uninstaller);
  // In one order whatever the pass's: the same installation has the same record after any run.
  std::sort(record.files.begin(), record.files.end());
  for (const Shortcut& shortcut : shortcuts) record.shortcuts.push_back(shortcut.Link());
  return record;
}

// What the run installed is recorded in the folder before its commit; a record that cannot be written
// fails the run (which is undone), since without it an installation outside the usual folders could not be
// found again or removed.
bool WriteProductRecord(bool announced, const std::string& manifest, const std::vector<Shortcut>& shortcuts) {
  const InstallationRecord record = ProductRecord(manifest, shortcuts);
  const std::wstring path = RecordPathIn(record.folder);
  if (announced && WriteRecord(record)) {
    setup::NoteWide(L"Installation record written: " + path);
    return true;
  }
  NoteRunFailure(L"Failed: " + path + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                 setup::CantWriteFile(path));
  return false;
}

// The value's name when it could not be written; nothing when it was, or when the size is unknown.
std::optional<std::string> WriteEstimatedSize(setup::RegKey& entry) {
  // The installed product's size: the run's kept files and journal go when it ends.
  int64_t size = FolderSizeKiB(setup::InstallDir, RunFileBytesBelow(setup::InstallDir));
  if (size == -1) return std::nullopt;
  const std::string name = "EstimatedSize";
  if (!entry.WriteInteger(name, EstimatedSizeValue(size))) return name;
  setup::Note("Registry value written: " + EntryName(name) + " = " + std::to_string(EstimatedSizeValue(size)));
  return std::nullopt;
}

// The user learns why the product is not fully registered.
// The user learns why the product is not fully registered: in the one box of the run that is undone,
// or in a box of its own when the installation is complete all the same.
void ReportUnwrittenValue(const std::string& name, bool complete) {
  const setup::BuiltInText unwritten = setup::BuiltIn(setup::TextId::FailedToSetData, {.name = name});
  NoteRunFailure(L"Registration stopped at a registry value that could not be written: " + unwritten.english, unwritten);
  if (complete || !RunActive()) setup::ErrorBox(unwritten);
}

// The Uninstall entry, the folders, the main pass, the shortcuts, the installation record and the size,
// in this order: true when the pass ran to its end, installed every item, every shortcut was made and
// the record written. A value that cannot be written ends the block where it happens, its name in
// `unwritten`.
bool RegisterInstallation(std::string& manifest, const std::string& progname, const std::string& description,
                          bool wantDesktopShortcut, std::optional<std::string>& unwritten) {
  setup::RegKey entry = OpenUninstallEntry();
  if ((unwritten = WriteUninstallValues(entry, progname))) return false;
  if (!ClearMenuFolders() || !CreateFolders()) return false;
  const std::vector<Shortcut> shortcuts = ProductShortcuts(progname, wantDesktopShortcut);
  if (!RecordShortcuts(shortcuts)) return false;
  // Likewise the installation record; when this fails, its write below fails and says so.
  const bool recordAnnounced = RecordRecordWrite(setup::InstallDir);
  const std::string items = manifest;  // the pass takes its items from the front
  if (!RunInstallPass(manifest, PassMode::AllOrNothing) || FailedItemCount() > 0 || PassFoundDamage()) return false;
  if (!CreateShortcuts(shortcuts, description) || !WriteProductRecord(recordAnnounced, items, shortcuts))
    return false;
  unwritten = WriteEstimatedSize(entry);
  return true;
}

}  // namespace

std::vector<UninstallValue> UninstallValues(const std::string& displayName) {
  const std::string help = std::string(setup::SiteUrl) + "/" + setup::ProgName + ".htm";
  std::vector<UninstallValue> values{Text("DisplayName", displayName, lang::ModuleCodePage()), Text("UninstallString", UninstallerPath()),
                                     Text("QuietUninstallString", QuietUninstallCommand()),
                                     Text("DisplayIcon", PlayerPath()), Text("DisplayVersion", setup::ProgVersion)};
  if (setup::VersionMajor != -1) values.push_back(Number("VersionMajor", setup::VersionMajor));
  if (setup::VersionMinor != -1) values.push_back(Number("VersionMinor", setup::VersionMinor));
  values.push_back(Text("InstallLocation", fs::WithoutTrailingBackslash(setup::InstallDir)));
  values.push_back(Text("InstallDate", DateStamp()));
  values.push_back(setup::UseRussian ? Text("Publisher", setup::PublisherCyrillic, text::kCyrillicCodePage)
                                     : Text("Publisher", setup::PublisherLatin));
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

bool RegisterProduct(std::string& manifest, bool wantDesktopShortcut) {
  const std::string progname = lang::LangText("progname");
  const std::string description = lang::LangTextBlock("progdescr0", false);
  std::optional<std::string> unwritten;
  const bool complete = RegisterInstallation(manifest, progname, description, wantDesktopShortcut, unwritten);
  // A failed pass, shortcut or record ends the registration here; after a value that could not be
  // written, the product key is still made.
  if (!unwritten && !complete) return false;
  if (unwritten) ReportUnwrittenValue(*unwritten, complete);
  setup::ProductKey();  // made for the product's settings; nothing is written into it here
  return complete;
}

}  // namespace install
