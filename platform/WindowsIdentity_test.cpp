// Tests of the identification through the seam and against the running Wine.
#include "platform/WindowsIdentity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "runtime/Win32.h"

namespace {

// ---- Fakes of the version facts ----------------------------------------------------------------

std::vector<DWORD> versionSizes;
// Hooks are plain function pointers and cannot capture anything, so the fakes and the tests share
// their data through globals. SetUp does not reset this record; a test that needs certain facts
// calls SetFakeVersion.
OSVERSIONINFOEXA fakeVersion;
// Makes only the call with the extended size fail, which forces ReadVersion to its second attempt.
bool extendedFails = false;

BOOL WINAPI FakeGetVersionEx(LPOSVERSIONINFOA info) {
  // Noted before the outcome is decided, so that refused attempts are in the list as well.
  versionSizes.push_back(info->dwOSVersionInfoSize);
  if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA) && extendedFails) return FALSE;
  // Copies what follows the size field, and only as much as the caller announced. A basic request
  // therefore gets neither suite nor product type.
  std::memcpy(reinterpret_cast<char*>(info) + sizeof(DWORD), reinterpret_cast<char*>(&fakeVersion) + sizeof(DWORD),
              info->dwOSVersionInfoSize - sizeof(DWORD));
  return TRUE;
}
BOOL WINAPI FailingGetVersionEx(LPOSVERSIONINFOA info) {
  versionSizes.push_back(info->dwOSVersionInfoSize);
  return FALSE;
}

// 9 is x64. SetUp restores this value before each test.
WORD fakeArchitecture = 9;
// SetUp does not restore this one, so a test that depends on the code has to set it itself.
DWORD fakeProductCode = 48;
std::vector<DWORD> productInfoArguments;

void WINAPI FakeNativeSystemInfo(LPSYSTEM_INFO info) {
  *info = SYSTEM_INFO{};
  info->wProcessorArchitecture = fakeArchitecture;
}
void WINAPI FakeSystemInfo(LPSYSTEM_INFO info) {
  *info = SYSTEM_INFO{};
  // Always x86, unlike the native fake, so that a description with "32-bit" proves that the
  // fallback was taken.
  info->wProcessorArchitecture = 0;
}
BOOL WINAPI FakeProductInfo(DWORD major, DWORD minor, DWORD spMajor, DWORD spMinor, PDWORD code) {
  // Replaced at each call, so the list shows only the latest query.
  productInfoArguments = {major, minor, spMajor, spMinor};
  *code = fakeProductCode;
  return TRUE;
}
// A function that the running Windows lacks, as the seam leaves it: unbound, for the object's lifetime.
template <class F>
class Unbound {
 public:
  // Both pointers are cleared because the fixture has already hooked the function; the hook alone
  // would keep it callable. The destructor puts both back, and as a local object it does so before
  // the fixture's hooks go.
  explicit Unbound(win::Fn<F>& fn) : fn_(fn), saved_(fn) { fn_.real = fn_.hook = nullptr; }
  ~Unbound() { fn_ = saved_; }
  // A copy would write the saved pointers back a second time, at the end of its own life.
  Unbound(const Unbound&) = delete;
  Unbound& operator=(const Unbound&) = delete;

 private:
  win::Fn<F>& fn_;
  win::Fn<F> saved_;
};

// Counts the interpreter lookups (each "ver" run makes one) and can hide or replace the interpreter
// and the temporary folder.
int comspecLookups = 0;
// Three states: null passes the lookup to the real function, an empty text hides the interpreter,
// and any other text replaces it.
const char* comspecOverride = nullptr;
std::string tempOverride;

// The values here are ASCII.
DWORD Answer(const std::string& value, LPWSTR buffer, DWORD size) {
  // Returns the length without the terminator, as the real function does on success. An empty
  // value therefore gives 0, the same result as a variable that does not exist.
  const std::wstring wide(value.begin(), value.end());
  std::wcsncpy(buffer, wide.c_str(), size);
  return static_cast<DWORD>(wide.size());
}
DWORD WINAPI CountingGetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size) {
  // The comparison respects case, though Windows does not for variable names. It works because the
  // code under test asks for exactly "ComSpec" and "Temp"; another spelling would reach the real
  // environment.
  const bool comspec = std::wcscmp(name, L"ComSpec") == 0;
  if (comspec) ++comspecLookups;
  if (comspec && comspecOverride) return Answer(comspecOverride, buffer, size);
  if (std::wcscmp(name, L"Temp") == 0 && !tempOverride.empty()) return Answer(tempOverride, buffer, size);
  // Calling through `real` avoids entering this hook again.
  return win::GetEnvironmentVariableW.real(name, buffer, size);
}

// Starts from a zeroed record, so the suite mask is 0. The build is 9200 for every version, and
// the text must fit the fixed service-pack field.
void SetFakeVersion(DWORD major, DWORD minor, BYTE productType, const char* csd) {
  fakeVersion = OSVERSIONINFOEXA{};
  fakeVersion.dwMajorVersion = major;
  fakeVersion.dwMinorVersion = minor;
  fakeVersion.dwBuildNumber = 9200;
  fakeVersion.dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::strcpy(fakeVersion.szCSDVersion, csd);
  fakeVersion.wProductType = productType;
}

// The hooks are members and so live exactly as long as each test's fixture object. With them the
// version, architecture, product code and interpreter come from the globals above, while the
// registry and system metrics are still those of the running system.
class FakedIdentity : public ::testing::Test {
 protected:
  void SetUp() override {
    versionSizes.clear();
    productInfoArguments.clear();
    extendedFails = false;
    fakeArchitecture = 9;
    comspecLookups = 0;
    // Hides the interpreter, so that a "ver" request is counted but starts no process.
    comspecOverride = "";
  }
  win::Hook<decltype(&::GetVersionExA)> version_{win::GetVersionExA, FakeGetVersionEx};
  win::Hook<decltype(&::GetNativeSystemInfo)> nativeInfo_{win::GetNativeSystemInfo, FakeNativeSystemInfo};
  win::Hook<decltype(&::GetProductInfo)> productInfo_{win::GetProductInfo, FakeProductInfo};
  win::Hook<decltype(&::GetSystemInfo)> systemInfo_{win::GetSystemInfo, FakeSystemInfo};
  win::Hook<decltype(&::GetEnvironmentVariableW)> env_{win::GetEnvironmentVariableW, CountingGetEnvironmentVariable};
};

// ---- Identification -------------------------------------------------------------------------

TEST(Identity, RunningWineIsWindows7ServicePack1On64Bit) {
  comspecLookups = 0;
  // Null lets the real interpreter be found. A FakedIdentity test that ran before would otherwise
  // leave it hidden.
  comspecOverride = nullptr;
  win::Hook<decltype(&::GetEnvironmentVariableW)> env{win::GetEnvironmentVariableW, CountingGetEnvironmentVariable};
  // Wine answers the product query of 6.0 with Ultimate N (28) on a workstation.
  const platform::WindowsIdentity identity = platform::IdentifyRunningWindows();
  EXPECT_EQ(identity.description, "Microsoft Windows 7 Ultimate N 64-bit Service Pack 1");
  EXPECT_TRUE(identity.win64);
  EXPECT_FALSE(identity.server);
  EXPECT_TRUE(identity.vistaOrLater);
  EXPECT_EQ(comspecLookups, 0) << "\"ver\" is run only on 6.2 and unknown versions";
}

// A Windows that cannot be identified is unknown, and none of the flags is claimed for it.
void ExpectUnknown(const platform::WindowsIdentity& identity) {
  // The checks do not stop at the first mismatch, so one failure shows the description and all
  // flags together.
  EXPECT_EQ(identity.description, "unknown");
  EXPECT_FALSE(identity.win64);
  EXPECT_FALSE(identity.server);
  EXPECT_FALSE(identity.vistaOrLater);
}

TEST_F(FakedIdentity, BothVersionQueriesFailingIsUnknown) {
  // Placed over the fixture's own hook for this test only.
  win::Hook<decltype(&::GetVersionExA)> failing{win::GetVersionExA, FailingGetVersionEx};
  ExpectUnknown(platform::IdentifyRunningWindows());
  // 156 bytes is the extended record and 148 the basic one, so the order shows that the extended
  // form is tried first.
  EXPECT_EQ(versionSizes, (std::vector<DWORD>{156, 148}));
}

TEST_F(FakedIdentity, OtherPlatformIsUnknown) {
  SetFakeVersion(6, 1, 1, "");
  // Must follow SetFakeVersion, which sets the NT platform. The other facts describe a valid 6.1
  // workstation, leaving the platform as the only reason to fail.
  fakeVersion.dwPlatformId = VER_PLATFORM_WIN32s;
  ExpectUnknown(platform::IdentifyRunningWindows());
}

// With the interpreter hidden, "ver" yields an empty text and the family is only a blank, hence
// the two blanks in the descriptions.
TEST_F(FakedIdentity, Version62RunsVerAndAsksForTheProductOf60) {
  struct Row { BYTE type; DWORD code; const char* description; bool server; };
  const Row rows[] = {
      {1, 48, "Microsoft Windows  Professional 64-bit", false},
      {3, 7, "Microsoft Windows Server  Standard Server 64-bit", true},
  };
  for (const Row& r : rows) {
    SetFakeVersion(6, 2, r.type, "");
    fakeProductCode = r.code;
    // Reset for each row, so the expected 1 means one lookup per identification.
    comspecLookups = 0;
    const platform::WindowsIdentity identity = platform::IdentifyRunningWindows();
    EXPECT_EQ(identity.description, r.description);
    EXPECT_EQ(comspecLookups, 1);
    // The product is asked for as 6.0 although the version reported is 6.2.
    EXPECT_EQ(productInfoArguments, (std::vector<DWORD>{6, 0, 0, 0}));
    EXPECT_TRUE(identity.win64);
    EXPECT_EQ(identity.server, r.server);
    EXPECT_TRUE(identity.vistaOrLater);
  }
}

// The architecture is 9 in both rows, so the flag follows the wording of the description and not
// the processor.
TEST_F(FakedIdentity, SixtyFourBitOnlyWhenTheTextSaysSo) {
  // XP x64 and Server 2003 x64 read " x64", not " 64".
  struct Row { BYTE type; const char* description; bool server; };
  const Row rows[] = {
      {1, "Microsoft Windows XP Professional x64 Service Pack 2", false},
      {3, "Microsoft Windows Server 2003 Standard x64 Service Pack 2", true},
  };
  for (const Row& r : rows) {
    SetFakeVersion(5, 2, r.type, "Service Pack 2");
    const platform::WindowsIdentity identity = platform::IdentifyRunningWindows();
    EXPECT_EQ(identity.description, r.description);
    EXPECT_FALSE(identity.win64);
    EXPECT_EQ(identity.server, r.server);
    EXPECT_FALSE(identity.vistaOrLater);
  }
}

// Each missing query leaves its own mark: "32-bit" comes from the x86 answer of FakeSystemInfo,
// "Unknown" from the absent product code.
TEST_F(FakedIdentity, QueriesThatWindowsLacksFallBackToSystemInfoAndUnknown) {
  SetFakeVersion(6, 1, 1, "Service Pack 1");
  Unbound<decltype(&::GetNativeSystemInfo)> noNativeInfo{win::GetNativeSystemInfo};
  Unbound<decltype(&::GetProductInfo)> noProductInfo{win::GetProductInfo};
  const platform::WindowsIdentity identity = platform::IdentifyRunningWindows();
  EXPECT_EQ(identity.description, "Microsoft Windows 7 Unknown 32-bit Service Pack 1");
  EXPECT_FALSE(identity.win64);
}

TEST_F(FakedIdentity, BasicRecordNamesTheEditionFromTheRegistry) {
  SetFakeVersion(4, 0, 1, "Service Pack 6");
  // The product type 1 set above does not reach the caller, because the basic record ends before
  // that field. "Workstation" must come from the registry.
  extendedFails = true;
  const platform::WindowsIdentity identity = platform::IdentifyRunningWindows();
  EXPECT_EQ(versionSizes, (std::vector<DWORD>{156, 148}));
  // Wine's ProductOptions say "WinNT", and it carries the Q246009 hotfix key.
  EXPECT_EQ(identity.description, "Microsoft Windows NT Workstation Service Pack 6a");
  EXPECT_FALSE(identity.vistaOrLater);
}

// ---- Capture of a command's output -----------------------------------------------------------

struct Started {
  // The application name is kept only as present or not, and the command line as a copy, because
  // the caller's pointers need not outlive the call.
  bool hadApplicationName;
  std::string commandLine;
  BOOL inherit;
  DWORD flags;
  DWORD startupSize, startupFlags;
  WORD show;
};
std::vector<Started> started;

BOOL WINAPI RecordingCreateProcess(LPCWSTR app, LPWSTR line, LPSECURITY_ATTRIBUTES pa, LPSECURITY_ATTRIBUTES ta,
                                   BOOL inherit, DWORD flags, LPVOID env, LPCWSTR dir, LPSTARTUPINFOW si,
                                   LPPROCESS_INFORMATION pi) {
  // Copied before the real call, which may modify the buffer.
  const std::wstring wide = line;
  started.push_back({app != nullptr, std::string(wide.begin(), wide.end()), inherit, flags, si->cb, si->dwFlags,
                     si->wShowWindow});  // the test's paths are ASCII
  // The process is really started, so the tests also see its output and its file.
  return win::CreateProcessW.real(app, line, pa, ta, inherit, flags, env, dir, si, pi);
}

// Calls Windows directly instead of through the seam, so the overrides do not affect it. An unset
// variable gives an empty text.
std::string Environment(const char* name) {
  char buffer[MAX_PATH] = {};
  ::GetEnvironmentVariableA(name, buffer, MAX_PATH);
  return buffer;
}

// Each test captures into a folder of its own: the unit tests run in parallel processes whose
// random generators all start alike, so they would draw the same file names.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    started.clear();
    comspecOverride = nullptr;
    // The test's own name keeps the folders apart between parallel processes.
    tempOverride = Environment("Temp") + "\\sylv-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Creation also fails when the folder already exists, so a leftover of an earlier run stops
    // the test here.
    ASSERT_TRUE(::CreateDirectoryA(tempOverride.c_str(), nullptr)) << tempOverride;
  }
  void TearDown() override {
    // RemoveDirectoryA removes only empty folders, so its success shows that the capture deleted
    // its file.
    EXPECT_TRUE(::RemoveDirectoryA(tempOverride.c_str())) << "the capture left a file in " << tempOverride;
    // An empty override restores the real folder for later tests in the same process.
    tempOverride.clear();
  }
  win::Hook<decltype(&::CreateProcessW)> create_{win::CreateProcessW, RecordingCreateProcess};
  win::Hook<decltype(&::GetEnvironmentVariableW)> env_{win::GetEnvironmentVariableW, CountingGetEnvironmentVariable};
};

TEST_F(Capture, VerRunsHiddenAndItsFileIsRemoved) {
  const std::string output = platform::CaptureCommandOutput("ver");
  EXPECT_NE(output.find("Windows"), std::string::npos) << output;
  EXPECT_EQ(output.substr(output.size() - 2), "\r\n");
  ASSERT_EQ(started.size(), 1u);
  const Started& s = started[0];
  EXPECT_FALSE(s.hadApplicationName);
  EXPECT_FALSE(s.inherit);
  // 0x200 for the new process group plus 0x10 for the new console.
  EXPECT_EQ(s.flags, 0x210u);
  // 68 bytes is the size of STARTUPINFOW in a 32-bit program; a 64-bit build would have a larger
  // one.
  EXPECT_EQ(s.startupSize, 68u);
  EXPECT_EQ(s.startupFlags, static_cast<DWORD>(STARTF_USESHOWWINDOW));
  EXPECT_EQ(s.show, SW_HIDE);

  const std::string folder = tempOverride + "\\";
  const std::string prefix = Environment("ComSpec") + " /c ver > \"" + folder;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  ASSERT_EQ(s.commandLine.rfind(prefix, 0), 0u) << s.commandLine;
  const std::string letters = s.commandLine.substr(prefix.size());
  // Eight random letters and the closing quote.
  ASSERT_EQ(letters.size(), 9u) << s.commandLine;
  EXPECT_EQ(letters.back(), '"');
  for (char c : letters.substr(0, 8)) EXPECT_TRUE(c >= 'a' && c <= 'z') << s.commandLine;
  const std::string file = folder + letters.substr(0, 8);
  EXPECT_EQ(::GetFileAttributesA(file.c_str()), INVALID_FILE_ATTRIBUTES) << file;
}

TEST_F(Capture, NoInterpreterGivesNothing) {
  comspecOverride = "";
  EXPECT_EQ(platform::CaptureCommandOutput("ver"), "");
  // The empty list shows that the function returned before starting anything.
  EXPECT_TRUE(started.empty());
}

TEST_F(Capture, InterpreterThatCannotStartGivesOneLineBreak) {
  comspecOverride = "C:\\nowhere\\cmd.exe";
  EXPECT_EQ(platform::CaptureCommandOutput("ver"), "\r\n");
  // The attempt is recorded before the real call fails, so it counts although no process ran.
  EXPECT_EQ(started.size(), 1u);
}

}  // namespace
