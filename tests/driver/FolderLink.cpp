// Links made through Wine's own path mapping and the host's ln, started as a program of the prefix.
#include "tests/driver/FolderLink.h"

#include <windows.h>

namespace journey {

namespace {

// The host path of a Windows path, through Wine's export of kernel32; empty when it cannot be made.
std::string UnixPath(const std::string& windowsPath) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return "";
  std::wstring wide(windowsPath.size(), L'\0');
  int length = ::MultiByteToWideChar(CP_ACP, 0, windowsPath.data(), static_cast<int>(windowsPath.size()),
                                     wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? length : 0);
  char* name = unixName(wide.c_str());
  if (!name) return "";
  std::string path = name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  return path;
}

bool IsLinkNow(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Starts a host program; Wine starts it by its path, and the process it gives back cannot be waited for.
bool StartHostCommand(std::string command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  if (process.hThread) ::CloseHandle(process.hThread);
  if (process.hProcess) ::CloseHandle(process.hProcess);
  return true;
}

// Waits until `done` holds, for as long as a host program may take to start on a busy machine.
template <class Done>
bool WaitUntil(Done done) {
  for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < 30000; ::Sleep(20))
    if (done()) return true;
  return done();
}

}  // namespace

bool MakeLink(const std::string& link, const std::string& target) {
  std::string from = UnixPath(link), to = UnixPath(target);
  if (from.empty() || to.empty()) return false;
  if (!StartHostCommand("/bin/ln -s \"" + to + "\" \"" + from + "\"")) return false;
  return WaitUntil([&] { return IsLinkNow(link); });
}

bool RemoveLink(const std::string& link) {
  std::string path = UnixPath(link);
  if (path.empty() || !StartHostCommand("/bin/rm -f \"" + path + "\"")) return false;
  return WaitUntil([&] { return ::GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES && !IsLinkNow(link); });
}

}  // namespace journey
