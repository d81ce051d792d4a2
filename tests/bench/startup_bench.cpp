// sylv_startup_bench: the start-up's own work, the time from the setup's process start to its visible
// wizard window beyond the waits the start-up must make (the 512 ms pause for a running player and one
// wait of 128 ms for each of the 18 items of the passes before the wizard), over several runs. The
// setup's copy SylvSetupTimedWaits.exe records how long those waits really took. Beside it, timed the
// same way in the same rounds, the floor: startup_floor.exe shows a window like the setup's first and
// does nothing else, which is what the system itself takes before any setup can start its work.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/bench/WaitRecord.h"
#include "tests/driver/Driver.h"
#include "tests/driver/SetupRun.h"

namespace {

constexpr int kWarmUpRuns = 1;
constexpr int kMeasuredRuns = 9;
const char* const kFloorClass = "SylvStartupFloor";  // the class of startup_floor's window

struct Run {
  double total = -1;  // milliseconds from the process start to the visible wizard; negative: no wizard
  double before = 0;  // of which before the first wait
  double after = 0;   // and after the last one
  bench::WaitRecord waits{};
};

double Milliseconds(ULONGLONG from, ULONGLONG to) { return static_cast<double>(to - from) / 10000.0; }

// The process's creation time, in 100 ns units.
bool CreationTime(const journey::Process& setup, ULONGLONG& created) {
  FILETIME creation, exited, kernel, user;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, setup.Id());
  bool known = process && ::GetProcessTimes(process, &creation, &exited, &kernel, &user);
  if (process) ::CloseHandle(process);
  created = ULARGE_INTEGER{{creation.dwLowDateTime, creation.dwHighDateTime}}.QuadPart;
  return known;
}

HWND VisibleWindow(const journey::Process& program, const std::string& className) {
  for (HWND window : program.Windows())
    if (journey::ClassOf(window) == className) return window;
  return nullptr;
}

struct Sighting {
  HWND window = nullptr;  // null: the window never came
  ULONGLONG created = 0;  // system times (100 ns units) of the process's start
  ULONGLONG shown = 0;    // and of the moment the window was seen visible
};

// Polls for the program's first visible top-level window of that class.
Sighting WatchForWindow(const journey::Process& program, const std::string& className) {
  Sighting seen;
  if (!program.Started() || !CreationTime(program, seen.created)) return seen;
  for (DWORD polls = 0; program.Running() && polls < 20000; ++polls) {
    if ((seen.window = VisibleWindow(program, className)) != nullptr) break;
    ::Sleep(1);
  }
  seen.shown = bench::SystemTimeNow();
  return seen;
}

bool ReadWaits(DWORD processId, bench::WaitRecord& waits) {
  HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, bench::WaitRecordName(processId).c_str());
  if (!mapping) return false;
  const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof waits);
  if (view) waits = *static_cast<const bench::WaitRecord*>(view), ::UnmapViewOfFile(view);
  ::CloseHandle(mapping);
  return view != nullptr;
}

// Removes what the last run's passes left, so that each run starts as on a machine without Sylv.
void RemoveInstallation() {
  char folder[] = "C:\\Program Files\\Sylv\0";  // the shell wants a list closed by two NULs
  SHFILEOPSTRUCTA operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = folder;
  operation.fFlags = FOF_NO_UI;
  ::SHFileOperationA(&operation);
}

// One run to the wizard, which is then cancelled (that ends the run).
Run TimeOneRun() {
  RemoveInstallation();
  Run run;
  journey::Process setup(journey::BuiltProgram("SylvSetupTimedWaits.exe"));
  Sighting seen = WatchForWindow(setup, "TSetupForm");
  if (!seen.window) return run;
  run.total = Milliseconds(seen.created, seen.shown);
  if (!ReadWaits(setup.Id(), run.waits) || run.waits.count == 0) run.total = -1;
  run.before = Milliseconds(seen.created, run.waits.firstStart);
  run.after = Milliseconds(run.waits.lastEnd, seen.shown);
  journey::Click(journey::Part(seen.window, journey::kCancelBitBtn));
  if (!setup.WaitForExit(10000)) run.total = -1;
  return run;
}

// One run of the floor program to its window, which is then closed; negative when it failed.
double TimeFloorRun() {
  journey::Process floor(journey::BuiltProgram("startup_floor.exe"));
  Sighting seen = WatchForWindow(floor, kFloorClass);
  if (!seen.window) return -1;
  ::PostMessageA(seen.window, WM_CLOSE, 0, 0);
  return floor.WaitForExit(10000) ? Milliseconds(seen.created, seen.shown) : -1;
}

// The machine's load (Wine shows the host's /proc), which stretches every figure measured here.
std::string LoadAverage() {
  char text[64] = {};
  HANDLE file = ::CreateFileA("Z:\\proc\\loadavg", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD got = 0;
  if (file != INVALID_HANDLE_VALUE) ::ReadFile(file, text, sizeof text - 1, &got, nullptr), ::CloseHandle(file);
  std::string load(text, got);
  size_t third = load.find(' ', load.find(' ', load.find(' ') + 1) + 1);
  return third == std::string::npos ? "unknown" : load.substr(0, third);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string Spread(const std::vector<double>& values) {
  char text[96];
  std::snprintf(text, sizeof text, "best %.0f ms, median %.0f ms, worst %.0f ms over %zu runs",
                *std::min_element(values.begin(), values.end()), Median(values),
                *std::max_element(values.begin(), values.end()), values.size());
  return text;
}

struct Figures {
  std::vector<double> own, before, between, after;  // of the setup's runs
  std::vector<double> floor, beyond;  // the floor's runs, and each setup run less the floor run after it
  bench::WaitRecord waits{};          // of the last setup run
};

void Add(Figures& figures, const Run& run, double floor) {
  figures.own.push_back(run.total - run.waits.milliseconds);
  figures.before.push_back(run.before);
  figures.after.push_back(run.after);
  figures.between.push_back(figures.own.back() - run.before - run.after);
  figures.floor.push_back(floor);
  figures.beyond.push_back(figures.own.back() - floor);
  figures.waits = run.waits;
}

bool Failed(const char* what) {
  std::printf("Start-up: %s\n", what);
  return false;
}

// Setup and floor take turns, so that both meet the same load of the machine.
bool Measure(Figures& figures) {
  for (int i = 0; i < kWarmUpRuns + kMeasuredRuns; ++i) {
    Run run = TimeOneRun();
    if (run.total < 0) return Failed("the wizard did not appear, or its waits were not recorded");
    double floor = TimeFloorRun();
    if (floor < 0) return Failed("the floor program's window did not appear, or the program did not end");
    if (i >= kWarmUpRuns) Add(figures, run, floor);
  }
  return true;
}

void Print(const Figures& figures) {
  std::printf("Start-up's own work, process start to the wizard beyond its %lu waits (%lu ms asked for): "
              "%s (goal: under 150 ms)\n",
              figures.waits.count, figures.waits.asked, Spread(figures.own).c_str());
  std::printf("  medians: %.0f ms before the first wait, %.0f ms between the waits (the passes' items), "
              "%.0f ms after the last; machine load (1, 5, 15 min): %s\n",
              Median(figures.before), Median(figures.between), Median(figures.after), LoadAverage().c_str());
  std::printf("Wine's own floor, process start to a first window with a bar (a program that does nothing else): "
              "%s\n", Spread(figures.floor).c_str());
  std::printf("The setup's own work beyond that floor: median %.0f ms (its median less the floor's; goal: at most "
              "100 ms); run by run, each setup run less the floor run after it: %s\n",
              Median(figures.own) - Median(figures.floor), Spread(figures.beyond).c_str());
}

}  // namespace

int main() {
  Figures figures;
  if (!Measure(figures)) return 1;
  Print(figures);
  return 0;
}
