// The system folders, the Uninstall key and the previous installation's folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "context/FolderRules.h"
#include "install/InstallationRecord.h"
#include "install/RecordRules.h"

namespace setup {

// The native program files folder, ending with "\" (empty when Windows names none); the setup installs
// only when it is a drive path (IsDrivePath).
extern std::wstring ProgramFilesDir;
extern std::wstring CommonDesktopDir;
extern std::wstring StartupDir;
// The product's Start-menu folders; empty when the Start-menu folder they lie in is not known. The
// Cyrillic caption stays Cyrillic on a system of any code page.
extern std::wstring WideMenuFolder;
extern std::wstring WideUserMenuFolderEng;
extern std::wstring WideUserMenuFolderRus;
// Every Start-menu folder a setup of the product may have made: all-users and the user's own, each under
// both built-in captions; a programs folder that is not known adds none.
extern std::vector<std::wstring> ProductMenuFolders;

// Reads the folders and the previous installation into the values above and InstallDir; false only
// when the user's folders cannot be read (the user has been told).
bool FindSystemLocations();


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
