// sylv_startup_bench: the start-up's own work, the time from the setup's process start to its visible
// wizard window beyond the waits the start-up must make (the 512 ms pause for a running player and one
// wait of 128 ms for each of the 18 items of the passes before the wizard), over several runs. The
// setup's copy SylvSetupTimedWaits.exe records how long those waits really took.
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

HWND VisibleWizard(const journey::Process& setup) {
  for (HWND window : setup.Windows())
    if (journey::ClassOf(window) == "TSetupForm") return window;
  return nullptr;
}

HWND CancelButton(HWND wizard) {
  for (HWND child : journey::Children(wizard))
    if (::GetDlgCtrlID(child) == journey::kCancelBitBtn) return child;
  return nullptr;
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
  ULONGLONG created = 0;
  if (!setup.Started() || !CreationTime(setup, created)) return run;
  HWND wizard = nullptr;
  for (DWORD polls = 0; !wizard && setup.Running() && polls < 20000; ++polls) {
    if ((wizard = VisibleWizard(setup)) != nullptr) break;
    ::Sleep(1);
  }
  if (!wizard) return run;
  ULONGLONG shown = bench::SystemTimeNow();
  run.total = Milliseconds(created, shown);
  if (!ReadWaits(setup.Id(), run.waits) || run.waits.count == 0) run.total = -1;
  run.before = Milliseconds(created, run.waits.firstStart);
  run.after = Milliseconds(run.waits.lastEnd, shown);
  journey::Click(CancelButton(wizard));
  if (!setup.WaitForExit(10000)) run.total = -1;
  return run;
}

}  // namespace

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

int main() {
  std::vector<double> own, before, between, after;
  Run last;
  for (int i = 0; i < kWarmUpRuns + kMeasuredRuns; ++i) {
    last = TimeOneRun();
    if (last.total < 0) {
      std::printf("Start-up: the wizard did not appear, or its waits were not recorded\n");
      return 1;
    }
    if (i < kWarmUpRuns) continue;
    own.push_back(last.total - last.waits.milliseconds);
    before.push_back(last.before);
    after.push_back(last.after);
    between.push_back(own.back() - last.before - last.after);
  }
  std::printf("Start-up's own work, process start to the wizard beyond its %lu waits (%lu ms asked for): "
              "best %.0f ms, median %.0f ms, worst %.0f ms over %zu runs (goal: under 150 ms)\n",
              last.waits.count, last.waits.asked, *std::min_element(own.begin(), own.end()), Median(own),
              *std::max_element(own.begin(), own.end()), own.size());
  std::printf("  medians: %.0f ms before the first wait, %.0f ms between the waits (the passes' items), "
              "%.0f ms after the last; machine load (1, 5, 15 min): %s\n",
              Median(before), Median(between), Median(after), LoadAverage().c_str());
  return 0;
}
