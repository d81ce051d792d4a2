// What Windows writes into a caller's text buffer: the system folders and environment values, in UTF-16.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// The system folder (GetSystemDirectoryW), without a final "\"; empty when Windows cannot tell it
// within MAX_PATH.
std::wstring SystemDirectory();
// The Windows folder (GetWindowsDirectoryW), without a final "\"; empty when Windows cannot tell it
// within MAX_PATH.
std::wstring WindowsDirectory();
// The folder for temporary files (GetTempPathW), ending with "\"; empty when Windows cannot tell it
// within MAX_PATH.
std::wstring TempDirectory();
// The value of an environment variable; empty when it is not set, is empty, or does not fit `capacity`
// characters (a value cut short would name something else).
std::wstring EnvironmentValue(const wchar_t* name, DWORD capacity = MAX_PATH);
// The text with its environment variables expanded; empty when it cannot be expanded within MAX_PATH.
std::wstring ExpandedEnvironment(const std::wstring& text);

}  // namespace win
