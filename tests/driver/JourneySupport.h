// What journeys share: the registry and files of the journey's own prefix, read and prepared directly.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tests/driver/Driver.h"

namespace journey {

// The default installation folder of a fresh 64-bit prefix.
inline const std::string kDefaultInstallDir = "C:\\Program Files\\Sylv\\";
inline const char* const kCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
// The product's Uninstall entry and the key of the player's compatibility entry (HKEY_LOCAL_MACHINE).
inline const std::string kUninstallEntry = std::string(kCurrentVersionKey) + "\\Uninstall\\Sylv";
inline const std::string kLayers = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
// The files of the main manifest, in the order of installation.
inline const char* const kMainItems[] = {
    "bass.dll", "bassflac.dll", "bassmix.dll", "basswma.dll", "basswv.dll", "uninstall.exe", "volwake.exe",
    "Sylv.exe", "syac.3bs", "sybf.cok", "sych.ics", "sycu.3bs", "syda.3bs", "sydc.3bs", "sydw.cok", "syef.3bs",
    "syes.3bs", "syfl.cok", "syfr.cok", "syfw.3bs", "sygh.cok", "sygu.cok", "syha.cok", "syif.cok", "syna.3bs",
    "synb.3bs", "syng.cok", "synw.3bs", "sylv.3bs", "syrs.3bs", "sywp.cok"};

// Registry access in the 64-bit view (where the setup works on a 64-bit Windows).
void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& value);
void DeleteValue(HKEY root, const std::string& path, const std::string& name);
// The value's text, or "<missing>" when there is none.
std::string GetString(HKEY root, const std::string& path, const std::string& name);
bool KeyExists(HKEY root, const std::string& path);

bool FileExists(const std::string& path);
// Waits until the test program file_holder.exe, started as `holder`, holds its file open; false when it
// ended first or did not in time.
bool WaitUntilHolding(const Process& holder);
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
// The target path a shell link file stores, read through IShellLinkW; empty when it cannot be loaded.
std::wstring WideLinkTarget(const std::wstring& path);
// The value's text read as UTF-16 (64-bit view), or "<missing>" when there is none.
std::wstring GetWideString(HKEY root, const std::string& path, const std::wstring& name);
// Writes a REG_SZ of UTF-16 text in both views of the registry.
void SetWideStringInBothViews(HKEY root, const std::string& path, const std::wstring& name, const std::wstring& value);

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
// Every file below the folder with its bytes, sub-folders included: path below the folder -> bytes.
using Files = std::map<std::string, std::string>;
Files FilesBelow(const std::string& folder);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string Today();

// Runs the setup until it ends, answering every message box with OK and recording them.
std::vector<Box> RunToEndAnsweringOk(Process& setup, DWORD timeoutMs = 60000);

}  // namespace journey
