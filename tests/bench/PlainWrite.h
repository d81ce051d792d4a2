// The floor both benchmarks hold the installation against: a payload item written straight from the
// program's resources with one WriteFile, nothing else.
#pragma once

#include <windows.h>

#include "install/Manifest.h"

inline void WritePlainly(const install::PayloadItem& item) {
  HRSRC found = ::FindResourceA(nullptr, item.resourceName.c_str(), item.kind.c_str());
  HGLOBAL loaded = ::LoadResource(nullptr, found);
  HANDLE file = ::CreateFileW(item.targetPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, ::LockResource(loaded), ::SizeofResource(nullptr, found), &written, nullptr);
  ::CloseHandle(file);
}
