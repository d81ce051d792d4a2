// The system folders and environment values, each read into a buffer whose length Windows reports.
#include "runtime/SystemText.h"

#include "runtime/Win32.h"

namespace win {

namespace {

// A length of 0 is a failure, and one of `MAX_PATH` or more is the size the text would need.
std::string FolderFrom(UINT (*ask)(LPSTR, UINT)) {
  char folder[MAX_PATH] = {};
  UINT length = ask(folder, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::string() : std::string(folder, length);
}

}  // namespace

std::string SystemDirectory() { return FolderFrom([](LPSTR folder, UINT size) { return GetSystemDirectoryA(folder, size); }); }

std::string WindowsDirectory() { return FolderFrom([](LPSTR folder, UINT size) { return GetWindowsDirectoryA(folder, size); }); }

std::string TempDirectory() {
  return FolderFrom([](LPSTR folder, UINT size) { return static_cast<UINT>(GetTempPathA(size, folder)); });
}

std::string EnvironmentValue(const char* name, DWORD capacity) {
  std::string value(capacity, '\0');
  const DWORD length = GetEnvironmentVariableA(name, value.data(), capacity);
  if (length == 0 || length >= capacity) return "";
  value.resize(length);
  return value;
}

// The length counts the final null, so a text that just fits has the length MAX_PATH.
std::string ExpandedEnvironment(const std::string& text) {
  char expanded[MAX_PATH] = {};
  DWORD length = ExpandEnvironmentStringsA(text.c_str(), expanded, MAX_PATH);
  return length == 0 || length > MAX_PATH ? std::string() : std::string(expanded);
}

}  // namespace win
