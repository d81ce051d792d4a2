// Removal of one installation: files through kernel32, shortcuts through the shell link object, entries through
// registry keys of its own.
#include "uninstall/Removal.h"

#include <initializer_list>

#include "context/FolderRules.h"
#include "context/SetupContext.h"
#include "install/FolderTools.h"
#include "install/Shortcuts.h"
#include "install/SystemLocations.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "uninstall/RemovalRules.h"
#include "uninstall/Restart.h"

namespace uninstall {

namespace {

// A read-only file is deleted as well: the setup made it, and nothing of the user's is lost with it.
// True when the file is gone (or was never there).
bool DeleteMadeFile(const std::wstring& path) {
  if (!fs::PathExists(path)) return true;
  bool gone = fs::DeleteFileForGood(path);
  setup::NoteWide((gone ? L"Removed: " : L"Not removed: ") + path);
  return gone;
}

std::string MachineKeyName(const std::string& path) { return "HKEY_LOCAL_MACHINE\\" + path; }

// The "UninstallString" of the product's Uninstall entry; empty when there is none or it is no text.
std::wstring RegisteredUninstaller(const std::string& entry) {
  const setup::RegKey key = setup::RegKey::Open(HKEY_LOCAL_MACHINE, entry, setup::RunKeyAccess());
  return key.ReadWideString("UninstallString").value_or(L"");  // not a text: it names no uninstaller
}

// The Uninstall entry goes only when it names this uninstaller: after a move it belongs to the new folder.
void RemoveUninstallEntry(const std::wstring& self, std::vector<std::wstring>& kept) {
  const std::string entry = setup::UninstallKey + setup::ProgName;
  if (!NamesUninstaller(RegisteredUninstaller(entry), self)) return;
  const REGSAM access = setup::RunKeyAccess();
  if (!setup::DeleteKeyTree(HKEY_LOCAL_MACHINE, entry, access) && setup::KeyExists(HKEY_LOCAL_MACHINE, entry, access))
    kept.push_back(lang::SystemWide(MachineKeyName(entry)));
  else
    setup::Note("Registry key removed: " + MachineKeyName(entry));
}

void RemoveCompatibilityEntry(const std::wstring& folder, std::vector<std::wstring>& kept) {
  const std::wstring player = setup::PlayerPathIn(folder);
  const std::wstring name = lang::SystemWide(MachineKeyName(std::string(setup::CompatibilityKey) + "\\")) + player;
  setup::RegKey compatibility = setup::RegKey::Open(HKEY_LOCAL_MACHINE, setup::CompatibilityKey, setup::RunKeyAccess());
  if (!compatibility.ValueExists(player)) return;
  if (compatibility.DeleteValue(player))
    setup::NoteWide(L"Registry value removed: " + name);
  else
    kept.push_back(name);
}

}  // namespace

namespace {

// A link where the setup made a file or a folder is not the product's: neither it nor what it leads to is
// deleted. Every level between `folder` and the file counts.
bool LiesBehindALink(const std::wstring& file, const std::wstring& folder) {
  for (size_t end = file.size(); end != std::wstring::npos && end > folder.size(); end = file.rfind(L'\\', end - 1))
    if (fs::IsLink(file.substr(0, end))) return true;
  return false;
}

// A folder the rules let go that is no link.
bool MayRemoveFolderNow(const std::wstring& folder, const install::ProtectedFolders& kept) {
  return install::MayRemoveFolder(folder, kept) &&
         !fs::IsLink(fs::WithoutTrailingBackslash(folder));
}

}  // namespace

std::vector<std::wstring> RemoveInstalledFiles(const std::vector<std::wstring>& files, const std::wstring& folder,
                                               const std::wstring& self) {
  std::vector<std::wstring> kept;
  for (const std::wstring& file : files)
    if (!fs::IsSamePath(file, self) && !LiesBehindALink(file, folder) && !DeleteMadeFile(file))
      kept.push_back(file);
  return kept;
}

std::vector<std::wstring> RemoveAtRestart(const std::vector<std::wstring>& files, const std::vector<std::wstring>& folders,
                                          const install::ProtectedFolders& kept) {
  std::vector<std::wstring> refused;
  for (const std::wstring& file : files)
    if (!DeleteAtRestart(file)) refused.push_back(file);
  if (refused.size() == files.size()) return refused;
  // Windows takes the pending deletions in order, and removes a folder only when it is empty then.
  for (const std::wstring& holder : folders)
    if (MayRemoveFolderNow(holder, kept) && fs::FolderExists(holder))
      DeleteAtRestart(fs::WithoutTrailingBackslash(holder));
  return refused;
}

std::vector<std::wstring> RemoveSettings() {
  const std::string key = setup::CompanyKey + setup::ProgName;
  const REGSAM access = setup::RunKeyAccess();
  if (setup::DeleteKeyTree(HKEY_CURRENT_USER, key, access) || !setup::KeyExists(HKEY_CURRENT_USER, key, access))
    return {};
  return {lang::SystemWide("HKEY_CURRENT_USER\\" + key)};
}

bool RemoveFolderWhenEmpty(const std::wstring& folder, const install::ProtectedFolders& kept) {
  // A folder that is a link is not the product's, whatever it leads to.
  if (!MayRemoveFolderNow(folder, kept)) return false;
  // RemoveDirectoryW removes only an empty folder: whatever the user put there keeps it.
  return win::RemoveDirectoryW(fs::WithoutTrailingBackslash(folder).c_str()) != FALSE;
}

std::vector<std::wstring> RemoveListedShortcuts(const std::vector<std::wstring>& links, const std::wstring& folder,
                                                const install::ProtectedFolders& kept) {
  std::vector<std::wstring> stayed;
  for (const std::wstring& link : links) {
    if (!fs::PathExists(link) || fs::IsLink(link) ||
        !IsProductShortcutTarget(install::ShellLinkTarget(link), folder, lang::SystemWide(setup::ProgName)))
      continue;
    if (DeleteMadeFile(link))
      RemoveFolderWhenEmpty(link.substr(0, link.rfind(L'\\') + 1), kept);
    else
      stayed.push_back(link);
  }
  return stayed;
}

std::vector<std::wstring> RemoveShortcutsInto(const std::wstring& linkFolder, const std::wstring& folder,
                                              const install::ProtectedFolders& kept) {
  std::vector<std::wstring> stayed;
  if (linkFolder.empty() || linkFolder.back() != L'\\' || !fs::FolderExists(linkFolder)) return stayed;
  bool removedAny = false;
  for (const std::wstring& link : install::ShortcutFilesIn(linkFolder)) {
    if (!IsProductShortcutTarget(install::ShellLinkTarget(link), folder, lang::SystemWide(setup::ProgName))) continue;
    if (DeleteMadeFile(link))
      removedAny = true;
    else
      stayed.push_back(link);
  }
  if (removedAny) RemoveFolderWhenEmpty(linkFolder, kept);
  return stayed;
}

std::vector<std::wstring> RemoveRegistration(const std::wstring& folder, const std::wstring& self) {
  std::vector<std::wstring> kept;
  RemoveUninstallEntry(self, kept);
  RemoveCompatibilityEntry(folder, kept);
  return kept;
}

}  // namespace uninstall
