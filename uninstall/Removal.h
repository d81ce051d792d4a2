// The uninstaller's removal steps over the files, the shortcuts and the registry of one installation folder.
#pragma once

#include <string>
#include <vector>

#include "context/FolderRules.h"

namespace uninstall {

// Deletes each of `files` (paths inside `folder`, ending with "\") but the running program `self` and a
// file that is a link or lies behind one below `folder`; gives the paths that are still there afterwards.
std::vector<std::wstring> RemoveInstalledFiles(const std::vector<std::wstring>& files, const std::wstring& folder,
                                               const std::wstring& self);

// Has Windows delete each of `files` (held open by another program) when it next starts, then each of
// `folders` (innermost first) when it will be empty by then, unless a rule or a link keeps it; gives the
// files Windows would not take.
std::vector<std::wstring> RemoveAtRestart(const std::vector<std::wstring>& files, const std::vector<std::wstring>& folders,
                                          const install::ProtectedFolders& kept);

// Deletes the product's settings, its key under HKEY_CURRENT_USER with everything in it; gives the key's
// name when it is still there.
std::vector<std::wstring> RemoveSettings();

// Removes `folder` when it is empty and MayRemoveFolder allows it; false when it stays.
bool RemoveFolderWhenEmpty(const std::wstring& folder, const install::ProtectedFolders& kept);

// Deletes the product's shortcuts in `linkFolder` (ending with "\"): those whose target is the player or the uninstaller in `folder`. Then `linkFolder` itself
// when that left it empty, MayRemoveFolder allows it and it is no link; gives the shortcuts that could not
// be deleted.
std::vector<std::wstring> RemoveShortcutsInto(const std::wstring& linkFolder, const std::wstring& folder,
                                              const install::ProtectedFolders& kept);

// Deletes each of `links` that is the product's shortcut (its target the player or the uninstaller in
// `folder`), then the folder it lies in when that left it empty, MayRemoveFolder allows it and it is no
// link; gives the shortcuts that could not be deleted. Any other file of those names stays.
std::vector<std::wstring> RemoveListedShortcuts(const std::vector<std::wstring>& links, const std::wstring& folder,
                                                const install::ProtectedFolders& kept);

// Deletes the Uninstall entry when its "UninstallString" names `self`, and the player's compatibility
// entry for `folder`; gives the registry entries that could not be deleted.
std::vector<std::wstring> RemoveRegistration(const std::wstring& folder, const std::wstring& self);

}  // namespace uninstall
