// Registration of the product: the values of its Uninstall entry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "context/Registry.h"

namespace install {

class Run;

// One value of the Uninstall entry: a REG_SZ text, or a REG_DWORD number when `isNumber`.
struct UninstallValue {
  std::string name;
  bool isNumber;
  std::wstring text;  // decoded from the code page it was written in (a module's, the built-in Cyrillic one)
  int32_t number;
};

// The first two components of a version text ("2.8.7d.202" gives 2 and 8); -1 for a component that is
// missing, not all digits or beyond a DWORD's signed range. Never fails.
struct VersionNumbers {
  int32_t major = -1;
  int32_t minor = -1;
};
VersionNumbers LeadingVersionNumbers(std::string_view version);

// The Uninstall entry's values from "DisplayName" to "URLUpdateInfo", in the order of writing;
// "VersionMajor" and "VersionMinor" (the product version's leading numbers) are left out while they are -1.
// Never fails.
std::vector<UninstallValue> UninstallValues(const std::string& displayName);

// The "EstimatedSize" number for a folder size in KiB: clamped to what a DWORD holds; never fails.
int32_t EstimatedSizeValue(int64_t sizeKiB);

// The product's Uninstall entry under HKEY_LOCAL_MACHINE, created when missing; a key that is not open when
// it cannot be (no failure here: the first value written into it then fails).
setup::RegKey OpenUninstallEntry();
// Writes the Uninstall entry's values (UninstallValues of `displayName`) into `entry`; false when a value
// cannot be written, which ends the writing: the failure is noted as `run`'s while it is active, and
// shown in a box when it is not.
bool RegisterProduct(Run& run, setup::RegKey& entry, const std::string& displayName);
// Writes the entry's "EstimatedSize" into `entry` for the installation folder as it is now (without the
// own files of `run`); a size that cannot be measured is left out. A value that cannot be written is
// noted as the run's failure and shown in a box of its own, the installation complete all the same.
void RegisterEstimatedSize(Run& run, setup::RegKey& entry);

}  // namespace install
