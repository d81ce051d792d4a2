// What the uninstaller says and asks: its texts, read before the removal takes the modules away, and its boxes.
#pragma once

#include <string>
#include <vector>

namespace uninstall {

// Every text of the uninstaller in UTF-16: the selected module's, else the built-in one.
struct UninstallerTexts {
  std::wstring caption, product, ask, keepSettings, running, done, failed, reboot;
  std::wstring fileBusy;  // holds "%1" where the file's name goes
};

// Reads the texts from the selected module (none selected: the built-in English or Cyrillic ones). Never fails.
UninstallerTexts ReadUninstallerTexts();

// Asks whether to remove the product; true for Yes (the standing answer of a run that asks nothing).
bool AskToRemove(const UninstallerTexts& texts);
// Asks whether to keep the settings; true for Yes, the default and the standing answer.
bool AskToKeepSettings(const UninstallerTexts& texts);
// Says that the player is still running and nothing was removed.
void TellPlayerRunning(const UninstallerTexts& texts);
// Says, in the built-in language, that `folder` holds no installation of the product.
void TellNoInstallation(const UninstallerTexts& texts, const std::wstring& folder);
// The closing word: done, or what stayed (`stayed`); then, for files left to the next start of Windows
// (`atRestart`), each named, and the question whether to restart now. True when the user chose to
// restart: No is the default and the standing answer.
bool TellResult(const UninstallerTexts& texts, const std::vector<std::wstring>& stayed,
                const std::vector<std::wstring>& atRestart);

}  // namespace uninstall
