// The system folders and environment values, each read into a buffer whose length Windows reports.
#include "runtime/SystemText.h"

#include "runtime/Win32.h"

namespace win {

namespace {

// A length of 0 is a failure, and one of `MAX_PATH` or more is the size the text would need.
std::wstring FolderFrom(UINT (*ask)(LPWSTR, UINT)) {
  wchar_t folder[MAX_PATH] = {};
  UINT length = ask(folder, MAX_PATH);
  return length == 0 || length >= MAX_PATH ? std::wstring() : std::wstring(folder, length);
}

}  // namespace

std::wstring SystemDirectory() {
  return FolderFrom([](LPWSTR folder, UINT size) { return GetSystemDirectoryW(folder, size); });
}

std::wstring WindowsDirectory() {
  return FolderFrom([](LPWSTR folder, UINT size) { return GetWindowsDirectoryW(folder, size); });
}

std::wstring TempDirectory() {
  return FolderFrom([](LPWSTR folder, UINT size) { return static_cast<UINT>(GetTempPathW(size, folder)); });
}

std::wstring EnvironmentValue(const wchar_t* name, DWORD capacity) {
  std::wstring value(capacity, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), capacity);
  if (length == 0 || length >= capacity) return L"";
  value.resize(length);
  return value;
}

// The length counts the final null, so a text that just fits has the length MAX_PATH.
std::wstring ExpandedEnvironment(const std::wstring& text) {
  wchar_t expanded[MAX_PATH] = {};
  DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded, MAX_PATH);
  return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(expanded);
}

}  // namespace win
