// Tests of the progress window on its own thread, driven as the installation pass drives it.
#include "platform/ProgressWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "install/Manifest.h"
#include "runtime/Dpi.h"
#include "runtime/DpiScale.h"
#include "runtime/Win32.h"
#include "runtime/Window.h"
#include "tests/unit/WizardScreenshot.h"

namespace {

using namespace platform;

std::wstring TextOf(HWND wnd) {
  wchar_t buffer[512] = {};
  win::GetWindowTextW(wnd, buffer, 512);
  return buffer;
}

// The window thread marks the window ready a moment after the bar exists; on a busy machine that moment
// can take seconds.
bool WaitUntilReady() {
  for (int i = 0; i < 3000 && !PublishedProgressWindows().ready; ++i) win::Sleep(10);
  return PublishedProgressWindows().ready;
}

// The label's text and the bar's position are posted to the window thread: what the label holds once
// it shows `expected`, or after two seconds.
std::wstring LabelOnceItShows(const std::wstring& expected) {
  HWND label = PublishedProgressWindows().label;
  for (int i = 0; i < 200 && TextOf(label) != expected; ++i) win::Sleep(10);
  return TextOf(label);
}

LRESULT BarOnceItShows(LRESULT expected) {
  HWND bar = PublishedProgressWindows().bar;
  for (int i = 0; i < 200 && win::SendMessageA(bar, PBM_GETPOS, 0, 0) != expected; ++i) win::Sleep(10);
  return win::SendMessageA(bar, PBM_GETPOS, 0, 0);
}

// A case that needs a process in which no progress window was made yet.
bool AlreadyMade() {
  ProgressWindows now = PublishedProgressWindows();
  return now.ready || now.threadRunning;
}

RECT RectOf(HWND wnd) {
  RECT rect{};
  win::GetWindowRect(wnd, &rect);
  return rect;
}

void ExpectAtCentre(HWND wnd) {
  RECT rect = RectOf(wnd);
  EXPECT_EQ(rect.left, (win::GetSystemMetrics(SM_CXSCREEN) - 408) / 2);
  EXPECT_EQ(rect.top, (win::GetSystemMetrics(SM_CYSCREEN) - 76) / 2);
  EXPECT_EQ(rect.right - rect.left, 408);
  EXPECT_EQ(rect.bottom - rect.top, 76);
}

TEST(ProgressWindow, ShowsFollowsHidesAndComesBack) {
  ShowProgress(L"Sylv files copying...", L"first label");
  SetProgressPos(0);
  SetProgressRange(7);
  ASSERT_NE(PublishedProgressWindows().bar, nullptr);
  EXPECT_EQ(win::SendMessageA(PublishedProgressWindows().bar, PBM_GETRANGE, FALSE, 0), 7);
  ASSERT_TRUE(WaitUntilReady());
  HWND wnd = PublishedProgressWindows().window;
  char className[64] = {};
  win::GetClassNameA(wnd, className, sizeof className);
  EXPECT_STREQ(className, "PlainWindow");
  EXPECT_EQ(TextOf(wnd), L"Sylv files copying...");
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), L"first label");
  EXPECT_TRUE(win::IsWindowVisible(wnd));
  EXPECT_EQ(win::GetWindowLongA(wnd, GWL_STYLE) & (WS_SYSMENU | WS_CHILD | WS_DLGFRAME), WS_DLGFRAME);
  EXPECT_NE(win::GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ExpectAtCentre(wnd);

  SetProgressText(L"C:\\Program Files\\Sylv\\syac.3bs");
  SetProgressPos(3);
  EXPECT_EQ(LabelOnceItShows(L"C:\\Program Files\\Sylv\\syac.3bs"), L"C:\\Program Files\\Sylv\\syac.3bs");
  EXPECT_EQ(BarOnceItShows(3), 3);

  HideProgress();
  EXPECT_FALSE(win::IsWindowVisible(wnd));

  // Reused by the next pass: the same window, blanked, and back at the centre after a drag.
  win::SetWindowPos(wnd, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowProgress(L"", L"");
  EXPECT_EQ(PublishedProgressWindows().window, wnd);
  EXPECT_TRUE(win::IsWindowVisible(wnd));
  EXPECT_EQ(TextOf(wnd), L"");
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), L"");
  ExpectAtCentre(wnd);
  SetProgressRange(2);
  HideProgress();

  // A label still on its way to the window thread when the next pass shows the window gives way to the
  // next pass's own.
  SetProgressText(L"C:\\Program Files\\Sylv\\bass.dll");
  SetProgressText(L"C:\\Program Files\\Sylv\\bassflac.dll");
  ShowProgress(L"", L"next pass");
  // The window thread handles what was posted in turn: once the bar shows the position posted last (it
  // stood elsewhere), the labels posted before it have been handled too.
  SetProgressPos(1);
  ASSERT_EQ(BarOnceItShows(1), 1);
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), L"next pass");
  EXPECT_EQ(win::SendMessageA(PublishedProgressWindows().bar, PBM_GETRANGE, FALSE, 0), 2);
  HideProgress();
}

// Texts of any alphabet stay whole, whatever the system's code page.
TEST(ProgressWindow, TitleSetBeforeTheWindowIsReadyBecomesItsCaption) {
  const std::wstring label = L"ファイル";  // outside the EXPECT macros, whose texts are Windows-1251
  ShowProgress(L"first caption", label);
  SetProgressTitle(L"Установка файлов");
  SetProgressRange(4);
  ASSERT_TRUE(WaitUntilReady());
  EXPECT_EQ(TextOf(PublishedProgressWindows().window), L"Установка файлов");
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), label);
  HideProgress();
}

// What the bar shows three quarters along its length, once its thread has drawn it.
COLORREF BarPixel() {
  HWND bar = PublishedProgressWindows().bar;
  RECT client{};
  win::GetClientRect(bar, &client);
  HDC dc = win::GetDC(bar);
  COLORREF pixel = win::GetPixel(dc, client.right * 3 / 4, client.bottom / 2);
  win::ReleaseDC(bar, dc);
  return pixel;
}

// The window thread draws when it is idle: wait until the bar shows something other than `before`.
COLORREF WaitForBarToChangeFrom(COLORREF before) {
  COLORREF now = BarPixel();
  for (int i = 0; i < 200 && now == before; ++i) win::Sleep(10), now = BarPixel();
  return now;
}

// Setting the position returns before the bar is drawn; the window thread must still draw every new
// position by itself, with no other call to wake it.
TEST(ProgressWindow, TheBarShowsEachNewPositionWithoutAnotherCall) {
  ShowProgress(L"caption", L"");
  SetProgressRange(2);
  SetProgressPos(0);
  ASSERT_TRUE(WaitUntilReady());
  // Until the bar has drawn itself once, the window's grey background shows through.
  COLORREF empty = WaitForBarToChangeFrom(RGB(128, 128, 128));
  SetProgressPos(2);
  COLORREF full = WaitForBarToChangeFrom(empty);
  EXPECT_NE(full, empty);
  SetProgressPos(0);
  EXPECT_EQ(WaitForBarToChangeFrom(full), empty);
  HideProgress();
}

// A window made ahead stays hidden until the first ShowProgress, which shows it at the centre with its texts.
TEST(ProgressWindow, AWindowMadeAheadStaysHiddenUntilTheFirstShow) {
  if (AlreadyMade()) GTEST_SKIP() << "a progress window already exists in this process";
  PrepareProgress();
  ASSERT_TRUE(WaitUntilReady());
  HWND wnd = PublishedProgressWindows().window;
  win::Sleep(200);  // time enough for a thread that would show it by itself
  EXPECT_FALSE(win::IsWindowVisible(wnd));
  ShowProgress(L"Sylv files copying...", L"first label");
  SetProgressRange(3);
  EXPECT_TRUE(win::IsWindowVisible(wnd));
  EXPECT_EQ(TextOf(wnd), L"Sylv files copying...");
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), L"first label");
  ExpectAtCentre(wnd);
  HideProgress();
  EXPECT_FALSE(win::IsWindowVisible(wnd));
}

// A show asked for while the window made ahead is still being made is not lost.
TEST(ProgressWindow, AShowWhileTheWindowMadeAheadIsNotReadyShowsIt) {
  if (AlreadyMade()) GTEST_SKIP() << "a progress window already exists in this process";
  PrepareProgress();
  ShowProgress(L"caption", L"label");
  SetProgressRange(3);
  ASSERT_TRUE(WaitUntilReady());
  HWND wnd = PublishedProgressWindows().window;
  for (int i = 0; i < 200 && !win::IsWindowVisible(wnd); ++i) win::Sleep(10);
  EXPECT_TRUE(win::IsWindowVisible(wnd));
  EXPECT_EQ(TextOf(wnd), L"caption");
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), L"label");
  HideProgress();
}

ATOM WINAPI FailRegistration(const WNDCLASSEXW*) { return 0; }
HANDLE WINAPI FailThreadStart(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD) {
  return nullptr;
}

// Each way the window cannot come: a thread that Windows refuses, a window class that is refused.
void ShowWithoutAWindow() {
  ShowProgress(L"caption", L"label");
  SetProgressPos(0);
  SetProgressRange(5);
  EXPECT_FALSE(PublishedProgressWindows().threadRunning);
  EXPECT_FALSE(PublishedProgressWindows().ready);
  EXPECT_EQ(PublishedProgressWindows().window, nullptr);
  HideProgress();
  SetProgressText(L"ignored");
}

// Needs a process in which no progress window was made yet (CTest runs each case alone).
TEST(ProgressWindow, RangeReturnsWhenTheWindowCannotBeMadeAndALaterShowRetries) {
  if (AlreadyMade()) GTEST_SKIP() << "a progress window already exists in this process";
  {
    win::Hook<decltype(&::CreateThread)> fail{win::CreateThread, FailThreadStart};
    ShowWithoutAWindow();
  }
  {
    win::Hook<decltype(&::RegisterClassExW)> fail{win::RegisterClassExW, FailRegistration};
    ShowWithoutAWindow();
  }
  ShowProgress(L"second caption", L"second label");
  SetProgressRange(5);
  ASSERT_TRUE(WaitUntilReady());
  EXPECT_EQ(TextOf(PublishedProgressWindows().window), L"second caption");
  EXPECT_EQ(TextOf(PublishedProgressWindows().label), L"second label");
  HideProgress();
}

}  // namespace

namespace {

// The longest path that an installation pass shows, into the default folder.
std::wstring LongestPathOfThePasses(HFONT font) {
  std::wstring longest;
  int widest = -1;
  for (const char* list : {install::LanguageFileList, install::MainFileList}) {
    std::string items = list;
    for (size_t start = 0, end; (end = items.find(';', start)) != std::string::npos; start = end + 1) {
      std::wstring wide = install::SplitItem(items.substr(start, end - start), L"C:\\Program Files\\Sylv\\").targetPath;
      int width = win::TextWidth(font, wide);
      if (width > widest) widest = width, longest = wide;
    }
  }
  return longest;
}

// The progress window at the scale of its display: run at 96 dpi and, in suites named for the DPI (on a
// display of that DPI), at 120, 144 and 192.
class ProgressWindowAtDpi : public ::testing::TestWithParam<UINT> {};

TEST_P(ProgressWindowAtDpi, ItsLabelSpansTheWindowAndTheLongestPathOfThePassFitsIt) {
  const UINT dpi = GetParam();
  ASSERT_EQ(win::SystemDpi(), dpi) << "the display of this test is not of its DPI";
  if (AlreadyMade()) GTEST_SKIP() << "a progress window already exists in this process";
  ShowProgress(L"Files copying...", L"");
  SetProgressRange(3);
  ASSERT_TRUE(WaitUntilReady());
  ProgressWindows made = PublishedProgressWindows();
  HWND wnd = made.window, label = made.label, bar = made.bar;
  RECT outer = RectOf(wnd), client{};
  EXPECT_EQ(outer.right - outer.left, win::Scaled(408, dpi));
  EXPECT_EQ(outer.bottom - outer.top, win::Scaled(76, dpi));
  win::GetClientRect(wnd, &client);
  const int margin = win::Scaled(2, dpi);
  for (HWND child : {label, bar}) {
    win::Box box = win::BoxOf(child);
    EXPECT_EQ(box.x, margin);
    EXPECT_EQ(box.x + box.width, client.right - margin);
    EXPECT_EQ(box.height, win::Scaled(20, dpi));
    EXPECT_LE(box.y + box.height, client.bottom);
  }
  EXPECT_LE(win::BoxOf(label).y + win::BoxOf(label).height, win::BoxOf(bar).y);
  HFONT font = win::FontOf(label);
  ASSERT_NE(font, nullptr) << "the label draws in a font of its own, of its DPI";
  std::wstring longest = LongestPathOfThePasses(font);
  SetProgressText(longest);
  EXPECT_EQ(LabelOnceItShows(longest), longest);
  HDC dc = win::GetDC(label);
  HGDIOBJ old = win::SelectObject(dc, font);
  SIZE text{};
  win::GetTextExtentPoint32W(dc, longest.data(), static_cast<int>(longest.size()), &text);
  win::SelectObject(dc, old);
  win::ReleaseDC(label, dc);
  EXPECT_LE(text.cx, win::BoxOf(label).width) << "\"" << std::string(longest.begin(), longest.end()) << "\"";
  EXPECT_LE(text.cy, win::BoxOf(label).height);
  EXPECT_GE(text.cy, win::Scaled(11, dpi)) << "the label's font does not follow the DPI";
  // A picture of the window as it shows the path, in the build's screenshot folder.
  SetProgressPos(2);
  EXPECT_EQ(BarOnceItShows(2), 2);
  ::RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  std::string name = "progress-" + std::to_string(dpi) + "dpi.bmp";
  EXPECT_TRUE(wizard_testing::SavePicture(wizard_testing::CaptureWindow(wnd), wizard_testing::ScreenshotPath(name)));
  HideProgress();
}

// A move to a display of 200 % (WM_DPICHANGED) takes the size Windows suggests; the label, the bar and
// the label's font follow the new DPI.
TEST(ProgressWindow, AMoveToADisplayOfAnotherDpiLaysTheWindowOutAgain) {
  if (AlreadyMade()) GTEST_SKIP() << "a progress window already exists in this process";
  ShowProgress(L"Files copying...", L"C:\\Program Files\\Sylv\\Sylv.exe");
  SetProgressRange(3);
  ASSERT_TRUE(WaitUntilReady());
  ProgressWindows made = PublishedProgressWindows();
  HWND wnd = made.window, label = made.label, bar = made.bar;
  LOGFONTW before{};
  ::GetObjectW(win::FontOf(label), sizeof before, &before);
  RECT suggested{100, 80, 100 + win::Scaled(408, 192), 80 + win::Scaled(76, 192)};
  win::SendMessageW(wnd, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
  RECT outer = RectOf(wnd), client{};
  EXPECT_EQ(outer.left, 100);
  EXPECT_EQ(outer.right - outer.left, win::Scaled(408, 192));
  EXPECT_EQ(outer.bottom - outer.top, win::Scaled(76, 192));
  win::GetClientRect(wnd, &client);
  for (HWND child : {label, bar}) {
    win::Box box = win::BoxOf(child);
    EXPECT_EQ(box.x, 4);
    EXPECT_EQ(box.x + box.width, client.right - 4);
    EXPECT_EQ(box.height, 40);
  }
  LOGFONTW after{};
  ::GetObjectW(win::FontOf(label), sizeof after, &after);
  EXPECT_EQ(after.lfHeight, 2 * before.lfHeight);
  EXPECT_EQ(TextOf(label), L"C:\\Program Files\\Sylv\\Sylv.exe");
  HideProgress();
}

INSTANTIATE_TEST_SUITE_P(Designed, ProgressWindowAtDpi, ::testing::Values(96u));
INSTANTIATE_TEST_SUITE_P(Dpi120, ProgressWindowAtDpi, ::testing::Values(120u));
INSTANTIATE_TEST_SUITE_P(Dpi144, ProgressWindowAtDpi, ::testing::Values(144u));
INSTANTIATE_TEST_SUITE_P(Dpi192, ProgressWindowAtDpi, ::testing::Values(192u));

}  // namespace
