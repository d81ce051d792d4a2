// The journey driver: starts SylvSetup.exe, finds its windows and message boxes, reads and presses them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace journey {

// How long a journey waits for a state before it counts as never coming: a busy machine takes
// seconds for what an idle one does at once, and a wait ends as soon as the state holds.
constexpr DWORD kStateWaitMs = 30000;

// Polls `condition` until it holds or the time is over; true when it held.
template <class Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = kStateWaitMs) {
  for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < timeoutMs; ::Sleep(20))
    if (condition()) return true;
  return condition();
}

// The Windows form of a path of the build machine (Wine's Z: drive).
std::string WinPath(const std::string& unixPath);
// The built setup program, as a Windows path.
std::string SetupExe();
// A program of the build's bin folder, as a Windows path.
std::string BuiltProgram(const std::string& name);

struct Box {
  HWND hwnd = nullptr;  // null when no box came in time
  std::string caption;
  std::string text;
  std::vector<int> buttons;  // ids of the box's buttons (IDOK, IDYES, ...) in their order on the box
  std::wstring wideCaption, wideText;  // the same texts read in UTF-16, as the box shows them
};

// A step the driver could not do as asked goes here; the journeys make it a test failure.
extern void (*ReportFailedStep)(const std::string& what);

// One started program, killed by the destructor when it is still running.
class Process {
 public:
  // Starts the command line in `folder` (empty: the driver's folder); check Started().
  explicit Process(const std::string& commandLine, const std::string& folder = "");
  // The same for a command line in UTF-16 (letters outside the driver's code page).
  explicit Process(const std::wstring& commandLine);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  DWORD Id() const { return info_.dwProcessId; }
  // True when the program ended within the time; its exit code goes to *code.
  bool WaitForExit(DWORD timeoutMs, DWORD* code = nullptr);
  bool Running() const;
  void Kill();
  // Stops the program's first thread, or lets it go on: a run that shows nothing does all its work there.
  bool SuspendMainThread() { return ::SuspendThread(info_.hThread) != static_cast<DWORD>(-1); }
  bool ResumeMainThread() { return ::ResumeThread(info_.hThread) != static_cast<DWORD>(-1); }
  // How the program has fared, for a failure's message: "ended 2412 ms after its start with exit
  // code 0", or "still running". Under Wine a program killed by a signal ends with 0 as well, and a
  // crash shows as Wine's own report on the standard error output, in the test's log.
  std::string Fate() const;

  // The first visible top-level window of the program of that class (and caption, when given),
  // or null when none appeared in time.
  HWND WaitForWindow(const std::string& className, DWORD timeoutMs = kStateWaitMs, const char* caption = nullptr) const;
  // The next message box of the program, or a Box with a null hwnd when none appeared in time
  // (or the program ended first).
  Box WaitForBox(DWORD timeoutMs = kStateWaitMs) const;
  // Every visible top-level window of the program.
  std::vector<HWND> Windows() const;

 private:
  PROCESS_INFORMATION info_{};
};

// Closes a message box with the button of that id (IDOK, IDYES, IDNO); when the box has no such
// button, presses nothing, reports the failed step and returns false.
bool Press(const Box& box, int buttonId);
// The names of the box's buttons, as "OK" or "Yes/No".
std::string ButtonsOf(const Box& box);
// Clicks a button or check box of another program's window.
void Click(HWND control);

// The text of a window (through WM_GETTEXT, so other programs' controls answer too), in the
// driver's code page, and in UTF-16 through the W function.
std::string TextOf(HWND window);
std::wstring WideTextOf(HWND window);
// The class name of a window.
std::string ClassOf(HWND window);
// The descendants of a window in creation order (EnumChildWindows order).
std::vector<HWND> Children(HWND parent);
// The first descendant of that class whose text is `text`, or null.
HWND FindChild(HWND parent, const std::string& className, const std::string& text);

// Keeps polling the program's top-level windows and records every new (class, caption) it sees,
// so a journey can assert that a window came and went (the progress window, for instance).
class WindowLog {
 public:
  explicit WindowLog(const Process& process);
  ~WindowLog();
  // The captions recorded so far for windows of that class, in the order they were first seen.
  std::vector<std::string> Captions(const std::string& className) const;
  // The texts the progress window's label showed, in order (each change once).
  std::vector<std::string> ProgressLabels() const;
  // Every window recorded so far, as "class | caption", in the order first seen.
  std::vector<std::string> Seen() const;
  // Ends `process` from outside (as the Task Manager does) as soon as the progress label shows `label`.
  void KillAtLabel(Process& process, const std::string& label);

 private:
  static DWORD WINAPI Run(void* self);
  const Process& process_;
  HANDLE thread_ = nullptr;
  volatile LONG stop_ = 0;
  mutable CRITICAL_SECTION lock_;
  std::vector<std::pair<std::string, std::string>> seen_;
  std::vector<std::string> labels_;
  Process* killed_ = nullptr;
  std::string killLabel_;
};

}  // namespace journey
