// Test support: a shell link file read back through the shell, as Explorer would read it.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

struct LinkContents {
  std::string path, folder, description, arguments, iconPath;  // in the system's code page
  std::wstring wideDescription;
  int icon = -1;
  DWORD showCmd = 0;
};

// The settings of the link file at `linkPath`; all empty when it cannot be loaded. COM must be initialised.
LinkContents ReadLink(const std::wstring& linkPath);
// The same for a path in the system's code page.
LinkContents ReadLink(const std::string& linkPath);

}  // namespace testing_support
