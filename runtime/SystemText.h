// What Windows writes into a caller's text buffer: the system folders and environment values.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// The system folder (GetSystemDirectoryA), without a final "\"; empty when Windows cannot tell it
// within MAX_PATH.
std::string SystemDirectory();
// The Windows folder (GetWindowsDirectoryA), without a final "\"; empty when Windows cannot tell it
// within MAX_PATH.
std::string WindowsDirectory();
// The folder for temporary files (GetTempPathA), ending with "\"; empty when Windows cannot tell it
// within MAX_PATH.
std::string TempDirectory();
// The value of an environment variable; empty when it is not set, is empty, or does not fit `capacity`
// characters (a value cut short would name something else).
std::string EnvironmentValue(const char* name, DWORD capacity = MAX_PATH);
// The text with its environment variables expanded; empty when it cannot be expanded within MAX_PATH.
std::string ExpandedEnvironment(const std::string& text);

}  // namespace win
