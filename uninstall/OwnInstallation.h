// Whether the uninstaller's own folder is an installation of the product, the only thing it removes.
#pragma once

#include <string>

#include "install/FolderRules.h"

namespace uninstall {

// True when `folder` (a full path ending with "\") may hold an installation (MayHoldInstallation) and
// holds the player or the product's code table ("language\!codes.lng", which a setup writes before its
// wizard), or is the folder that the product's Uninstall entry names (either registry view).
// A copy of the uninstaller anywhere else removes nothing. Never fails; a registry that cannot be read
// names no folder.
bool IsProductInstallation(const std::string& folder, const install::ProtectedFolders& kept);

}  // namespace uninstall
