// The folders that the product's setup and uninstaller never remove or take for an installation, as
// this machine names them.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "context/FolderRules.h"

namespace install {

// The known folder's path, without a final "\"; empty when Windows cannot tell it (a known folder this
// Windows lacks, or no shell).
std::wstring KnownFolderPath(REFKNOWNFOLDERID id);

// Windows and its system folders, the program files folders, every profile and the folder of the
// profiles, and every known folder of the current user and the shared ones, with the same folders in
// each other profile. Never fails: a folder Windows cannot tell is left out.
ProtectedFolders NeverRemovedFolders();

}  // namespace install
