// A whole run of the setup: answers boxes until the wizard is there, drives it, answers boxes to the end.
#include "tests/driver/SetupRun.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace journey {

namespace {

constexpr DWORD kRunTimeoutMs = 120000;

// True once the window and each of its visible parts have painted everything they show.
bool Painted(HWND window) {
  if (::GetUpdateRect(window, nullptr, FALSE)) return false;
  for (HWND child : Children(window))
    if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) return false;
  return true;
}

struct Picture {
  LONG width = 0, height = 0;
  std::string bgr;  // bottom-up rows of 24-bit pixels, each padded to 4 bytes
};

// What the screen shows, or only the part that `window` covers.
Picture Capture(HWND window) {
  RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  if (window) ::GetWindowRect(window, &area);
  Picture shot{area.right - area.left, area.bottom - area.top, {}};
  HDC screen = ::GetDC(nullptr);
  BITMAPINFOHEADER header{sizeof header, shot.width, shot.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, shot.width, shot.height, screen, area.left, area.top, SRCCOPY);
  ::GdiFlush();
  if (bits) shot.bgr.assign(static_cast<const char*>(bits), ((shot.width * 3 + 3) / 4) * 4 * shot.height);
  ::SelectObject(memory, old);
  ::DeleteDC(memory);
  ::DeleteObject(bitmap);
  ::ReleaseDC(nullptr, screen);
  return shot;
}

bool Save(const Picture& shot, const std::string& path) {
  BITMAPINFOHEADER header{sizeof header, shot.width, shot.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof header, imageBytes = static_cast<DWORD>(shot.bgr.size());
  BITMAPFILEHEADER file{0x4D42, offset + imageBytes, 0, 0, offset};
  HANDLE out = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  bool ok = out != INVALID_HANDLE_VALUE && ::WriteFile(out, &file, sizeof file, &written, nullptr) &&
            ::WriteFile(out, &header, sizeof header, &written, nullptr) &&
            ::WriteFile(out, shot.bgr.data(), imageBytes, &written, nullptr);
  if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
  return ok;
}

// The picture is taken once the window has painted and the screen has caught up with it: two
// captures in a row alike.
void Shoot(const Choices& choices, const std::string& name, HWND window) {
  if (choices.screenshots.empty()) return;
  WaitUntil([&] { return Painted(window); });
  Picture shot, before;
  WaitUntil([&] {
    before = std::move(shot);
    shot = Capture(window);
    return !shot.bgr.empty() && shot.bgr == before.bgr;
  });
  Save(shot, choices.screenshots + name + ".bmp");
}

// Answers boxes until the wizard appears or the program ends; the wizard's window or null.
HWND AnswerUntilWizard(Process& setup, Outcome& outcome, const Answer& answer, const Choices& choices) {
  DWORD start = ::GetTickCount();
  while (setup.Running() && ::GetTickCount() - start < kRunTimeoutMs) {
    if (HWND form = setup.WaitForWindow("TSetupForm", 100)) return form;
    Box box = setup.WaitForBox(100);
    if (!box.hwnd) continue;
    outcome.boxes.push_back(box);
    Shoot(choices, "box" + std::to_string(outcome.boxes.size()), box.hwnd);
    // A box without the answer's button fails the step: the run ends there rather than waiting on the box.
    if (!Press(box, answer(box))) {
      setup.Kill();
      break;
    }
  }
  return nullptr;
}

bool IsChecked(HWND box) {
  DWORD_PTR state = 0;
  ::SendMessageTimeoutA(box, BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &state);
  return state == BST_CHECKED;
}

void SetCheck(HWND form, int id, bool wanted) {
  HWND box = Part(form, id);
  if (IsChecked(box) != wanted) Click(box);
  WaitUntil([&] { return IsChecked(box) == wanted; });
}

void TypeFolder(HWND form, const std::string& folder) {
  ::SendMessageTimeoutA(Part(form, kPathLabeledEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()),
                        SMTO_NORMAL, 5000, nullptr);
}

void TypeFolder(HWND form, const std::wstring& folder) {
  ::SendMessageTimeoutW(Part(form, kPathLabeledEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()),
                        SMTO_NORMAL, 5000, nullptr);
}

// Types each refused folder and presses Next: the box that refuses it is recorded and answered, and
// the wizard must still be there.
void TryRefusedFolders(Process& setup, Outcome& outcome, HWND form, const Choices& choices) {
  for (const std::string& folder : choices.refusedFolders) {
    TypeFolder(form, folder);
    Click(Part(form, kNextBitBtn));
    Box box = setup.WaitForBox();
    if (!box.hwnd) return;
    outcome.boxes.push_back(box);
    Press(box, IDOK);
    WaitUntil([&] { return !::IsWindow(box.hwnd); });
  }
}

void DriveWizard(Process& setup, Outcome& outcome, HWND form, const Choices& choices) {
  Shoot(choices, "wizard-licence", form);
  if (choices.onPage) choices.onPage(form, false);
  if (choices.cancel) return Click(Part(form, kCancelBitBtn));
  SetCheck(form, kLicenceCheckBox, true);
  WaitUntil([&] { return ::IsWindowEnabled(Part(form, kNextBitBtn)) != FALSE; });
  Click(Part(form, kNextBitBtn));
  WaitUntil([&] { return ::IsWindowVisible(Part(form, kAdvancedGroupBox)) != FALSE; });
  SetCheck(form, kDesktopIconCheckBox, choices.desktopShortcut);
  SetCheck(form, kRunCheckBox, choices.runAfterInstall);
  TryRefusedFolders(setup, outcome, form, choices);
  if (!choices.folder.empty()) TypeFolder(form, choices.folder);
  if (!choices.wideFolder.empty()) TypeFolder(form, choices.wideFolder);
  Shoot(choices, "wizard-options", form);
  if (choices.onPage) choices.onPage(form, true);
  Click(Part(form, kNextBitBtn));
}

}  // namespace

HWND Part(HWND form, int id) {
  for (HWND child : Children(form))
    if (::GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

int AnswerOk(const Box&) { return IDOK; }

Outcome RunSetup(const Choices& choices, const Answer& answer, const std::string& exe) {
  Outcome outcome;
  Process setup(exe);
  if (!setup.Started()) return outcome;
  WindowLog log(setup);
  if (!choices.killAtLabel.empty()) log.KillAtLabel(setup, choices.killAtLabel);
  if (HWND form = AnswerUntilWizard(setup, outcome, answer, choices)) {
    outcome.wizardShown = true;
    // The passes before the wizard are over once it is there; everything later is the main pass.
    outcome.labelsBefore = log.ProgressLabels();
    DriveWizard(setup, outcome, form, choices);
    WaitUntil([&] { return !::IsWindow(form) || !setup.Running(); });
    AnswerUntilWizard(setup, outcome, answer, choices);
  }
  outcome.ended = setup.WaitForExit(kStateWaitMs, &outcome.exitCode);
  // Each run says in the test's log how it ended, so that a run cut short names its cause.
  std::fprintf(stderr, "driver: the setup showed %s and %zu box(es), and %s\n",
               outcome.wizardShown ? "its wizard" : "no wizard", outcome.boxes.size(), setup.Fate().c_str());
  outcome.progressCaptions = log.Captions("PlainWindow");
  std::vector<std::string> labels = log.ProgressLabels();
  size_t before = outcome.wizardShown ? outcome.labelsBefore.size() : labels.size();
  outcome.labelsAfter.assign(labels.begin() + std::min(before, labels.size()), labels.end());
  return outcome;
}

std::vector<std::string> Describe(const std::vector<Box>& boxes) {
  std::vector<std::string> lines;
  for (const Box& box : boxes) lines.push_back(box.caption + " | " + box.text + " | " + ButtonsOf(box));
  return lines;
}

bool SaveScreenshot(const std::string& path, HWND window) { return Save(Capture(window), path); }

}  // namespace journey
