// A fault sweep over whole runs of the setup sequence, in a scratch machine: every file operation of a
// first installation and of an upgrade fails once, and the disk fills from every point on. After each
// run the machine is as it was or completely installed, byte for byte; the run says so once, naming
// what failed; nothing of the run's own is left; and a run without the fault then completes.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "context/SetupContext.h"
#include "install/InstallPass.h"
#include "lang/LangUnit.h"
#include "runtime/Win32.h"
#include "setup/SetupSequence.h"
#include "talk/CommandLine.h"
#include "talk/Dialogue.h"
#include "talk/RunLog.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/ScratchFolder.h"
#include "wizard/SylvSetupForm.h"

namespace {

using testing_support::ReadAll;
using testing_support::RegistrySandbox;
using testing_support::WriteAll;

const char* const kCurrentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
const char* const kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char* const kEntry = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
const char* const kLayers = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
const char* const kSessionManager = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";

// The file operations of the sweep: each call is counted, and the one chosen fails, or from the one
// chosen on every write fails as on a full disk. The run's log is none of them.
struct Faults {
  enum class Mode { Count, FailOnce, FullFrom } mode = Mode::Count;
  int chosen = -1, calls = 0, writes = 0;  // `chosen` counts the calls, or for a full disk the writes
  DWORD error = ERROR_ACCESS_DENIED;
  std::wstring failedPath;  // the file or folder of the operation that failed first
  std::wstring logPath;
  std::map<HANDLE, std::wstring> opened;
};
Faults faults;

std::wstring Wide(const std::string& s) {
  std::wstring wide(s.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

// True when this call is to fail; `isWrite` for the writes a full disk refuses.
bool Fails(const std::wstring& path, bool isWrite) {
  const int call = faults.calls++, write = isWrite ? faults.writes++ : -1;
  bool fails = (faults.mode == Faults::Mode::FailOnce && call == faults.chosen) ||
               (faults.mode == Faults::Mode::FullFrom && write >= faults.chosen);
  if (!fails) return false;
  if (faults.failedPath.empty()) faults.failedPath = path;
  ::SetLastError(faults.mode == Faults::Mode::FullFrom ? ERROR_DISK_FULL : faults.error);
  return true;
}

bool Writes(DWORD access, DWORD disposition) { return (access & GENERIC_WRITE) || disposition != OPEN_EXISTING; }

HANDLE Opened(HANDLE handle, const std::wstring& path) {
  if (handle != INVALID_HANDLE_VALUE) faults.opened[handle] = path;
  return handle;
}

HANDLE WINAPI SweptCreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                               DWORD disposition, DWORD flags, HANDLE model) {
  if (path != faults.logPath && Writes(access, disposition) && Fails(path, false)) return INVALID_HANDLE_VALUE;
  return Opened(::CreateFileW(path, access, share, security, disposition, flags & ~FILE_FLAG_WRITE_THROUGH, model), path);
}
// A handle the sweep did not see opened (the log's, the console's) is passed through.
bool SweptHandle(HANDLE file) { return faults.opened.count(file) && faults.opened[file] != faults.logPath; }
BOOL WINAPI SweptWriteFile(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (SweptHandle(file) && Fails(faults.opened[file], true)) return FALSE;
  return ::WriteFile(file, bytes, size, written, overlapped);
}
// What reaches the disk when is not what the sweep is about: a flush that does not fail, and a write
// through, are left to the system's cache, which keeps the sweep's hundreds of runs quick.
BOOL WINAPI SweptFlush(HANDLE file) {
  if (SweptHandle(file) && Fails(faults.opened[file], false)) return FALSE;
  return TRUE;
}
BOOL WINAPI SweptMoveW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (Fails(from, false)) return FALSE;
  return ::MoveFileExW(from, to, flags & ~MOVEFILE_WRITE_THROUGH);
}
BOOL WINAPI SweptFolderW(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
  if (Fails(path, false)) return FALSE;
  return ::CreateDirectoryW(path, security);
}
BOOL WINAPI SweptClose(HANDLE handle) {
  faults.opened.erase(handle);
  return ::CloseHandle(handle);
}
void WINAPI NoWait(DWORD) {}

// The shell's answer for a known folder, asked once per folder of the sweep: Wine's takes long enough to
// be the most of a run, and it is the same for every run.
std::map<std::string, std::wstring> knownFolders;
HRESULT WINAPI RememberedKnownFolder(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, PWSTR* path) {
  const std::string key(reinterpret_cast<const char*>(&id), sizeof id);
  if (!knownFolders.count(key)) {
    PWSTR found = nullptr;
    if (FAILED(win::SHGetKnownFolderPath.real(id, flags, token, &found)) || !found) return E_FAIL;
    knownFolders[key] = found;
    ::CoTaskMemFree(found);
  }
  const std::wstring& known = knownFolders[key];
  *path = static_cast<PWSTR>(::CoTaskMemAlloc((known.size() + 1) * sizeof(wchar_t)));
  std::copy(known.c_str(), known.c_str() + known.size() + 1, *path);
  return S_OK;
}
HINSTANCE WINAPI StartNothing(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT) { return reinterpret_cast<HINSTANCE>(33); }
// The unit tests share one prefix, where the player stand-in's test holds the player's mapping and window
// meanwhile: a swept run that asked that window to quit would end the other test's player.
HWND WINAPI NoPlayerWindow(LPCSTR, LPCSTR) { return nullptr; }

// Everything of the machine the setup may touch: every file and folder below the scratch folder with its
// bytes (a folder as an entry of its own, so that an empty one left over shows), the Uninstall entry and
// the compatibility entries (a value as key "|" name).
using Machine = std::map<std::string, std::string>;

void AddFiles(const std::string& root, const std::string& below, Machine& machine) {
  WIN32_FIND_DATAA entry;
  HANDLE find = ::FindFirstFileA((root + below + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = entry.cFileName;
    if (name == "." || name == ".." || (below.empty() && name == "run.log")) continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      machine[below + name + "\\"] = "";
      AddFiles(root, below + name + "\\", machine);
    } else {
      machine[below + name] = ReadAll(root + below + name);
    }
  } while (::FindNextFileA(find, &entry));
  ::FindClose(find);
}

void AddValues(const std::string& key, Machine& machine) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) return;
  for (DWORD i = 0;; ++i) {
    char name[1024];
    BYTE data[4096];
    DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
    if (::RegEnumValueA(opened, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    machine["HKLM\\" + key + "|" + name] = std::to_string(type) + ":" + std::string(reinterpret_cast<char*>(data), dataSize);
  }
  ::RegCloseKey(opened);
}

// A shortcut stores the times of its target, which a new installation writes anew: of a shortcut made by
// another run only its being there can be compared.
bool IsShortcut(const std::string& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, ".lnk") == 0; }

bool SameInstallation(const Machine& a, const Machine& b) {
  if (a.size() != b.size()) return false;
  for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
    if (x->first != y->first || (!IsShortcut(x->first) && x->second != y->second)) return false;
  return true;
}

// Names of what differs, for the failure message.
std::string Differences(const Machine& expected, const Machine& actual) {
  std::string said;
  for (const auto& [name, bytes] : expected)
    if (!actual.count(name)) said += " missing " + name + ";";
    else if (actual.at(name) != bytes) said += " changed " + name + ";";
  for (const auto& [name, bytes] : actual)
    if (!expected.count(name)) said += " left " + name + ";";
  return said;
}

// The file an operation named, as the run names it: a copy beside a file ("~name", "~name.kept") is
// that file's.
std::string AsTheRunNamesIt(const std::wstring& path) {
  std::string named(path.size(), '\0');
  named.resize(::WideCharToMultiByte(CP_ACP, 0, path.data(), static_cast<int>(path.size()), named.data(),
                                     static_cast<int>(named.size()), nullptr, nullptr));
  if (named.size() > 5 && named.compare(named.size() - 5, 5, ".kept") == 0) named.resize(named.size() - 5);
  size_t name = named.rfind('\\') + 1;
  if (named.compare(name, 1, "~") == 0 && named.compare(name, std::string::npos, "~setup.journal") != 0)
    named.erase(name, 1);
  return named;
}

// The machine before the sweep, the one a run without faults leaves, and that run's operations.
struct Sweep {
  Machine before, complete;
  int operations = 0, writes = 0;
};

enum class Start { Clean, Older };

class SetupSweep : public ::testing::TestWithParam<std::tuple<Start, setup::Quietness>> {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    const std::string root = scratch_.Path();
    for (const char* folder : {"Program Files", "Menu", "Desktop", "Startup", "Programs"})
      ::CreateDirectoryA((root + folder).c_str(), nullptr);
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", root + "Program Files");
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kShellFolders, "Common Desktop", root + "Desktop");
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kShellFolders, "Common Programs", root + "Menu");
    RegistrySandbox::SetString(HKEY_CURRENT_USER, kShellFolders, "Programs", root + "Programs");
    RegistrySandbox::SetString(HKEY_CURRENT_USER, kShellFolders, "Startup", root + "Startup");
    WriteAll(root + "Desktop\\notes.txt", "the user's own file on the desktop");
    setup::InitializeSetupContext();
    faults.logPath = Wide(root + "run.log");
  }
  void TearDown() override {
    lang::ResetLanguageState();
    setup::RunQuietness = setup::Quietness::Shown;
    ::CoUninitialize();
  }

  std::string Folder() const { return scratch_ / "Program Files\\Sylv\\"; }

  struct Answer {
    int exitCode;
    std::vector<std::wstring> boxes;
    std::string log;
    bool wizardShown;
  };

  // One whole run as the program's entry makes it; the wizard is left as the command line would leave it.
  Answer Run(setup::Quietness quietness) {
    setup::RunRequest request;
    request.quietness = setup::RunQuietness = quietness;
    request.deployment = quietness != setup::Quietness::Shown;
    lang::ResetLanguageState();
    testing_support::BoxRecorder boxes;
    setup::OpenRunLog(Wide(scratch_ / "run.log"));
    Answer answer{};
    setup::SetupState state;
    {
      win::Hook<decltype(&::CreateFileW)> createW{win::CreateFileW, SweptCreateFileW};
      win::Hook<decltype(&::WriteFile)> write{win::WriteFile, SweptWriteFile};
      win::Hook<decltype(&::FlushFileBuffers)> flush{win::FlushFileBuffers, SweptFlush};
      win::Hook<decltype(&::MoveFileExW)> moveW{win::MoveFileExW, SweptMoveW};
      win::Hook<decltype(&::CreateDirectoryW)> folderW{win::CreateDirectoryW, SweptFolderW};
      win::Hook<decltype(&::CloseHandle)> close{win::CloseHandle, SweptClose};
      win::Hook<decltype(&::Sleep)> sleep{win::Sleep, NoWait};
      win::Hook<decltype(&::ShellExecuteW)> start{win::ShellExecuteW, StartNothing};
      win::Hook<decltype(&::FindWindowA)> player{win::FindWindowA, NoPlayerWindow};
      win::Hook<decltype(&::SHGetKnownFolderPath)> known{win::SHGetKnownFolderPath, RememberedKnownFolder};
      install::Run run;
      answer.wizardShown = setup::PrepareSetup(run, request, state);
      if (answer.wizardShown) setup::FinishSetup(run, setup::TakeRequestedChoices(request), state);
    }
    setup::CloseRunLog();
    lang::ResetLanguageState();  // the selected module's file is closed, as at the program's end
    answer.exitCode = setup::ExitCodeFor(true, state.result);
    for (const testing_support::RecordedBox& box : boxes.Boxes()) answer.boxes.push_back(box.wideText);
    answer.log = ReadAll(scratch_ / "run.log");
    return answer;
  }

  Answer RunWithout(setup::Quietness quietness) {
    faults = Faults{Faults::Mode::Count, -1, 0, 0, ERROR_ACCESS_DENIED, L"", faults.logPath, {}};
    return Run(quietness);
  }

  Machine MachineNow() const {
    Machine machine;
    AddFiles(scratch_.Path(), "", machine);
    AddValues(kEntry, machine);
    AddValues(kLayers, machine);
    AddValues(kSessionManager, machine);  // a file left to the next start of Windows
    return machine;
  }

  // Puts the machine back as `machine` says, through Windows directly: only what differs is touched.
  // `now` is the machine as it is.
  void Restore(const Machine& machine, const Machine& now) {
    if (now == machine) return;
    for (auto entry = now.rbegin(); entry != now.rend(); ++entry) {
      const std::string& name = entry->first;
      if (name.rfind("HKLM\\", 0) == 0 || (machine.count(name) && machine.at(name) == entry->second)) continue;
      const std::string path = scratch_ / name;
      ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (name.back() == '\\') ::RemoveDirectoryA(path.c_str());
      else ::DeleteFileA(path.c_str());
    }
    for (const char* key : {kEntry, kLayers}) ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key, KEY_WOW64_64KEY, 0);
    for (const auto& [name, bytes] : machine) {
      if (name.rfind("HKLM\\", 0) == 0) {
        const size_t bar = name.find('|');
        const std::string key = name.substr(5, bar - 5), value = name.substr(bar + 1);
        const size_t colon = bytes.find(':');
        HKEY opened = nullptr;
        ::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                          &opened, nullptr);
        ::RegSetValueExA(opened, value.c_str(), 0, std::stoul(bytes.substr(0, colon)),
                         reinterpret_cast<const BYTE*>(bytes.data() + colon + 1),
                         static_cast<DWORD>(bytes.size() - colon - 1));
        ::RegCloseKey(opened);
      } else if (now.count(name) && now.at(name) == bytes) {
        continue;
      } else if (name.back() == '\\') {
        ::CreateDirectoryA((scratch_ / name).c_str(), nullptr);
      } else {
        WriteAll(scratch_ / name, bytes);
      }
    }
  }
  void Restore(const Machine& machine) { Restore(machine, MachineNow()); }

  // An installation of an older build: this setup's, then every file changed after its content and
  // another version in the entry, with the user's own file in the folder and the player's Startup
  // shortcut, which a new installation removes.
  void InstallOlder() {
    ASSERT_EQ(RunWithout(setup::Quietness::VerySilent).exitCode, 0);
    Machine installed = MachineNow();
    for (const auto& [name, bytes] : installed)
      if (name.rfind("Program Files\\Sylv\\", 0) == 0 && name.back() != '\\') WriteAll(scratch_ / name, bytes + "\r\nmark");
    RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, kEntry, "DisplayVersion", "2.8.6.100");
    WriteAll(Folder() + "my notes.txt", "the user's own file in the folder");
    WriteAll(scratch_ / "Startup\\Sylv.lnk", "the player's Startup shortcut");
  }

  // One faulty run and what must hold after it; `thenAgain` runs the setup once more without the fault.
  void Check(const Machine& before, Machine complete, setup::Quietness quietness, const std::string& point,
             bool thenAgain) {
    SCOPED_TRACE(point);
    const Answer answer = Run(quietness);
    const Machine after = MachineNow();
    // The player's Startup shortcut that cannot be removed is passed over: the installation completes.
    const std::string startup = "Startup\\Sylv.lnk";
    if (before.count(startup) && AsTheRunNamesIt(faults.failedPath) == scratch_ / startup)
      complete[startup] = before.at(startup);
    const bool unchanged = after == before, installed = SameInstallation(after, complete);
    EXPECT_TRUE(unchanged || installed) << Differences(before, after);
    if (installed && !unchanged) {
      EXPECT_EQ(answer.exitCode, 0) << answer.log;
    } else if (!faults.failedPath.empty()) {
      // The run failed: it ends with 1603, says so once and names the file, in its log and its box.
      EXPECT_EQ(answer.exitCode, 1603) << answer.log;
      const std::string named = AsTheRunNamesIt(faults.failedPath);
      EXPECT_NE(answer.log.find("Failed: " + named + ": Windows error"), std::string::npos)
          << "the log names no failure of " << named << ":\n" << answer.log;
      if (quietness == setup::Quietness::Shown) {
        ASSERT_EQ(answer.boxes.size(), 1u) << answer.log;
        EXPECT_NE(answer.boxes[0].find(L"could not be completed"), std::wstring::npos);
        EXPECT_NE(answer.boxes[0].find(Wide(named)), std::wstring::npos) << named;
      }
    }
    // A run without the fault then completes, over whatever the faulty one left. The machine is the one
    // before or the complete one, so that this holds at every point once it holds at some.
    if (!thenAgain) return Restore(before, after);
    const Answer next = RunWithout(quietness);
    EXPECT_EQ(next.exitCode, 0) << next.log;
    EXPECT_TRUE(SameInstallation(MachineNow(), complete)) << Differences(complete, MachineNow());
    Restore(before);
  }

  setup::Quietness Quietness() const { return std::get<1>(GetParam()); }

  // The machine the sweep starts from (an older installation for an upgrade), and a run without faults
  // from there, which tells the complete installation and how many operations and writes a run makes.
  Sweep Prepare() {
    Sweep sweep;
    if (std::get<0>(GetParam()) == Start::Older) InstallOlder();
    sweep.before = MachineNow();
    EXPECT_EQ(RunWithout(Quietness()).exitCode, 0);
    sweep.operations = faults.calls;
    sweep.writes = faults.writes;
    sweep.complete = MachineNow();
    EXPECT_TRUE(sweep.complete.count("Program Files\\Sylv\\Sylv.exe"));
    Restore(sweep.before);
    EXPECT_TRUE(MachineNow() == sweep.before) << Differences(sweep.before, MachineNow());
    if (HasFailure()) sweep.operations = sweep.writes = 0;
    return sweep;
  }

  testing_support::ScratchFolder scratch_{"sylv_sweep_"};
  RegistrySandbox sandbox_;
};

TEST_P(SetupSweep, EachFileOperationThatFailsLeavesThePreviousStateOrTheWholeInstallation) {
  const Sweep sweep = Prepare();
  const DWORD errors[] = {ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_WRITE_FAULT};
  for (int point = 0; point < sweep.operations && !HasFailure(); ++point) {
    faults = Faults{Faults::Mode::FailOnce, point, 0, 0, errors[point % 3], L"", faults.logPath, {}};
    Check(sweep.before, sweep.complete, Quietness(),
          "operation " + std::to_string(point) + " of " + std::to_string(sweep.operations) + " fails", point % 16 == 0);
  }
}

TEST_P(SetupSweep, ADiskThatFillsFromAnyWriteOnLeavesThePreviousStateOrTheWholeInstallation) {
  const Sweep sweep = Prepare();
  for (int point = 0; point < sweep.writes && !HasFailure(); ++point) {
    faults = Faults{Faults::Mode::FullFrom, point, 0, 0, ERROR_DISK_FULL, L"", faults.logPath, {}};
    Check(sweep.before, sweep.complete, Quietness(),
          "the disk is full from write " + std::to_string(point) + " of " + std::to_string(sweep.writes), point % 16 == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, SetupSweep,
                         ::testing::Values(std::tuple{Start::Clean, setup::Quietness::VerySilent},
                                           std::tuple{Start::Older, setup::Quietness::Shown},
                                           std::tuple{Start::Older, setup::Quietness::VerySilent}),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Start::Clean ? "FirstInstallation"
                                                                                       : "Upgrade") +
                                  (std::get<1>(info.param) == setup::Quietness::Shown ? "AnsweringItsBoxes" : "Quietly");
                         });

}  // namespace
