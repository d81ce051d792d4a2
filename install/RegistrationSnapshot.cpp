// The snapshot of the registration: the registry entries it may change. The shortcuts and menu folders
// it changes are kept aside by name during the run instead, so that putting them back needs no room.
#include "install/RegistrationSnapshot.h"

#include "install/RegistrySnapshot.h"
#include "install/Transaction.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace install {

bool KeepRegistrationState() {
  return RecordSnapshot(SnapshotKey(setup::UninstallKey + setup::ProgName)) &&
         RecordSnapshot(SnapshotValue(setup::CompatibilityKey, setup::PlayerPathIn(setup::InstallDir)));
}

}  // namespace install
