// Whether an installation record found on the machine is the product's, as a pure function: only such a
// record tells the setup and the uninstaller what an installation holds.
#pragma once

#include <string>
#include <vector>

#include "install/InstallationRecord.h"

namespace install {

// The product's own places outside the installation folder, as this machine names them.
struct RecordPlaces {
  std::vector<std::wstring> shortcutFolders;  // where the product's shortcuts lie, each ending with "\"
  std::wstring entry;                         // the product's Uninstall entry key
};

// True when the record found in `folder` (ending with "\") is the product's: it names `folder` as its own
// (letter case aside, as fs::IsSamePath compares); every file, module and folder it lists is `folder` itself (a folder) or lies
// inside it, each name on the way plainly written (no ".", "..", empty name, wildcard, stream, device or
// name Windows would shorten); every shortcut is a plainly named ".lnk" directly in one of the places'
// shortcut folders; its entry is none or the product's. A record that lists anything else is not the
// product's, and nothing is removed through it. Never fails.
bool IsProductsRecord(const InstallationRecord& record, const std::wstring& folder, const RecordPlaces& places);

}  // namespace install
