// Binding of the Win32 seam: the system libraries come from the system folder, never from the program's.
#include "runtime/Win32.h"

#include <string>
#include <string_view>

namespace win {

#define SEAM(library, name) Fn<decltype(&::name)> name;
#include "Win32Functions.inc"
#undef SEAM

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// Whether BindSystemLibraries could keep every later load to the system folder.
bool searchSystemFolderOnly = false;

HMODULE Kernel32() { return ::GetModuleHandleA("kernel32.dll"); }

// Where Windows has no SetDefaultDllDirectories, a full path in the system folder keeps a planted copy out.
HMODULE LoadFromSystemFolder(const char* library, bool searchSystemOnly) {
  std::string name = std::string(library) + ".dll";
  if (searchSystemOnly) return ::LoadLibraryExA(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  wchar_t folder[MAX_PATH] = {};
  UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + std::wstring(name.begin(), name.end());
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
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
  HMODULE comctl32 = nullptr;  // bound by BindCommonControls
  // Windows 7 has no shcore: its functions stay unbound there.
  HMODULE shcore = LoadFromSystemFolder("shcore", searchSystemOnly);
  (void)kernel32, (void)user32, (void)gdi32, (void)advapi32, (void)shell32, (void)ole32, (void)version,
      (void)comctl32, (void)shcore;
#define SEAM(library, name) Bind(name, library, #name);
#include "Win32Functions.inc"
#undef SEAM
  searchSystemFolderOnly = searchSystemOnly;
}

namespace {

BOOL CALLBACK BindCommonControlsOnce(PINIT_ONCE, PVOID, PVOID*) {
  HMODULE comctl32 = LoadFromSystemFolder("comctl32", searchSystemFolderOnly);
#define SEAM(library, name) \
  if constexpr (std::string_view(#library) == "comctl32") Bind(name, comctl32, #name);
#include "Win32Functions.inc"
#undef SEAM
  return TRUE;
}

}  // namespace

bool BindCommonControls() {
  // Bound once even when two threads make their first windows at the same time: the other waits for it.
  static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  ::InitOnceExecuteOnce(&once, BindCommonControlsOnce, nullptr, nullptr);
  return InitCommonControls.real != nullptr;
}

}  // namespace win
