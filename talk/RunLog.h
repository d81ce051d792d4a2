// The installation log: UTF-8 text, one line per event with the milliseconds since the run began.
#pragma once

#include <windows.h>

#include <string>

namespace setup {

// Starts the run's clock, as soon as the seam is bound, so that every line tells the time since the start.
void StartRunClock();

// Creates (or empties) the log file at `path`; false, with no log, when it cannot be made.
bool OpenRunLog(const std::wstring& path);
// True while a log file is open.
bool RunLogOpen();
// Writes the event as one line straight to the file, so that a killed run leaves its log up to there;
// nothing without a log. A write that fails is passed over: the log never stops a run.
void WriteLogLine(const std::wstring& event);
// Closes the log file, if one is open.
void CloseRunLog();

// The line of an event as the log holds it: the milliseconds right-aligned, the event in UTF-8 with its
// line breaks as blanks, CR LF. Never fails.
std::string LogLineOf(DWORD elapsedMs, const std::wstring& event);

}  // namespace setup
