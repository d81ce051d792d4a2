// Which folders the product may hold an installation in, take shortcuts into, or remove, as pure
// functions shared by the setup and the uninstaller.
#pragma once

#include <string>
#include <vector>

namespace install {

// Folders never removed: the given ones, everything above them, and every folder directly inside a
// profiles root (a user's profile).
struct ProtectedFolders {
  std::vector<std::wstring> folders;       // program files, the profiles, the shared application data
  std::vector<std::wstring> trees;         // the same, and no installation lies inside them: Windows and its
                                          // system folders, every profile's known folders (Documents, ...)
  std::vector<std::wstring> profileRoots;  // the folders that hold the users' profiles
  std::vector<std::wstring> systemTrees;   // of the trees, Windows and its system folders: no installation lies
                                          // inside them, whatever its folder holds
};

// True when `folder` may be removed: a full path (drive or network share) below the drive or share
// itself that is none of the protected folders, no folder above one of them and no profile.
bool MayRemoveFolder(const std::wstring& folder, const ProtectedFolders& kept);

// True when `folder` (a full path) may hold an installation of the product: it names the product
// ("sylv", ASCII letters folded), MayRemoveFolder allows it, and it lies inside none of the trees.
bool MayHoldInstallation(const std::wstring& folder, const ProtectedFolders& kept);

// True when `folder` (a full path) may hold an installation that keeps the product's record of what it
// installed: it names the product, MayRemoveFolder allows it (no drive root, no never-removed folder nor
// one above it), and it lies inside none of the system trees. A folder inside Documents or another
// known folder may; the record tells what is the product's there.
bool MayHoldRecordedInstallation(const std::wstring& folder, const ProtectedFolders& kept);

// True when a Shell Folders value may take the product's Start-menu folders or shortcuts: a full,
// plainly written path that is not a drive root, neither `installDir` nor inside it, and either the known
// folder the value stands for (`knownFolder`, as the shell names it; may be empty) or a folder that
// MayRemoveFolder allows. Anything else counts as no folder at all.
bool IsSoundShellFolder(const std::wstring& value, const std::wstring& knownFolder, const std::wstring& installDir,
                        const ProtectedFolders& kept);

}  // namespace install
