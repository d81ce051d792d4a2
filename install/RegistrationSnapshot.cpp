// The snapshot of the registration: a checklist of the entries, folders and the shortcut it may change.
#include "install/RegistrationSnapshot.h"

#include "install/FolderSnapshot.h"
#include "install/RegistrySnapshot.h"
#include "install/Transaction.h"
#include "lang/WideTexts.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace install {

namespace {

// An unknown folder (empty) is never touched by the registration, so nothing of it is recorded.
bool KeepFolder(const std::wstring& folder) { return folder.empty() || RecordSnapshot(SnapshotTree(folder)); }

bool KeepDesktopShortcut(const std::string& progname) {
  if (setup::CommonDesktopDir.empty()) return true;
  return RecordSnapshot(SnapshotFile(lang::SystemWide(setup::CommonDesktopDir) + lang::ModuleWide(progname) + L".lnk"));
}

}  // namespace

bool KeepRegistrationState(const std::string& progname) {
  return RecordSnapshot(SnapshotKey(setup::UninstallKey + setup::ProgName)) &&
         RecordSnapshot(SnapshotValue(setup::CompatibilityKey, setup::InstallDir + setup::ProgName + ".exe")) &&
         KeepFolder(setup::WideUserMenuFolderEng) && KeepFolder(setup::WideUserMenuFolderRus) &&
         KeepFolder(setup::WideMenuFolder) && KeepDesktopShortcut(progname);
}

}  // namespace install
