// sylv_bench: the installation pass over the main manifest (inside the run's transaction, every item
// checked against the build's checksum as it is written) against writing the same bytes with plain
// WriteFile, and the process's private memory before and during the pass.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "context/SetupContext.h"
#include "install/InstallEngine.h"
#include "platform/ProgressWindow.h"
#include "runtime/Checksum.h"
#include "runtime/Win32.h"
#include "tests/bench/PlainWrite.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
int sleeps = 0;
double commit = 1e9;  // the best end of a run seen

// The pass waits 128 ms after every item; counting those waits instead of sleeping them leaves the
// time the pass itself needs.
void WINAPI CountSleep(DWORD) {
  ++sleeps;
  ::Sleep(0);
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

PROCESS_MEMORY_COUNTERS_EX Memory() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  ::K32GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters);
  return counters;
}

std::vector<std::string> Items(std::string manifest) {
  std::vector<std::string> items;
  for (size_t end; (end = manifest.find(';')) != std::string::npos; manifest.erase(0, end + 1))
    items.push_back(manifest.substr(0, end));
  return items;
}

double TimePass(const std::wstring& folder) {
  ::CreateDirectoryW(folder.c_str(), nullptr);
  setup::InstallDir = folder;
  std::string manifest = install::MainFileList;
  // The run's beginning and end lie outside the pass: each writes or removes one small journal, whatever
  // the payload's size (the end is timed on its own).
  std::optional<install::Run> run = install::BeginRun(setup::InstallDir, false);
  if (!run) return 0;
  LARGE_INTEGER start, end, committed;
  ::QueryPerformanceCounter(&start);
  install::RunInstallPass(*run, manifest, install::PassMode::AllOrNothing);
  ::QueryPerformanceCounter(&end);
  run->Commit();
  ::QueryPerformanceCounter(&committed);
  commit = std::min(commit, Seconds(end, committed));
  return Seconds(start, end);
}

// The checksum alone over the same bytes, for scale.
double TimeChecksums() {
  LARGE_INTEGER start, end;
  uint64_t all = 0;
  ::QueryPerformanceCounter(&start);
  for (const std::string& item : Items(install::MainFileList)) {
    install::PayloadItem parts = install::SplitItem(item, L"");
    HRSRC found = ::FindResourceA(nullptr, parts.resourceName.c_str(), parts.kind.c_str());
    all ^= checksum::Xxh3Of(::LockResource(::LoadResource(nullptr, found)), ::SizeofResource(nullptr, found));
  }
  ::QueryPerformanceCounter(&end);
  return all == 1 ? 0 : Seconds(start, end);  // the sum is used, so that nothing is left out
}

// The same bytes, straight from the program's resources, with one WriteFile a file.
double TimePlainWrite(const std::wstring& folder) {
  ::CreateDirectoryW(folder.c_str(), nullptr);
  LARGE_INTEGER start, end;
  ::QueryPerformanceCounter(&start);
  for (const std::string& item : Items(install::MainFileList)) WritePlainly(install::SplitItem(item, folder));
  ::QueryPerformanceCounter(&end);
  return Seconds(start, end);
}

// Makes the bytes that a measurement wrote reach the disk, untimed, before the next one starts: on the
// build machine's file system the pass's journal, written through to the disk, would otherwise also wait
// for every byte that an earlier round left unwritten, and the rounds would not be independent.
void FlushWritten(const std::wstring& folder) {
  for (const std::string& item : Items(install::MainFileList)) {
    HANDLE file = ::CreateFileW(install::SplitItem(item, folder).targetPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    ::FlushFileBuffers(file);
    ::CloseHandle(file);
  }
}

// Removes what a measurement wrote, once it is on the disk, so that every measurement writes into an
// empty folder.
void RemoveWritten(const std::wstring& folder) {
  FlushWritten(folder);
  for (const std::string& item : Items(install::MainFileList))
    ::DeleteFileW(install::SplitItem(item, folder).targetPath.c_str());
  ::DeleteFileW((folder + L"~setup.journal").c_str());
  ::RemoveDirectoryW(folder.c_str());
}

// A second pass over an installed folder: every item is written beside its file, flushed to the disk
// and moved into its place, the installed file kept aside until the run commits.
double TimeReinstallation(const std::wstring& folder) {
  TimePass(folder);
  FlushWritten(folder);
  double seconds = TimePass(folder);
  RemoveWritten(folder);
  return seconds;
}

DWORD LargestItem() {
  DWORD largest = 0;
  for (const std::string& item : Items(install::MainFileList)) {
    install::PayloadItem parts = install::SplitItem(item, L"");
    largest = std::max<DWORD>(largest, ::SizeofResource(nullptr, ::FindResourceA(nullptr, parts.resourceName.c_str(),
                                                                                  parts.kind.c_str())));
  }
  return largest;
}

}  // namespace

int main() {
  win::BindSystemLibraries();
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgVersion = "2.8.7d.202";
  win::Hook<decltype(&::Sleep)> countSleeps{win::Sleep, CountSleep};
  const std::wstring passFolder = L"C:\\bench-pass\\", plainFolder = L"C:\\bench-plain\\";
  TimePlainWrite(plainFolder);  // brings the payload into the page cache for both
  RemoveWritten(plainFolder);
  PROCESS_MEMORY_COUNTERS_EX idle = Memory();
  double pass = 1e9, plain = 1e9;
  // Best of several rounds, alternating which goes first, each into an empty folder.
  for (int round = 0; round < 6; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      if ((round + turn) % 2 == 0) {
        sleeps = 0;
        pass = std::min(pass, TimePass(passFolder));
        RemoveWritten(passFolder);
      } else {
        plain = std::min(plain, TimePlainWrite(plainFolder));
        RemoveWritten(plainFolder);
      }
    }
  }
  PROCESS_MEMORY_COUNTERS_EX peak = Memory();
  const int passWaits = sleeps;
  double reinstallation = 1e9;
  for (int round = 0; round < 3; ++round) reinstallation = std::min(reinstallation, TimeReinstallation(passFolder));
  // What the window alone costs a pass: shown at its start, hidden at its end.
  double window = 1e9;
  for (int round = 0; round < 6; ++round) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    platform::ShowProgress(L"Sylv", L"");
    platform::HideProgress();
    ::QueryPerformanceCounter(&end);
    window = std::min(window, Seconds(start, end));
  }
  std::printf("Largest item: %.1f MiB\n", LargestItem() / kMiB);
  double checksums = 1e9;
  for (int round = 0; round < 6; ++round) checksums = std::min(checksums, TimeChecksums());
  std::printf("Installation pass, every item checked as it is written: %.3f s beyond its %d waits of 128 ms\n", pass,
              passWaits);
  std::printf("Plain WriteFile of the same bytes: %.3f s\n", plain);
  std::printf("Ratio: %.2f (goal: at most 1.6)\n", pass / plain);
  std::printf("The XXH3-64 checksum of every byte, which the pass computes on a thread beside its writes: %.3f s\n", checksums);
  std::printf("After the pass, the run's commit (its journal removed): %.3f s\n", commit);
  std::printf("Reinstallation pass over the installed files (each replaced from a copy flushed to disk, the old one kept "
              "aside until the commit): %.3f s, "
              "%.2f times the first installation\n", reinstallation, reinstallation / pass);
  std::printf("Of the pass, showing and hiding the progress window once: %.3f s\n", window);
  std::printf("Private memory (commit): idle %.1f MiB, peak %.1f MiB, %.1f MiB above idle (goal: at most 16)\n",
              idle.PagefileUsage / kMiB, peak.PeakPagefileUsage / kMiB,
              (peak.PeakPagefileUsage - std::min(peak.PeakPagefileUsage, idle.PagefileUsage)) / kMiB);
  std::printf("Working set: idle %.1f MiB, peak %.1f MiB\n", idle.WorkingSetSize / kMiB, peak.PeakWorkingSetSize / kMiB);
  return 0;
}
