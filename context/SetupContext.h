// The process-wide values of one run and the start-up and end steps.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "context/Registry.h"
#include "platform/WindowsIdentity.h"

namespace setup {

// Product identity, set by the prepare step.
extern std::string ProgName;
extern std::string ProgCaptionEng;
extern std::string ProgCaptionRus;
extern std::string ProgVersion;

// Constants and settings of the build; the maker's are defined in MakerValues.cpp.
extern const char* const WindowsCurrentVersionKey;  // "Software\Microsoft\Windows\CurrentVersion\"
extern const std::string UninstallKey;              // WindowsCurrentVersionKey + "Uninstall\"
extern const char* const CompatibilityKey;         // HKLM key of the player's compatibility entry
extern const char* const CompanyKeyName;            // the maker's key name under "Software"
extern const std::string CompanyKey;                // "Software\" + CompanyKeyName + "\"
extern const char* const SiteUrl;                   // the maker's web address, no final "/"
extern const char* const PublisherLatin;            // the maker's name, Latin form
extern const char* const PublisherCyrillic;         // and Cyrillic form (Windows-1251)

// Start-up values.
extern LCID UserLCID;
extern bool UseRussian;
// The Windows that start-up identified; read-only afterwards.
extern platform::WindowsIdentity RunningWindows;

// The installation folder; ends with "\" whenever another module reads it.
extern std::wstring InstallDir;

// The player's executable in `folder` (ending with "\"): ProgName + ".exe". Never fails.
std::wstring PlayerPathIn(const std::wstring& folder);

// True for the seven locales whose users get the Russian built-in messages (whole identifiers only).
bool IsRussianLocale(LCID lcid);

// Sets the product's name, captions and version (the setup and the uninstaller share them); never fails.
void SetProductIdentity();

// The access of every key the run works on: KEY_ALL_ACCESS, in the 64-bit view on 64-bit Windows (as
// start-up identified it). Never fails.
REGSAM RunKeyAccess();

// The start-up step: seeds the random generator, reads the locale, identifies Windows.
void InitializeSetupContext();

// The product's key under HKEY_CURRENT_USER, created when missing unless `create` is false; a key that is
// not open on failure (or when it is missing and not to be created).
RegKey ProductKey(bool create = true);

}  // namespace setup
