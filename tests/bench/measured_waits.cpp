// Linked into a copy of the setup program for the start-up benchmark: the start-up's waits happen as
// in the setup, and their real length (a loaded machine's timer stretches a wait beyond the time asked
// for) is kept in the shared memory "sylv_bench_waits_<process id>", so that the benchmark can take
// exactly the waits off the time to the wizard.
#include <string>

#include "runtime/Win32.h"
#include "tests/bench/WaitRecord.h"

namespace {

// The record, made at the first wait; the mapping stays open for the rest of the process.
bench::WaitRecord* Record() {
  static bench::WaitRecord* record = [] {
    std::string name = bench::WaitRecordName(::GetCurrentProcessId());
    HANDLE mapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          sizeof(bench::WaitRecord), name.c_str());
    return mapping ? static_cast<bench::WaitRecord*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
  }();
  return record;
}

void WINAPI MeasuredSleep(DWORD milliseconds) {
  ULONGLONG start = bench::SystemTimeNow();
  ::Sleep(milliseconds);
  ULONGLONG end = bench::SystemTimeNow();
  if (bench::WaitRecord* record = Record()) {
    if (record->count == 0) record->firstStart = start;
    record->lastEnd = end;
    record->milliseconds += static_cast<double>(end - start) / 10000.0;
    record->asked += milliseconds;
    ++record->count;
  }
}

// Set before the program's entry runs; the seam's pointers are constant-initialised.
win::Hook<decltype(&::Sleep)> measureWaits{win::Sleep, MeasuredSleep};

}  // namespace
