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

struct Link {
  std::string target, folder, description, arguments, iconPath;
  int icon = -1;
  DWORD showCommand = 0;  // read from the file: Wine's IShellLink answers 1 whatever was saved
};
// Reads a shell link file back through the shell link object; false when it cannot be loaded.
bool ReadLink(const std::string& path, Link& link);

// A value of the key (64-bit view): type, and data as text (REG_SZ) or number (REG_DWORD).
struct RegValue {
  std::string name;
  DWORD type = 0;
  std::string text;
  DWORD number = 0;
};
std::vector<RegValue> ValuesOf(HKEY root, const std::string& path);
// Reads a shared Shell Folders value of the machine or the user, with its final "".
std::string ShellFolder(HKEY root, const std::string& name);
// Size of every file below the folder, in bytes.
unsigned long long FolderBytes(const std::string& folder);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string Today();

// Runs the setup until it ends, answering every message box with OK and recording them.
std::vector<Box> RunToEndAnsweringOk(Process& setup, DWORD timeoutMs = 60000);

}  // namespace journey
