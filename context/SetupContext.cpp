// Setup context: the run's shared values, start-up and end.
#include "context/SetupContext.h"

#include "runtime/Random.h"
#include "runtime/Win32.h"

namespace setup {

std::string ProgName;
std::string ProgCaptionEng;
std::string ProgCaptionRus;
std::string ProgVersion;

const char* const WindowsCurrentVersionKey = "Software\\Microsoft\\Windows\\CurrentVersion\\";
const std::string UninstallKey = std::string(WindowsCurrentVersionKey) + "Uninstall\\";
const char* const CompatibilityKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
const std::string CompanyKey = std::string("Software\\") + CompanyKeyName + "\\";

LCID UserLCID = 0;
bool UseRussian = false;
platform::WindowsIdentity RunningWindows;
std::wstring InstallDir;

bool IsRussianLocale(LCID lcid) {
  switch (lcid) {
    case 1026: case 1049: case 1058: case 1059: case 1087: case 1092: case 2073:
      return true;
    default:
      return false;
  }
}

void SetProductIdentity() {
  ProgVersion = "2.8.7d.202";
  ProgName = "Sylv";
  ProgCaptionEng = ProgName;
  ProgCaptionRus = "Силв";
}

std::wstring PlayerPathIn(const std::wstring& folder) {
  return folder + std::wstring(ProgName.begin(), ProgName.end()) + L".exe";  // the product's name is ASCII
}

REGSAM RunKeyAccess() { return RunningWindows.win64 ? KEY_ALL_ACCESS | KEY_WOW64_64KEY : KEY_ALL_ACCESS; }

void InitializeSetupContext() {
  rnd::SeedRandom();
  UserLCID = win::GetUserDefaultLCID();
  UseRussian = IsRussianLocale(UserLCID);
  RunningWindows = platform::IdentifyRunningWindows();
}

RegKey ProductKey(bool create) {
  const std::string path = CompanyKey + ProgName;
  return create ? RegKey::Create(HKEY_CURRENT_USER, path, RunKeyAccess())
                : RegKey::Open(HKEY_CURRENT_USER, path, RunKeyAccess());
}

}  // namespace setup
