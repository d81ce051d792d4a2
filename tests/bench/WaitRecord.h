// The record of the start-up's waits that the benchmark copy of the setup keeps for the benchmark.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

struct WaitRecord {
  double milliseconds;          // how long the waits really took
  DWORD asked;                  // the milliseconds they asked for
  DWORD count;
  ULONGLONG firstStart;         // system time (100 ns units) when the first wait began
  ULONGLONG lastEnd;            // and when the last one ended
};

// The system time now, in 100 ns units.
inline ULONGLONG SystemTimeNow() {
  FILETIME now;
  ::GetSystemTimePreciseAsFileTime(&now);
  return ULARGE_INTEGER{{now.dwLowDateTime, now.dwHighDateTime}}.QuadPart;
}

// Name of the shared memory that holds the record of the process `processId`.
inline std::string WaitRecordName(DWORD processId) { return "sylv_bench_waits_" + std::to_string(processId); }

}  // namespace bench
