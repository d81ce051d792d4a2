// Registration of the product: the Uninstall entry, the Start-menu folders, the main pass, the shortcuts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace install {

// One value of the Uninstall entry: a REG_SZ text, or a REG_DWORD number when `isNumber`.
struct UninstallValue {
  std::string name;
  bool isNumber;
  std::wstring text;  // decoded from the code page it was written in (a module's, the built-in Cyrillic one)
  int32_t number;
};

// The Uninstall entry's values from "DisplayName" to "URLUpdateInfo", in the order of writing;
// "VersionMajor" and "VersionMinor" are left out while they are -1. Never fails.
std::vector<UninstallValue> UninstallValues(const std::string& displayName);

// The "EstimatedSize" number for a folder size in KiB: clamped to what a DWORD holds; never fails.
int32_t EstimatedSizeValue(int64_t sizeKiB);

// Writes the Uninstall entry, clears the product's Start-menu folders, runs the main installation
// pass over `manifest` (taken from its front; ended by the first failed item), makes the shortcuts and
// writes the installation record (the files of the pass and the modules, the language folder and the
// folder, the shortcuts, the entry); false when the pass did not run to its end or an item of it failed
// (then no shortcut is made), or a shortcut or the record could not be made. A registry value that
// cannot be written ends the work (it is shown, or during the run's transaction kept as the run's
// failure). Whatever it makes during the run's transaction is recorded first, and the shortcuts it
// removes or replaces are kept aside until the run ends.
bool RegisterProduct(std::string& manifest, bool wantDesktopShortcut);

}  // namespace install
