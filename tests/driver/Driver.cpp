// The journey driver: everything a journey needs to see and press another program's windows.
#include "tests/driver/Driver.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace journey {

namespace {

// Starts programs and drives them from outside through window messages and polling. A Process owns
// the handles of one started program, and Poll repeats a search over its visible windows until
// something is found, the time is over or the program has ended. WaitForBox turns a message box
// into a Box, a snapshot of its texts and buttons; Press checks the wanted button against that
// snapshot. A WindowLog runs the same window functions on its own thread and shares its lists
// under a lock, so the Process it watches must outlive it.
constexpr DWORD kPollMs = 20;

struct Search {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId && ::IsWindowVisible(window)) search->found.push_back(window);
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// A message box is a dialog with the static text of id 0xFFFF.
bool IsMessageBox(HWND window) {
  return ClassOf(window) == "#32770" && ::GetDlgItem(window, 0xFFFF) != nullptr;
}

void PrintFailedStep(const std::string& what) { std::fprintf(stderr, "driver: %s\n", what.c_str()); }

// The buttons a message box shows: Wine makes every kind and destroys those the style does not ask for.
std::vector<int> ButtonIds(HWND box) {
  std::vector<int> ids;
  for (HWND child : Children(box))
    if (ClassOf(child) == "Button" && ::IsWindowVisible(child)) ids.push_back(::GetDlgCtrlID(child));
  return ids;
}

const std::pair<int, const char*> kButtonNames[] = {
    {IDOK, "OK"},   {IDCANCEL, "Cancel"}, {IDABORT, "Abort"}, {IDRETRY, "Retry"},         {IDIGNORE, "Ignore"},
    {IDYES, "Yes"}, {IDNO, "No"},         {IDHELP, "Help"},   {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}};

const char* ButtonName(int id) {
  for (const auto& [known, name] : kButtonNames)
    if (known == id) return name;
  return "?";
}

// Returns the first non-null result of find. The elapsed time is an unsigned difference, so it
// stays right when the tick count wraps to zero. Once the time is over or the program has ended,
// find runs a last time, because a window may have come between the previous look and that check;
// its result, null or not, is the answer.
template <class Found>
auto Poll(DWORD timeoutMs, const Process& process, Found find) -> decltype(find()) {
  DWORD start = ::GetTickCount();
  for (;;) {
    if (auto hit = find()) return hit;
    if (::GetTickCount() - start > timeoutMs || !process.Running()) return find();
    ::Sleep(kPollMs);
  }
}

}  // namespace

// Press calls this without a null check, so a replacement must be a real function.
void (*ReportFailedStep)(const std::string& what) = PrintFailedStep;

// The drive goes in front and only the slashes change, so the path must be absolute: /build/bin
// becomes Z:\build\bin.
std::string WinPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string BuiltProgram(const std::string& name) { return WinPath(SYLV_BINARY_DIR "/bin/" + name); }

std::string SetupExe() { return BuiltProgram("SylvSetup.exe"); }

// CreateProcess wants a writable command line, hence the copy. No separate program name is given,
// so the line itself names the program and a path with spaces needs quotes. On failure info_ is
// zeroed, and its null process handle makes Started() false.
Process::Process(const std::string& commandLine, const std::string& folder) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  std::string line = commandLine;
  if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info_))
    info_ = PROCESS_INFORMATION{};
}

Process::Process(const std::wstring& commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  std::wstring line = commandLine;
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
    info_ = PROCESS_INFORMATION{};
}

Process::~Process() {
  if (!Started()) return;
  if (Running()) Kill();
  ::CloseHandle(info_.hThread);
  ::CloseHandle(info_.hProcess);
}

bool Process::WaitForExit(DWORD timeoutMs, DWORD* code) {
  if (!Started() || ::WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  if (code) ::GetExitCodeProcess(info_.hProcess, code);
  return true;
}

bool Process::Running() const { return Started() && ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

// TerminateProcess can return before the program is gone, so its end is awaited for up to 5
// seconds. A program ended here has exit code 99.
void Process::Kill() {
  ::TerminateProcess(info_.hProcess, 99);
  ::WaitForSingleObject(info_.hProcess, 5000);
}

std::string Process::Fate() const {
  if (!Started()) return "did not start";
  DWORD code = STILL_ACTIVE;
  if (Running() || !::GetExitCodeProcess(info_.hProcess, &code)) return "still running";
  FILETIME created, exited, kernel, user;
  std::string lived;
  if (::GetProcessTimes(info_.hProcess, &created, &exited, &kernel, &user)) {
    // A FILETIME counts steps of 100 ns, 10000 to the millisecond: a difference of 24120000 is
    // 2412 ms.
    auto ticks = [](const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; };
    lived = " " + std::to_string((ticks(exited) - ticks(created)) / 10000) + " ms after its start";
  }
  return "ended" + lived + " with exit code " + std::to_string(code);
}

std::vector<HWND> Process::Windows() const {
  Search search{info_.dwProcessId, {}};
  ::EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND Process::WaitForWindow(const std::string& className, DWORD timeoutMs, const char* caption) const {
  return Poll(timeoutMs, *this, [&]() -> HWND {
    for (HWND window : Windows())
      if (ClassOf(window) == className && (!caption || TextOf(window) == caption)) return window;
    return nullptr;
  });
}

Box Process::WaitForBox(DWORD timeoutMs) const {
  HWND box = Poll(timeoutMs, *this, [&]() -> HWND {
    for (HWND window : Windows())
      if (IsMessageBox(window)) return window;
    return nullptr;
  });
  if (!box) return Box{};
  // A box found while it is still being made (or on a busy machine) may not answer its texts yet.
  std::string caption;
  // Stops at the first caption that is not empty or when the box is gone; a box without a caption
  // takes the whole wait and is still returned.
  WaitUntil([&] { return !(caption = TextOf(box)).empty() || !::IsWindow(box); });
  HWND text = ::GetDlgItem(box, 0xFFFF);
  return Box{box, caption, TextOf(text), ButtonIds(box), WideTextOf(box), WideTextOf(text)};
}

std::string ButtonsOf(const Box& box) {
  std::string names;
  for (int id : box.buttons) {
    if (!names.empty()) names += '/';
    names += ButtonName(id);
  }
  return names;
}

bool Press(const Box& box, int buttonId) {
  // A box closes with any button id it is sent, even one it does not show: only a shown one is pressed.
  if (std::find(box.buttons.begin(), box.buttons.end(), buttonId) == box.buttons.end()) {
    ReportFailedStep("pressed " + std::string(ButtonName(buttonId)) + " on the box \"" + box.caption +
                     "\", which has only " + ButtonsOf(box) + ": \"" + box.text + "\"");
    return false;
  }
  ::PostMessageA(box.hwnd, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(box.hwnd, buttonId)));
  // Wait until the box is gone, so that the next WaitForBox cannot find this one again.
  WaitUntil([&] { return !::IsWindow(box.hwnd); });
  return true;
}

// Posted, not sent: a click that opens a message box could otherwise hold the caller until that
// box closes, and the caller is the one who has to press it.
void Click(HWND control) { ::PostMessageA(control, BM_CLICK, 0, 0); }

// The timeout keeps a hung program from blocking the driver: with no answer in 10 seconds the text
// is empty, just as for a window without text.
std::string TextOf(HWND window) {
  char buffer[8192] = {};
  DWORD_PTR length = 0;
  if (!::SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL,
                             10000, &length))
    length = 0;
  return std::string(buffer, length);
}

std::wstring WideTextOf(HWND window) {
  std::vector<wchar_t> buffer(8192);
  DWORD_PTR length = 0;
  // WM_GETTEXT takes the buffer's size in characters, not bytes, so the number of elements is
  // passed.
  if (!::SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                             SMTO_NORMAL, 10000, &length))
    length = 0;
  return std::wstring(buffer.data(), length);
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  int length = ::GetClassNameA(window, name, sizeof name);
  return std::string(name, length > 0 ? length : 0);
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  ::EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND FindChild(HWND parent, const std::string& className, const std::string& text) {
  for (HWND child : Children(parent))
    if (ClassOf(child) == className && TextOf(child) == text) return child;
  return nullptr;
}

// The lock is made before the thread, which may take it at once. Only a reference to the process
// is kept.
WindowLog::WindowLog(const Process& process) : process_(process) {
  ::InitializeCriticalSection(&lock_);
  thread_ = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

WindowLog::~WindowLog() {
  ::InterlockedExchange(&stop_, 1);
  // The thread reads this object: it must have ended before the object goes (each of its rounds is
  // bounded by the timeouts of the window calls).
  ::WaitForSingleObject(thread_, INFINITE);
  ::CloseHandle(thread_);
  ::DeleteCriticalSection(&lock_);
}

std::vector<std::string> WindowLog::Seen() const {
  ::EnterCriticalSection(&lock_);
  std::vector<std::string> seen;
  for (const auto& [name, caption] : seen_) seen.push_back(name + " | " + caption);
  ::LeaveCriticalSection(&lock_);
  return seen;
}

std::vector<std::string> WindowLog::Captions(const std::string& className) const {
  ::EnterCriticalSection(&lock_);
  std::vector<std::string> captions;
  for (const auto& [name, caption] : seen_)
    if (name == className) captions.push_back(caption);
  ::LeaveCriticalSection(&lock_);
  return captions;
}

std::vector<std::string> WindowLog::ProgressLabels() const {
  ::EnterCriticalSection(&lock_);
  std::vector<std::string> labels = labels_;
  ::LeaveCriticalSection(&lock_);
  return labels;
}

// Both fields change under one lock, so the thread cannot pair the process with an old label. The
// process must live until the kill is done or the log is destroyed.
void WindowLog::KillAtLabel(Process& process, const std::string& label) {
  ::EnterCriticalSection(&lock_);
  killed_ = &process;
  killLabel_ = label;
  ::LeaveCriticalSection(&lock_);
}

// Texts are read before the lock is taken, because a window that does not answer can hold a read
// for 10 seconds and would block the callers of Seen and the others. A window that comes and goes
// between two rounds is not recorded.
DWORD WINAPI WindowLog::Run(void* self) {
  auto* log = static_cast<WindowLog*>(self);
  while (!log->stop_) {
    for (HWND window : log->process_.Windows()) {
      std::pair<std::string, std::string> entry{ClassOf(window), TextOf(window)};
      std::string label;
      if (entry.first == "PlainWindow")
        for (HWND child : Children(window))
          if (ClassOf(child) == "Static") label = TextOf(child);
      ::EnterCriticalSection(&log->lock_);
      if (std::find(log->seen_.begin(), log->seen_.end(), entry) == log->seen_.end()) log->seen_.push_back(entry);
      // Only a change from the last label is added: A, A, B, A is kept as A, B, A, while seen_
      // holds each pair once.
      if (!label.empty() && (log->labels_.empty() || log->labels_.back() != label)) log->labels_.push_back(label);
      // The exchange clears killed_, so a label still found in a later round does not kill again.
      if (log->killed_ && !label.empty() && label == log->killLabel_) std::exchange(log->killed_, nullptr)->Kill();
      ::LeaveCriticalSection(&log->lock_);
    }
    ::Sleep(5);
  }
  return 0;
}

}  // namespace journey
