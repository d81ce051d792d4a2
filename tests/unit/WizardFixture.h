// Test support of the wizard: a scratch installation folder with language modules, the loaded
// language, recorded message boxes, and a real form driven in this process.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "context/Registry.h"
#include "runtime/Win32.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/WizardScreenshot.h"
#include "wizard/SylvSetupForm.h"

namespace wizard_testing {

enum class Language { English, Russian, Japanese };

// Everything the wizard needs before it is created, and the form itself.
class WizardTest : public ::testing::Test {
 protected:
  // Loads the language of `language` from a fresh scratch folder (the selected module's locale).
  void UseLanguage(Language language);
  // Loads the shipped module `fileName` (with the two fallback modules beside it) for a user of `lcid`.
  void UseShippedModule(const std::string& fileName, LCID lcid);
  void SetUp() override;
  void TearDown() override;

  // Creates and shows the form; fails the test when it cannot.
  void OpenWizard();
  HWND Form() const { return form_->Handle(); }
  HWND PartOf(setup::Part part) const { return form_->PartHandle(part); }
  setup::TSetupForm& Wizard() { return *form_; }
  bool WizardOpen() const { return form_->Handle() && ::IsWindow(form_->Handle()); }

  // Handles every waiting message as the wizard's loop would, up to a quit request.
  void Pump();
  // Clicks a button as the mouse would, then pumps.
  void Click(setup::Part part);
  // Puts the keyboard focus on the part and presses and releases the key there, then pumps.
  void PressKey(setup::Part part, WORD key);
  void SetText(setup::Part part, const std::string& text);
  // The part's text as the ANSI functions read it (paths), and in UTF-16.
  std::string TextOf(setup::Part part) const;
  std::wstring WideTextOf(setup::Part part) const;
  // A text of the chosen fixture module decoded with the code page that module is written in.
  std::wstring Shown(const std::string& moduleBytes) const;
  bool IsChecked(setup::Part part) const;
  // Accepts the licence and goes on to the options page.
  void GoToOptions();
  // Types `path` into the folder field and presses Next.
  void NextWithPath(const std::string& path);
  // Writes a picture of the wizard as it is into the build's screenshot folder, and returns it.
  WindowPicture Screenshot(const std::string& name);

  // Texts of the message boxes shown since the test began.
  std::vector<std::wstring> Warnings;
  // The scratch folder (ends with "\"), which holds "language\".
  std::string Scratch;

 private:
  std::unique_ptr<testing_support::RegistrySandbox> sandbox_;
  std::unique_ptr<setup::TSetupForm> form_;
  std::unique_ptr<win::Hook<decltype(&::MessageBoxExW)>> boxHook_;
  std::wstring savedInstallDir_;
  std::string savedProgName_, savedProgVersion_;
  UINT codePage_ = CP_ACP;
};

// The text of `key` as the fixture module of `language` carries it: its lines from `firstLine` on,
// joined with CR LF; empty for a key the module lacks.
std::string FixtureText(Language language, const std::string& key, size_t firstLine = 0);

// Removes a folder with everything in it.
void RemoveTree(const std::string& dir);
// True when `path` is an existing folder.
bool FolderExists(const std::string& path);

}  // namespace wizard_testing
