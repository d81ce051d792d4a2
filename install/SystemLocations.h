// The system folders, the Uninstall key and the previous installation's folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "context/FolderRules.h"
#include "install/InstallationRecord.h"
#include "install/RecordRules.h"

namespace setup {

// The system's folders that a run installs into and removes from, each ending with "\" and empty when
// Windows names none (or names one where the product's folders and shortcuts do not belong).
struct SystemLocations {
  // The native program files folder; the setup installs only when it is a drive path (IsDrivePath).
  std::wstring programFiles;
  std::wstring commonDesktop;
  std::wstring startup;
  // The product's Start-menu folders; empty when the Start-menu folder they lie in is not known. The
  // Cyrillic caption stays Cyrillic on a system of any code page.
  std::wstring menuFolder;
  std::wstring userMenuFolderEng;
  std::wstring userMenuFolderRus;
  // Every Start-menu folder a setup of the product may have made: all-users and the user's own, each under
  // both built-in captions; a programs folder that is not known adds none.
  std::vector<std::wstring> productMenuFolders;
};

// The Uninstall key as a 32-bit program on 64-bit Windows sees it, below "WOW6432Node"; never fails.
std::string Wow6432UninstallKey();

// Reads the folders into `found` and the previous installation into InstallDir; false only when the
// user's folders cannot be read (the user has been told), with `found` holding what was read before.
bool FindSystemLocations(SystemLocations& found);


// The folder of an "UninstallString" value: up to and including the last "\" before its final
// character; of a value that opens with a double quote, only the text up to the closing quote
// counts (arguments may follow). Empty when there is no such "\" or no closing quote.
std::wstring UninstallStringFolder(const std::wstring& value);

// The product's places outside an installation folder as the Shell Folders values name them now: its menu
// folders under both Start-menu folders with both built-in captions, the shared desktop, and the key of its
// Uninstall entry. Shows nothing; a value that cannot be read adds no place.
install::RecordPlaces RecordPlacesNow();

// The installation record in `folder` (a full path ending with "") when it is the product's
// (IsProductsRecord, against RecordPlacesNow) and the folder may hold an installation that keeps one
// (MayHoldRecordedInstallation); nothing otherwise. A record that is there but does not count is noted in
// the log.
std::optional<install::InstallationRecord> ProductsRecordIn(const std::wstring& folder,
                                                            const install::ProtectedFolders& kept);

// True when the first ":\" of the path stands at its second character (a drive path).
bool IsDrivePath(const std::wstring& path);

}  // namespace setup
