// The uninstaller's folder checked against the folder rules, the player's file and the Uninstall entry.
#include "uninstall/OwnInstallation.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "lang/WideTexts.h"

#include "context/Registry.h"
#include "context/SetupContext.h"
#include "install/SystemLocations.h"
#include "runtime/FileSystem.h"
#include "uninstall/RemovalRules.h"
#include "wizard/FolderChoice.h"

namespace uninstall {

namespace {

// The folder of the entry's "UninstallString" under `uninstallKey`; empty when there is none.
// Only read, in the native view: 32-bit Windows ignores the view bit.
std::wstring EntryFolder(const std::string& uninstallKey) {
  const setup::RegKey entry =
      setup::RegKey::Open(HKEY_LOCAL_MACHINE, uninstallKey + setup::ProgName, KEY_READ | KEY_WOW64_64KEY);
  if (!entry.IsOpen()) return L"";
  const std::optional<std::wstring> named = entry.ReadWideString("UninstallString");
  return named ? setup::UninstallStringFolder(*named) : L"";  // not a text: names no folder
}

bool IsTheEntrysFolder(const std::wstring& folder) {
  for (const std::string& key : {setup::UninstallKey, setup::Wow6432UninstallKey()}) {
    std::wstring named = EntryFolder(key);
    if (!named.empty() && fs::MakeFullFolderPath(named) && !setup::IsOtherFolder(named, folder)) return true;
  }
  return false;
}

bool HoldsFile(const std::wstring& path) { return fs::PathExists(path) && !fs::FolderExists(path); }

// The player, or the code table that the setup writes first of all before its wizard: a folder that a
// setup prepared and then left for another one holds only the modules and the uninstaller.
bool HoldsTheProductsFiles(const std::wstring& folder) {
  return HoldsFile(setup::PlayerPathIn(folder)) || HoldsFile(folder + L"language\\!codes.lng");
}

// Innermost first: a folder can go only once what it holds has gone.
std::vector<std::wstring> InnermostFirst(std::vector<std::wstring> folders) {
  std::stable_sort(folders.begin(), folders.end(),
                   [](const std::wstring& a, const std::wstring& b) { return a.size() > b.size(); });
  return folders;
}

Removable Recorded(install::InstallationRecord record) {
  Removable removable;
  removable.recorded = true;
  removable.files = std::move(record.files);
  removable.files.insert(removable.files.end(), record.modules.begin(), record.modules.end());
  removable.folders = InnermostFirst(std::move(record.folders));
  removable.shortcuts = std::move(record.shortcuts);
  removable.entry = !record.entry.empty();
  return removable;
}

Removable Unrecorded(const std::wstring& folder) {
  Removable removable;
  removable.files = InstalledFiles(folder);
  removable.folders = {folder + L"language\\", folder};
  return removable;
}

}  // namespace

std::optional<Removable> FindOwnInstallation(const std::wstring& folder, const install::ProtectedFolders& kept) {
  if (std::optional<install::InstallationRecord> record = setup::ProductsRecordIn(folder, kept))
    return Recorded(std::move(*record));
  if (IsProductInstallation(folder, kept)) return Unrecorded(folder);
  return std::nullopt;
}

bool IsProductInstallation(const std::wstring& folder, const install::ProtectedFolders& kept) {
  return install::MayHoldInstallation(folder, kept) && (HoldsTheProductsFiles(folder) || IsTheEntrysFolder(folder));
}

}  // namespace uninstall
