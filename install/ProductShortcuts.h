// The product's shortcuts: the Start-menu folders cleared of an earlier installation's, the menu folder,
// and the player's and the uninstaller's shortcuts recorded with the main pass and written after it.
#pragma once

#include <string>
#include <vector>

#include "install/SystemLocations.h"

namespace install {

class Run;

// One shortcut of the product. `name` is a module text: the file is named in Unicode, so that its letters
// survive on any system.
struct ProductShortcut {
  std::wstring target;
  std::wstring folder;
  std::string name;

  // The shortcut's file: the folder, the name, ".lnk".
  std::wstring Link() const;
};

// The player's shortcut in the menu folder of `locations` (and on their common desktop when
// `wantDesktopShortcut`), then the uninstaller's in the menu folder, named by the module (`progname`); a
// folder that is unknown (empty) has none, since its name alone is relative. Never fails.
std::vector<ProductShortcut> ProductShortcuts(const setup::SystemLocations& locations, const std::string& progname,
                                              bool wantDesktopShortcut);

// Clears the product's Start-menu folders of `locations` (the user's English and Cyrillic ones, the common
// one) of their shortcuts: while `run` is active each goes aside until the run ends and the folder goes
// at its end once it is empty. A folder that is unknown, missing, a link, or the installation folder or
// inside it is left as it is. False (the run's failure noted) when one could not be recorded or set aside.
bool ClearMenuFolders(Run& run, const setup::SystemLocations& locations);
// Creates the menu folder of `locations` when it is known and missing, recorded in `run` first; false (the
// run's failure noted) when it cannot be made.
bool CreateMenuFolder(Run& run, const setup::SystemLocations& locations);

// Records the shortcuts in `run`'s journal ahead of the main pass, so that no record written after the
// pass waits for its bytes to reach the disk; a shortcut of the same name still there (the desktop's)
// goes aside first. False (the run's failure noted) when one could not be set aside; a failed record is
// left to each shortcut's own record, which fails and says so.
bool RecordShortcuts(Run& run, const std::vector<ProductShortcut>& shortcuts);
// Writes the shortcuts, each described by the module text `description`, after recording each; false
// (the run's failure noted for the first shortcut not written, after those written before it are logged)
// when one could not be recorded or written.
bool CreateShortcuts(Run& run, const std::vector<ProductShortcut>& shortcuts, const std::string& description);

// The shortcuts' files, in the order of `shortcuts`. Never fails.
std::vector<std::wstring> LinksOf(const std::vector<ProductShortcut>& shortcuts);

}  // namespace install
