// The decisions of the uninstaller, as pure functions: its mode, what belongs to its folder, what may go.
#pragma once

#include <string>
#include <vector>

namespace uninstall {

// How the uninstaller was started.
enum class UninstallMode {
  Ask,     // no arguments (the Uninstall entry, the Start menu), or arguments it does not know
  Silent,  // the single argument "silentcurdir": the installation's files only, without asking
};

// The mode for the process's whole command line; `ownPath` is the program's own path, which an
// unquoted command line may hold with its blanks. Never fails.
UninstallMode ModeOf(const std::string& commandLine, const std::string& ownPath);

// Every file the setup installs into `folder` (ending with "\"): both manifests, the service's
// executable, the language modules and the code table. Never fails.
std::vector<std::string> InstalledFiles(const std::string& folder);

// True when `path` lies inside `folder` (any depth), ASCII letters folded as the setup folds folders.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// True when a shortcut's target is one of the product's programs in `folder` (ending with "\"): the
// player `progName` + ".exe" or the uninstaller, ASCII letters folded. Any other file inside the folder,
// a document of the user's for one, is not the product's shortcut.
bool IsProductShortcutTarget(const std::string& target, const std::string& folder, const std::string& progName);

// True when an "UninstallString" value names the uninstaller at `ownPath` (one enclosing pair of
// quotation marks and surrounding blanks aside, ASCII letters folded).
bool NamesUninstaller(const std::string& uninstallString, const std::string& ownPath);

// Folders never removed: the given ones, everything above them, and every folder directly inside a
// profiles root (a user's profile).
struct ProtectedFolders {
  std::vector<std::string> folders;       // program files, the profiles, the shared application data
  std::vector<std::string> trees;         // the same, and no installation lies inside them: Windows and its
                                          // system folders, every profile's known folders (Documents, ...)
  std::vector<std::string> profileRoots;  // the folders that hold the users' profiles
};

// True when `folder` may be removed: a full path (drive or network share) below the drive or share
// itself that is none of the protected folders, no folder above one of them and no profile.
bool MayRemoveFolder(const std::string& folder, const ProtectedFolders& kept);

// True when `folder` (a full path) may hold an installation of the product: it names the product
// ("sylv", ASCII letters folded), MayRemoveFolder allows it, and it lies inside none of the trees.
bool MayHoldInstallation(const std::string& folder, const ProtectedFolders& kept);

// True when `path` is `folder` or lies inside it (ASCII letters folded; final "\" of either aside).
bool IsSameOrInsideFolder(const std::string& path, const std::string& folder);

// True when a Shell Folders value may take the product's Start-menu folders or shortcuts: a full,
// plainly written path that is not a drive root, neither `installDir` nor inside it, and either the known
// folder the value stands for (`knownFolder`, as the shell names it; may be empty) or a folder that
// MayRemoveFolder allows. Anything else counts as no folder at all.
bool IsSoundShellFolder(const std::string& value, const std::string& knownFolder, const std::string& installDir,
                        const ProtectedFolders& kept);

}  // namespace uninstall
