// The decisions of the uninstaller, as pure functions: its mode and what belongs to its folder.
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
UninstallMode ModeOf(const std::wstring& commandLine, const std::wstring& ownPath);

// Every file the setup installs into `folder` (ending with "\"): both manifests, the service's
// executable, the language modules and the code table. Never fails.
std::vector<std::wstring> InstalledFiles(const std::wstring& folder);

// True when a shortcut's target is one of the product's programs in `folder` (ending with "\"): the
// player `progName` + ".exe" or the uninstaller, letter case aside (fs::IsSamePath). Any other file inside the folder,
// a document of the user's for one, is not the product's shortcut.
bool IsProductShortcutTarget(const std::wstring& target, const std::wstring& folder, const std::wstring& progName);

// True when an "UninstallString" value names the uninstaller at `ownPath` (one enclosing pair of
// quotation marks and surrounding blanks aside, letter case aside as fs::IsSamePath compares).
bool NamesUninstaller(const std::wstring& uninstallString, const std::wstring& ownPath);

}  // namespace uninstall
