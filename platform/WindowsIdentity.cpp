// Gathers the version facts through the seam and derives the description and the three flags.
#include "platform/WindowsIdentity.h"

#include <cstring>
#include <optional>

#include "platform/CommandCapture.h"
#include "platform/WindowsEdition.h"
#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/Random.h"
#include "runtime/SystemText.h"
#include "runtime/Win32.h"

namespace platform {

namespace {

const char* const kHotfixKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";
const char* const kProductOptionsKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";

// The caller must set f.extended first, because it decides whether suite and product type are
// taken over or left at 0.
void CopyVersion(const OSVERSIONINFOEXA& v, VersionFacts& f) {
  f.major = v.dwMajorVersion;
  f.minor = v.dwMinorVersion;
  f.build = v.dwBuildNumber;
  f.platformId = v.dwPlatformId;
  // The array size bounds the search for the terminator, so a text that fills the field is not
  // read past its end.
  f.csd.assign(v.szCSDVersion, strnlen(v.szCSDVersion, sizeof v.szCSDVersion));
  f.suiteMask = f.extended ? v.wSuiteMask : 0;
  f.productType = f.extended ? v.wProductType : 0;
}

// The extended record first; systems before NT 4.0 SP6 accept only the basic one.
bool ReadVersion(VersionFacts& f) {
  // One buffer serves both attempts, since the extended record begins with the fields of the basic
  // one. The size field tells Windows which of the two is meant.
  OSVERSIONINFOEXA v{};
  v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  f.extended = win::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&v)) != 0;
  if (!f.extended) {
    // Cleared so that nothing of the failed attempt remains in the record.
    v = OSVERSIONINFOEXA{};
    v.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!win::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&v))) return false;
  }
  CopyVersion(v, f);
  return true;
}

// A 32-bit program sees x86 from GetSystemInfo under WOW64; only the native query tells x64.
// Windows before XP lacks the native query, Windows before Vista the product query: the seam leaves
// them unbound there.
uint16_t NativeArchitecture() {
  SYSTEM_INFO info{};
  if (win::GetNativeSystemInfo.Available())
    win::GetNativeSystemInfo(&info);
  else
    win::GetSystemInfo(&info);
  return info.wProcessorArchitecture;
}

std::optional<uint32_t> QueryProductCode() {
  DWORD code = 0;
  // The question is always put for version 6.0, whatever version runs. A failure gives nothing
  // instead of 0, because 0 would be reported as a code, "Unknown 0x0".
  if (!win::GetProductInfo.Available() || !win::GetProductInfo(6, 0, 0, 0, &code)) return std::nullopt;
  return code;
}

bool HotfixKeyOpens() {
  win::RegistryKey key;
  // Being able to open the key is the whole test; no value is read.
  return win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kHotfixKey, 0, KEY_QUERY_VALUE, key.Put()) == ERROR_SUCCESS;
}

std::optional<std::string> ReadProductOptionsType() {
  win::RegistryKey key;
  if (win::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProductOptionsKey, 0, KEY_QUERY_VALUE, key.Put()) != ERROR_SUCCESS)
    return std::nullopt;
  char buffer[256] = {};
  DWORD type = 0, size = sizeof buffer;
  const LONG rc =
      win::RegQueryValueExA(key.Get(), "ProductType", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  // A value longer than the buffer makes the query fail and counts as absent, like one of another
  // type.
  if (rc != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  // Registry text may be stored without its final zero, so the length is limited to the bytes
  // returned.
  return std::string(buffer, strnlen(buffer, size));
}

// Only functions are handed over. Nothing is queried and no process starts until NameWindows calls
// one of them.
EditionQueries SystemQueries() {
  return {QueryProductCode, [](int index) { return win::GetSystemMetrics(index); }, HotfixKeyOpens,
          ReadProductOptionsType, [] { return CaptureCommandOutput("ver"); }};
}

std::string RandomLetters(size_t count) {
  std::string letters;
  // The remainder runs from 0 to 25: 0 gives 'a' and 25 gives 'z'.
  for (size_t i = 0; i < count; ++i) letters += static_cast<char>('a' + rnd::NextRandom() % 26);
  return letters;
}

// The command line is taken by value because CreateProcessW needs a buffer it may write to. A
// failed start is not reported; the caller notices it only by the absent output file.
void RunHiddenAndWait(std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!win::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                           CREATE_NEW_CONSOLE | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process))
    return;
  win::KernelHandle started(process.hProcess), thread(process.hThread);
  // Without this wait the caller would read and delete the file while the command may still be
  // writing. There is no time limit, so a command that never ends blocks the caller.
  win::WaitForSingleObject(started.Get(), INFINITE);
}

}  // namespace

WindowsIdentity IdentifyRunningWindows() {
  VersionFacts facts;
  // The default identity already says "unknown" with all flags false, so each early return gives a
  // complete answer.
  if (!ReadVersion(facts)) return {};
  facts.architecture = NativeArchitecture();
  const Identification id = NameWindows(facts, SystemQueries());
  if (!id.ok) return {};
  WindowsIdentity identity;
  identity.description = ComposeDescription(id.name, id.servicePack);
  // The blank matters: "Ultimate 64-bit" matches, while "Standard x64" does not because an x
  // precedes the digits. Changing the wording of a name can therefore change both this flag and
  // the server flag.
  identity.win64 = identity.description.find(" 64") != std::string::npos;
  identity.server = identity.description.find("Server") != std::string::npos;
  identity.vistaOrLater = id.vistaOrLater;
  return identity;
}

std::string CaptureCommandOutput(const std::string& command) {
  const std::wstring comspec = win::EnvironmentValue(L"ComSpec", MAX_PATH);
  if (comspec.empty()) return "";
  // The command and the random name are ASCII; the folders may hold any letters (a user's profile).
  const std::string name = RandomLetters(8);
  const std::wstring file = fs::EndingWithBackslash(win::EnvironmentValue(L"Temp", 32767)) + std::wstring(name.begin(), name.end());
  RunHiddenAndWait(CaptureCommandLine(comspec, std::wstring(command.begin(), command.end()), file));
  // A missing file is treated as empty output, the case of an interpreter that could not start.
  std::string result = CapturedLines(fs::ReadWholeFile(file).value_or(""));
  win::DeleteFileW(file.c_str());
  // The console program wrote OEM characters. The conversion maps byte to byte, so it can run in
  // place.
  win::OemToCharA(result.data(), result.data());
  return result;
}

}  // namespace platform
