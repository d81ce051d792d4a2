// What journeys share: the registry and files of the journey's own prefix, read and prepared directly.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace journey {

// The default installation folder of a fresh 64-bit prefix.
inline const std::string kDefaultInstallDir = "C:\\Program Files\\Sylv\\";
inline const char* const kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";

// Registry access in the 64-bit view (where the setup works on a 64-bit Windows).
void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& value);
void DeleteValue(HKEY root, const std::string& path, const std::string& name);
// The value's text, or "<missing>" when there is none.
std::string GetString(HKEY root, const std::string& path, const std::string& name);
bool KeyExists(HKEY root, const std::string& path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::vector<std::string> FolderEntries(const std::string& folder);  // names, without "." and ".."
bool CopyInto(const std::string& file, const std::string& folder);

// Runs the setup until it ends, answering every message box with OK and recording them.
std::vector<Box> RunToEndAnsweringOk(Process& setup, DWORD timeoutMs = 60000);

}  // namespace journey
