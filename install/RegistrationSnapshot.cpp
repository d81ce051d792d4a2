// The snapshot of the registration: the registry entries it may change. The shortcuts and menu folders
// it changes are kept aside by name during the run instead, so that putting them back needs no room.
#include "install/RegistrationSnapshot.h"

#include "context/SetupContext.h"
#include "install/SystemLocations.h"
#include "transaction/RegistrySnapshot.h"
#include "transaction/Transaction.h"

namespace install {

bool KeepRegistrationState(Run& run) {
  return run.RecordSnapshot(SnapshotKey(setup::UninstallKey + setup::ProgName)) &&
         run.RecordSnapshot(SnapshotValue(setup::CompatibilityKey, setup::PlayerPathIn(setup::InstallDir)));
}

}  // namespace install
