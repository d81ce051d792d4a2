// Binding of the Win32 seam: the system libraries come from the system folder, never from the program's.
#include "runtime/Win32.h"

#include <string>

namespace win {

#define SEAM(library, name) Fn<decltype(&::name)> name;
#include "Win32Functions.inc"
#undef SEAM

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

HMODULE Kernel32() { return ::GetModuleHandleA("kernel32.dll"); }

// Where Windows has no SetDefaultDllDirectories, a full path in the system folder keeps a planted copy out.
HMODULE LoadFromSystemFolder(const char* library, bool searchSystemOnly) {
  std::string name = std::string(library) + ".dll";
  if (searchSystemOnly) return ::LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  char folder[MAX_PATH] = {};
  UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return ::LoadLibraryExA((std::string(folder) + "\\" + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

template <class F>
void Bind(Fn<F>& fn, HMODULE module, const char* name) {
  if (module) fn.real = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

void BindSystemLibraries() {
  auto setDirectories = reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(::GetProcAddress(Kernel32(), "SetDefaultDllDirectories")));
  bool searchSystemOnly = setDirectories && setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  HMODULE kernel32 = Kernel32();
  HMODULE user32 = LoadFromSystemFolder("user32", searchSystemOnly);
  HMODULE gdi32 = LoadFromSystemFolder("gdi32", searchSystemOnly);
  HMODULE advapi32 = LoadFromSystemFolder("advapi32", searchSystemOnly);
  HMODULE shell32 = LoadFromSystemFolder("shell32", searchSystemOnly);
  HMODULE ole32 = LoadFromSystemFolder("ole32", searchSystemOnly);
  HMODULE version = LoadFromSystemFolder("version", searchSystemOnly);
  HMODULE comctl32 = LoadFromSystemFolder("comctl32", searchSystemOnly);
  // Windows 7 has no shcore: its functions stay unbound there.
  HMODULE shcore = LoadFromSystemFolder("shcore", searchSystemOnly);
  (void)kernel32, (void)user32, (void)gdi32, (void)advapi32, (void)shell32, (void)ole32, (void)version,
      (void)comctl32, (void)shcore;
#define SEAM(library, name) Bind(name, library, #name);
#include "Win32Functions.inc"
#undef SEAM
}

}  // namespace win
