// The snapshot of the registration: a checklist of the entries, folders and shortcuts it may change.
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

// A shortcut `name` in `folder`; an unknown (empty) folder has none.
bool KeepShortcut(const std::wstring& folder, const std::wstring& name) {
  return folder.empty() || RecordSnapshot(SnapshotFile(folder + name + L".lnk"));
}

}  // namespace

bool KeepRegistrationState(const std::string& progname) {
  return RecordSnapshot(SnapshotKey(setup::UninstallKey + setup::ProgName)) &&
         RecordSnapshot(SnapshotValue(setup::CompatibilityKey, setup::PlayerPathIn(setup::InstallDir))) &&
         KeepFolder(setup::WideUserMenuFolderEng) && KeepFolder(setup::WideUserMenuFolderRus) &&
         KeepFolder(setup::WideMenuFolder) && KeepShortcut(setup::CommonDesktopDir, lang::ModuleWide(progname)) &&
         // the player's Startup shortcut, which the finish step removes: undoing the run brings it back
         KeepShortcut(setup::StartupDir, lang::SystemWide(setup::ProgName));
}

}  // namespace install
