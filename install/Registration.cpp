// Registration of the product after the wizard: the values of its Uninstall entry, written into a key its
// caller owns.
#include "install/Registration.h"

#include <limits>
#include <optional>

#include "context/SetupContext.h"
#include "install/FolderTools.h"
#include "install/SystemLocations.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"

namespace install {

namespace {

UninstallValue Text(const std::string& name, const std::wstring& text) { return {name, false, text, 0}; }
UninstallValue Text(const std::string& name, const std::string& text, UINT codePage = CP_ACP) {
  return Text(name, text::WideFromCodePage(text, codePage));
}
UninstallValue Number(const std::string& name, int32_t number) { return {name, true, L"", number}; }

std::wstring PlayerPath() { return setup::PlayerPathIn(setup::InstallDir); }
std::wstring UninstallerPath() { return setup::InstallDir + L"uninstall.exe"; }
// Deployment tools start this one: quoted, since the folder may hold blanks.
std::wstring QuietUninstallCommand() { return L"\"" + UninstallerPath() + L"\" /VERYSILENT"; }

std::string EntryName(const std::string& value) {
  return "HKEY_LOCAL_MACHINE\\" + setup::UninstallKey + setup::ProgName + "\\" + value;
}

// Texts go as UTF-16: a path or a module's text keeps its letters on a system of any code page.
bool WriteUninstallValue(setup::RegKey& entry, const UninstallValue& value) {
  if (value.isNumber) return entry.WriteInteger(value.name, value.number);
  return entry.WriteWideString(value.name, value.text);
}

// The name of the first value that cannot be written, which ends the writing; nothing when all were.
std::optional<std::string> WriteUninstallValues(setup::RegKey& entry, const std::string& displayName) {
  for (const UninstallValue& value : UninstallValues(displayName)) {
    if (!WriteUninstallValue(entry, value)) return value.name;
    if (value.isNumber)
      setup::Note("Registry value written: " + EntryName(value.name) + " = " + std::to_string(value.number));
    else
      setup::NoteWide(lang::SystemWide("Registry value written: " + EntryName(value.name) + " = ") + value.text);
  }
  return std::nullopt;
}

// The value's name when it could not be written; nothing when it was, or when the size is unknown.
std::optional<std::string> WriteEstimatedSize(const Run& run, setup::RegKey& entry) {
  // The installed product's size: the run's kept files and journal go when it ends.
  int64_t size = FolderSizeKiB(setup::InstallDir, run.FileBytesBelow(setup::InstallDir));
  if (size == -1) return std::nullopt;
  const std::string name = "EstimatedSize";
  if (!entry.WriteInteger(name, EstimatedSizeValue(size))) return name;
  setup::Note("Registry value written: " + EntryName(name) + " = " + std::to_string(EstimatedSizeValue(size)));
  return std::nullopt;
}

// The user learns why the product is not fully registered: in the one box of the run that is undone,
// or in a box of its own when the installation is complete all the same.
void ReportUnwrittenValue(Run& run, const std::string& name, bool complete) {
  const setup::BuiltInText unwritten = setup::BuiltIn(setup::TextId::FailedToSetData, {.name = name});
  run.NoteFailure(L"Registration stopped at a registry value that could not be written: " + unwritten.english, unwritten);
  if (complete || !run.Active()) setup::ErrorBox(unwritten);
}

// The number of one dot-separated component; -1 unless it is all digits and fits.
int32_t ComponentNumber(std::string_view component) {
  if (component.empty() || component.size() > 10) return -1;
  int64_t number = 0;
  for (const char c : component) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(number);
}

}  // namespace

VersionNumbers LeadingVersionNumbers(std::string_view version) {
  const size_t firstDot = version.find('.');
  const std::string_view first = version.substr(0, firstDot);
  if (firstDot == std::string_view::npos) return {ComponentNumber(first), -1};
  const std::string_view rest = version.substr(firstDot + 1);
  return {ComponentNumber(first), ComponentNumber(rest.substr(0, rest.find('.')))};
}

std::vector<UninstallValue> UninstallValues(const std::string& displayName) {
  const std::string help = std::string(setup::SiteUrl) + "/" + setup::ProgName + ".htm";
  std::vector<UninstallValue> values{Text("DisplayName", displayName, lang::ModuleCodePage()), Text("UninstallString", UninstallerPath()),
                                     Text("QuietUninstallString", QuietUninstallCommand()),
                                     Text("DisplayIcon", PlayerPath()), Text("DisplayVersion", setup::ProgVersion)};
  const VersionNumbers version = LeadingVersionNumbers(setup::ProgVersion);
  if (version.major != -1) values.push_back(Number("VersionMajor", version.major));
  if (version.minor != -1) values.push_back(Number("VersionMinor", version.minor));
  values.push_back(Text("InstallLocation", fs::WithoutTrailingBackslash(setup::InstallDir)));
  values.push_back(Text("InstallDate", DateStamp()));
  values.push_back(setup::UseRussian ? Text("Publisher", setup::PublisherCyrillic, text::kCyrillicCodePage)
                                     : Text("Publisher", setup::PublisherLatin));
  values.push_back(Text("URLInfoAbout", setup::SiteUrl));
  values.push_back(Text("HelpLink", help));
  values.push_back(Text("URLUpdateInfo", help));
  return values;
}

int32_t EstimatedSizeValue(int64_t sizeKiB) {
  constexpr int64_t kLargest = std::numeric_limits<uint32_t>::max();
  uint32_t clamped = static_cast<uint32_t>(sizeKiB < 0 ? 0 : (sizeKiB > kLargest ? kLargest : sizeKiB));
  return static_cast<int32_t>(clamped);  // the same 32 bits, written as a DWORD
}

setup::RegKey OpenUninstallEntry() {
  return setup::RegKey::Create(HKEY_LOCAL_MACHINE, setup::UninstallKey + setup::ProgName, setup::RunKeyAccess());
}

bool RegisterProduct(Run& run, setup::RegKey& entry, const std::string& displayName) {
  const std::optional<std::string> unwritten = WriteUninstallValues(entry, displayName);
  if (unwritten) ReportUnwrittenValue(run, *unwritten, false);
  return !unwritten;
}

void RegisterEstimatedSize(Run& run, setup::RegKey& entry) {
  if (const std::optional<std::string> unwritten = WriteEstimatedSize(run, entry))
    ReportUnwrittenValue(run, *unwritten, true);
}

}  // namespace install
