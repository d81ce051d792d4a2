// Shell link files: creating a shortcut and removing the player's Startup shortcut.
#pragma once

#include <string>
#include <vector>

namespace install {

class Run;

// Writes a shortcut at `linkPath` to `target` (working folder the target's, shown normally, icon
// `iconIndex` of the target); false without a message when COM or any step of the link fails. The
// link's paths, arguments and description are Unicode.
bool CreateShellLink(const std::wstring& target, const std::wstring& linkPath, const std::wstring& arguments,
                     int iconIndex, const std::wstring& description);

// One shortcut to write, as CreateShellLink takes it.
struct ShellLinkRequest {
  std::wstring target;
  std::wstring linkPath;
  std::wstring arguments;
  int iconIndex = 0;
  std::wstring description;
};

// Writes the shortcuts all at once, each on a thread of its own with COM of its own (the shell's save of
// a link may wait for a helper program: under Wine, its menu builder); whether each was written, in the
// order of `links`, as CreateShellLink tells it. A link whose thread cannot start is written on the
// calling thread, whose COM must then be entered.
std::vector<bool> CreateShellLinks(const std::vector<ShellLinkRequest>& links);

// The target path a shortcut file stores; empty when it cannot be read or has no path.
std::wstring ShellLinkTarget(const std::wstring& linkPath);

// Deletes ProgName + ".lnk" in the Startup folder `startup` (ending with "\"; empty when unknown) when it
// exists (while `run` is active it is kept aside until the run ends); a delete that fails is passed over.
void RemoveStartupShortcut(Run& run, const std::wstring& startup);

}  // namespace install
