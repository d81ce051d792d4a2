// Tests of work on a thread beside a caller that keeps its windows answered meanwhile.
#include "runtime/WorkBeside.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>

#include "runtime/Win32.h"

namespace {

constexpr UINT kAsk = WM_APP + 7;  // answered with its wParam plus one

LRESULT CALLBACK AnsweringProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kAsk) return static_cast<LRESULT>(wParam + 1);
  return ::DefWindowProcW(wnd, msg, wParam, lParam);
}

// A message-only window of the test's thread, which answers kAsk.
class CallerWindow {
 public:
  CallerWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = AnsweringProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SylvWorkBesideTest";
    ::RegisterClassExW(&wc);
    window_ = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }
  ~CallerWindow() { ::DestroyWindow(window_); }
  CallerWindow(const CallerWindow&) = delete;
  CallerWindow& operator=(const CallerWindow&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

HWND callerWindow = nullptr;
DWORD callerThread = 0;
std::atomic<DWORD> workThread{0};
std::atomic<bool> workSaidReady{false};
HANDLE ready = nullptr;
HANDLE alongsideDone = nullptr;

// Asks the caller's window and waits for its answer: only a caller that handles its messages while it
// waits gives one (without, the ask times out after ten seconds and the work says false).
bool AskTheCaller() {
  workThread = ::GetCurrentThreadId();
  DWORD_PTR answer = 0;
  return ::SendMessageTimeoutW(callerWindow, kAsk, 41, 0, SMTO_NORMAL, 10000, &answer) && answer == 42;
}

// Says it is ready a moment after it began, then waits until the caller's own work is done.
bool SayReadyThenWaitForTheCaller() {
  ::Sleep(50);
  workSaidReady = true;
  ::SetEvent(ready);
  return ::WaitForSingleObject(alongsideDone, 10000) == WAIT_OBJECT_0;
}

bool EndAtOnce() { return false; }

// Asks the caller's loop to end, then waits until the caller has handled its messages past that request.
bool AskTheCallerToQuit() {
  ::PostThreadMessageW(callerThread, WM_QUIT, 7, 0);
  return AskTheCaller();
}

std::string order;  // of the caller's own work ('a') and the work ('w')

bool NoteTheWork() {
  order.push_back('w');
  workThread = ::GetCurrentThreadId();
  return true;
}

HANDLE WINAPI RefuseThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) {
  win::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return nullptr;
}

class WorkBeside : public ::testing::Test {
 protected:
  void SetUp() override {
    callerWindow = window_.Get();
    callerThread = ::GetCurrentThreadId();
    workThread = 0;
    workSaidReady = false;
    ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    alongsideDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  void TearDown() override {
    ::CloseHandle(ready);
    ::CloseHandle(alongsideDone);
  }

  CallerWindow window_;
};

// The work runs on a thread of its own, and the caller's window answers it while the caller waits.
TEST_F(WorkBeside, RunsOnItsOwnThreadWhileTheCallerAnswersItsWindows) {
  DWORD alongsideThread = 0;
  EXPECT_TRUE(win::WorkBeside(AskTheCaller, ready, [&] { alongsideThread = ::GetCurrentThreadId(); }));
  EXPECT_EQ(alongsideThread, callerThread);
  EXPECT_NE(workThread.load(), 0u);
  EXPECT_NE(workThread.load(), callerThread);
}

// The caller's own work waits until the work says it is ready; a work that never says so and ends
// lets it run all the same, and what the work gives is what the caller gets.
TEST_F(WorkBeside, TheCallersOwnWorkWaitsUntilTheWorkIsReadyOrEnded) {
  bool sawReady = false;
  EXPECT_TRUE(win::WorkBeside(SayReadyThenWaitForTheCaller, ready, [&] {
    sawReady = workSaidReady;
    ::SetEvent(alongsideDone);
  }));
  EXPECT_TRUE(sawReady);

  HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool ran = false;
  EXPECT_FALSE(win::WorkBeside(EndAtOnce, never, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  ::CloseHandle(never);
}

// A request to end the caller's message loop that comes while it waits is kept for that loop.
TEST_F(WorkBeside, AQuitThatComesMeanwhileIsPostedAgain) {
  EXPECT_TRUE(win::WorkBeside(AskTheCallerToQuit, nullptr, [] {}));
  MSG msg{};
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

// Without a thread the caller does its own work first and then the work, which still gives its result;
// a ready that never comes does not hold it.
TEST_F(WorkBeside, WithoutAThreadTheCallerDoesBoth) {
  win::Hook<decltype(&::CreateThread)> refuse{win::CreateThread, RefuseThread};
  order.clear();
  EXPECT_TRUE(win::WorkBeside(NoteTheWork, ready, [] { order.push_back('a'); }));
  EXPECT_EQ(order, "aw");
  EXPECT_EQ(workThread.load(), callerThread);
}

}  // namespace
