// A whole run of the setup as a user makes it: boxes answered, the wizard driven with given choices.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace journey {

// Control identifiers of the wizard's parts.
enum WizardPart {
  kTitleLabel = 100,
  kPreLicenceLabel = 102,
  kLicenceMemo = 103,
  kLicenceCheckBox = 104,
  kCancelBitBtn = 106,
  kNextBitBtn = 107,
  kAdvancedGroupBox = 108,
  kDesktopIconCheckBox = 109,
  kRunCheckBox = 110,
  kPathLabel = 111,
  kPathLabeledEdit = 112,
};

// The wizard's part of that id, or null.
HWND Part(HWND form, int id);

struct Choices {
  bool cancel = false;        // leave the wizard with Cancel on the licence page
  bool desktopShortcut = true;
  bool runAfterInstall = true;
  std::vector<std::string> refusedFolders;  // typed and confirmed first, each answered on its box
  std::string folder;         // typed into the folder field when not empty
  std::wstring wideFolder;    // the same in UTF-16, for letters outside the driver's code page
  std::string screenshots;    // folder (Windows path) for a picture of each page and box, when not empty
  // Called with the wizard's window on each page, before anything is pressed there, when set.
  std::function<void(HWND form, bool optionsPage)> onPage;
  // When not empty: the setup is ended from outside (TerminateProcess) once its progress label shows it.
  std::string killAtLabel;
};

struct Outcome {
  std::vector<Box> boxes;                 // every message box, in order
  bool wizardShown = false;
  bool ended = false;
  DWORD exitCode = 0;
  std::vector<std::string> progressCaptions;  // captions the progress window showed
  std::vector<std::string> labelsBefore;      // the progress label's texts before the wizard closed
  std::vector<std::string> labelsAfter;       // and after it: the items of the main pass
};

// The button a journey presses on a box; OK by default.
using Answer = std::function<int(const Box&)>;
int AnswerOk(const Box& box);

// Runs the setup program from `exe` to its end.
Outcome RunSetup(const Choices& choices, const Answer& answer = AnswerOk, const std::string& exe = SetupExe());

// "caption | text | buttons" of each box (buttons as "OK" or "Yes/No"), for readable assertions.
std::vector<std::string> Describe(const std::vector<Box>& boxes);

// Saves what the screen shows, or only the part that `window` covers, as a BMP file; false when it cannot.
bool SaveScreenshot(const std::string& path, HWND window = nullptr);

}  // namespace journey
