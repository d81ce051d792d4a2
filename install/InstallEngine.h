// The installation engine's public header: manifests, payload, version checks, the pass, registration,
// the product's shortcuts and record.
#pragma once

#include "install/FolderRights.h"
#include "install/FolderTools.h"
#include "install/InstallPass.h"
#include "install/Manifest.h"
#include "install/Payload.h"
#include "install/ProductRecord.h"
#include "install/ProductShortcuts.h"
#include "install/Registration.h"
#include "install/RegistrationSnapshot.h"
#include "install/SettingsCarryOver.h"
#include "install/Shortcuts.h"
#include "install/VersionCheck.h"
#include "transaction/Transaction.h"
