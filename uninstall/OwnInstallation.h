// Whether the uninstaller's own folder is an installation of the product, the only thing it removes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "context/FolderRules.h"

namespace uninstall {

// What the uninstaller removes of the installation in its folder; paths in UTF-16.
struct Removable {
  bool recorded = false;                // by its record: the shortcuts and the entry only as it lists them
  std::vector<std::wstring> files;      // every installed file, the modules among them
  std::vector<std::wstring> folders;    // innermost first, the installation folder last; each once it is empty
  std::vector<std::wstring> shortcuts;  // when recorded: the shortcuts it lists
  bool entry = true;                    // whether the Uninstall and the compatibility entries go
};

// True when `folder` (a full path ending with "\") may hold an installation (MayHoldInstallation) and
// holds the player or the product's code table ("language\!codes.lng", which a setup writes before its
// wizard), or is the folder that the product's Uninstall entry names (either registry view).
// A copy of the uninstaller anywhere else removes nothing. Never fails; a registry that cannot be read
// names no folder.
bool IsProductInstallation(const std::wstring& folder, const install::ProtectedFolders& kept);

// The installation in `folder` (a full path ending with "\"): with the product's record (ProductsRecordIn),
// what the record lists; for one made before the record existed (IsProductInstallation), every file a
// setup installs there, the language folder and the folder; nothing when `folder` holds no installation of
// the product.
std::optional<Removable> FindOwnInstallation(const std::wstring& folder, const install::ProtectedFolders& kept);

}  // namespace uninstall
