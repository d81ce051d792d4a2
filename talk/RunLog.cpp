// The installation log file, written line by line as the run goes.
#include "talk/RunLog.h"

#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace setup {

namespace {

DWORD runStart = 0;
HANDLE logFile = INVALID_HANDLE_VALUE;

}  // namespace

void StartRunClock() { runStart = win::GetTickCount(); }

bool OpenRunLog(const std::wstring& path) {
  CloseRunLog();
  // Others may read the log while the run goes on: a supporter watching it, a deployment tool collecting it.
  logFile = win::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  return logFile != INVALID_HANDLE_VALUE;
}

bool RunLogOpen() { return logFile != INVALID_HANDLE_VALUE; }

void WriteLogLine(const std::wstring& event) {
  if (!RunLogOpen()) return;
  std::string line = LogLineOf(win::GetTickCount() - runStart, event);
  DWORD written = 0;
  win::WriteFile(logFile, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

void CloseRunLog() {
  if (RunLogOpen()) win::CloseHandle(logFile);
  logFile = INVALID_HANDLE_VALUE;
}

std::string LogLineOf(DWORD elapsedMs, const std::wstring& event) {
  std::wstring flat;
  for (wchar_t c : event) {
    if (c == L'\r') continue;
    flat += c == L'\n' || c == L'\t' ? L' ' : c;
  }
  std::string ms = text::Digits(elapsedMs, 10);
  std::string pad = ms.size() < 7 ? std::string(7 - ms.size(), ' ') : "";
  return pad + ms + " ms  " + text::Utf8Of(flat) + "\r\n";
}

}  // namespace setup
