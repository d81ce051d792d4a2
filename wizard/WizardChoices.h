// What the wizard leaves for the finish step, or what the command line asks for in its stead.
#pragma once

namespace setup {

struct WizardChoices {
  bool confirmed = false;       // Next on the options page with a usable folder that exists
  bool desktopShortcut = true;  // state of the desktop-shortcut box
  bool runAfterInstall = true;  // state of the run-after-installation box
};

}  // namespace setup
