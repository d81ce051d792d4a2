// The setup wizard: the form TSetupForm with its licence page and options page, and its results.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ComApartment.h"
#include "runtime/DpiScale.h"
#include "runtime/GdiObject.h"
#include "wizard/FormLayout.h"
#include "wizard/WizardChoices.h"
#include "wizard/WizardPictures.h"

namespace install {
class Run;
}

namespace setup {

// The wizard form; its window finds the object through the window's user data.
class TSetupForm {
 public:
  // A form whose folder choice records the levels it makes in `run`; with none, they are not recorded.
  // The folders the wizard makes get rights of their own outside the program files folder `programFiles`.
  explicit TSetupForm(install::Run* run = nullptr, std::wstring programFiles = L"")
      : run_(run), programFiles_(std::move(programFiles)) {}
  ~TSetupForm();
  TSetupForm(const TSetupForm&) = delete;
  TSetupForm& operator=(const TSetupForm&) = delete;
  // The program files folder of a form made before the system's folders were found.
  void SetProgramFiles(std::wstring programFiles) { programFiles_ = std::move(programFiles); }

  // Creates the hidden window with every part and runs FormCreate; false when Windows refuses it.
  bool Create();
  // Creates the hidden window with every part, its icons and pictures, but no texts yet (FormCreate
  // gives them); false when Windows refuses it.
  bool Make();
  // Shows the form centred on the screen (FormShow runs each time it becomes visible). Only a form that
  // was shown ends the thread's message loop when its window goes.
  void Show();
  // Runs the message loop with the dialog keys until the form's window is gone.
  void RunMessageLoop();
  // Hands one message to the dialog-key handling; true when it was used up there.
  bool HandleDialogKey(MSG& msg);

  HWND Handle() const { return window_; }
  HWND PartHandle(Part part) const { return parts_[static_cast<int>(part)]; }
  HWND Hint() const { return hint_; }
  UINT Dpi() const { return dpi_; }
  // What the user chose so far; the form's creation sets the choices back to their defaults.
  const WizardChoices& Choices() const { return choices_; }

  // Handlers of the form's events.
  void FormCreate();
  void FormShow();
  void LicenceCheckBoxClick();
  void DesktopIconCheckBoxClick();
  void RunCheckBoxClick();
  void PathBitBtnClick();
  void NextBitBtnClick();
  void CancelBitBtnClick();

 private:
  static LRESULT CALLBACK FormProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  bool CreateParts();
  void SetIcons();
  // Makes the fonts of the form's DPI and gives every part its own.
  void CreateFonts();
  void AttachHint(const std::string& text);
  // Sizes the parts and the form to the captions the parts now hold, at the form's DPI, with the form's
  // top-left corner at `corner`, or centred on the screen when it is null.
  void FitToCaptions(const POINT* corner = nullptr);
  // Places the parts where `layout` puts them; on the options page the title takes the preamble's room.
  void PlaceParts(const FormLayout& layout);
  // Lays the whole form out again for a display of `dpi`, its corner where Windows suggests.
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  void OnCommand(int id);
  bool OnDrawItem(const DRAWITEMSTRUCT& item);
  void DrawTitle(const DRAWITEMSTRUCT& item);
  void DrawLabel(const DRAWITEMSTRUCT& item);
  bool OtherButtonHasFocus() const;
  void OnActivate(bool active);
  void MoveFocus(WPARAM wParam, LPARAM lParam);
  bool IsChecked(Part part) const;
  void EnablePart(Part part, bool enabled);
  void ConfirmFolder();

  install::Run* run_;  // the run the chosen folder's levels are recorded in; none outside a run
  std::wstring programFiles_;
  HWND window_ = nullptr;
  HWND hint_ = nullptr;
  HWND savedFocus_ = nullptr;
  bool shown_ = false;
  std::array<HWND, kPartCount> parts_{};
  UINT dpi_ = win::kDesignDpi;          // the DPI of the display the form is on
  win::GdiObject<HFONT> designedFont_;  // the parts that keep the designed character set
  win::GdiObject<HFONT> normalFont_;    // the form's font in the module's character set
  win::GdiObject<HFONT> boldFont_;
  win::GdiObject<HFONT> italicFont_;
  WizardPictures pictures_;
  win::IconHandle bigIcon_, smallIcon_;
  std::wstring hintText_;
  WizardChoices choices_;
};

// Gives the wizard made ahead (Make) its texts and the program files folder `programFiles` (as
// TSetupForm says of it), its desktop-shortcut box as `desktopShortcut` says, shows it as the
// application's main window and runs the message loop until it closes, with `com` entered once it shows
// and the folder chosen made within the form's run; returns what the user chose there. Never fails.
WizardChoices RunSetupWizard(TSetupForm& form, win::ComApartment& com, const std::wstring& programFiles,
                             bool desktopShortcut = true);

}  // namespace setup
