// The uninstaller's removal steps over the files, the shortcuts and the registry of one installation folder.
#pragma once

#include <string>
#include <vector>

#include "install/FolderRules.h"

namespace uninstall {

// Deletes every file the setup installs into `folder` (ending with "\") but the running program `self`;
// gives the paths that are still there afterwards.
std::vector<std::string> RemoveInstalledFiles(const std::string& folder, const std::string& self);

// Has Windows delete each of `files` (held open by another program) when it next starts, then the
// language folder and `folder` (ending with "\") when they will be empty by then, unless a rule or a link
// keeps them; gives the files Windows would not take.
std::vector<std::string> RemoveAtRestart(const std::vector<std::string>& files, const std::string& folder,
                                         const install::ProtectedFolders& kept);

// Deletes the product's settings, its key under HKEY_CURRENT_USER with everything in it; gives the key's
// name when it is still there.
std::vector<std::string> RemoveSettings();

// Removes `folder` when it is empty and MayRemoveFolder allows it; false when it stays.
bool RemoveFolderWhenEmpty(const std::string& folder, const install::ProtectedFolders& kept);

// Deletes the product's shortcuts in `linkFolder` (ending with "\"; its names may lie outside the system's
// code page): those whose target is the player or the uninstaller in `folder`. Then `linkFolder` itself
// when that left it empty, MayRemoveFolder allows it and it is no link; gives the shortcuts that could not
// be deleted.
std::vector<std::wstring> RemoveShortcutsInto(const std::wstring& linkFolder, const std::string& folder,
                                              const install::ProtectedFolders& kept);

// Deletes the Uninstall entry when its "UninstallString" names `self`, and the player's compatibility
// entry for `folder`; gives the registry entries that could not be deleted.
std::vector<std::string> RemoveRegistration(const std::string& folder, const std::string& self);

}  // namespace uninstall
