// The stand-in programs of the payload behave as the setup program relies on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "install/Payload.h"
#include "tests/unit/ShippedFiles.h"
#include "tests/unit/ScratchFolder.h"

namespace {

// Real product programs are not started by unit tests.
class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef SYLV_PAYLOAD_STANDINS
    GTEST_SKIP() << "the payload holds real product files";
#endif
  }
};
class UninstallerStandIn : public StandIn {};
class PlayerStandIn : public StandIn {};

std::string TempFolder() {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  return temp;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Extract(const std::string& resource, const std::string& kind, const std::string& path) {
  install::PayloadView view;
  if (!install::LoadPayload(resource, kind, view)) return false;
  bool written = install::WritePayloadFile(view, testing_support::Wide(path)) == install::WriteResult::Written;
  install::ReleasePayload(view);
  return written;
}

HANDLE Start(const std::string& program, const std::string& arguments) {
  std::string command = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, TempFolder().c_str(),
                        &startup, &process))
    return nullptr;
  ::CloseHandle(process.hThread);
  return process.hProcess;
}

// Polls `done` for up to `seconds`; true as soon as it holds.
template <class Condition>
bool WaitFor(Condition done, int seconds) {
  for (int i = 0; i < seconds * 10; ++i, ::Sleep(100))
    if (done()) return true;
  return done();
}

// Whether the process still runs or how it ended, for a failure's message: a stand-in that another test
// asked to quit has ended with 0.
std::string Fate(HANDLE process) {
  DWORD code = 0;
  if (!::GetExitCodeProcess(process, &code)) return "the stand-in's end is unknown";
  return code == STILL_ACTIVE ? "the stand-in still runs" : "the stand-in ended with " + std::to_string(code);
}

// A top-level window of the process `process`, by class and optional title; null when it has none.
HWND WindowOf(HANDLE process, const char* className, const char* title) {
  DWORD id = ::GetProcessId(process);
  for (HWND window = nullptr; (window = ::FindWindowExA(nullptr, window, className, title)) != nullptr;) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == id) return window;
  }
  return nullptr;
}

// An installation folder with every product file, as a setup leaves it.
std::string MakeInstallation(const std::string& name) {
  std::string folder = TempFolder() + name + "\\";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  ::CreateDirectoryA((folder + "language").c_str(), nullptr);
  for (const std::string& file : testing_support::InstalledProductFiles(folder)) std::ofstream(file) << "x";
  Extract("uninstall", "exe", folder + "uninstall.exe");
  return folder;
}

TEST_F(UninstallerStandIn, SilentlyRemovesTheInstallationAndItself) {
  std::string folder = MakeInstallation("Sylv Uninstall & Test");
  HANDLE process = Start(folder + "uninstall.exe", "silentcurdir");
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(::WaitForSingleObject(process, 20000), WAIT_OBJECT_0);
  // The running program moves itself into the temporary folder, from where it is deleted later.
  std::string moved = TempFolder() + "~sylv-uninstall-" + std::to_string(::GetProcessId(process)) + ".exe";
  ::CloseHandle(process);
  EXPECT_TRUE(WaitFor([&] { return !Exists(folder); }, 15)) << folder;
  EXPECT_TRUE(WaitFor([&] { return !Exists(moved); }, 15)) << moved;
}

TEST_F(UninstallerStandIn, KeepsFilesItDoesNotKnow) {
  std::string folder = MakeInstallation("SylvUninstallKeeps");
  std::ofstream(folder + "notes.txt") << "mine";
  std::ofstream(folder + "language\\mine.lng") << "mine";
  HANDLE process = Start(folder + "uninstall.exe", "silentcurdir");
  ASSERT_NE(process, nullptr);
  ::WaitForSingleObject(process, 20000);
  ::CloseHandle(process);
  EXPECT_TRUE(WaitFor([&] { return !Exists(folder + "uninstall.exe"); }, 15));
  EXPECT_FALSE(Exists(folder + "Sylv.exe"));
  EXPECT_FALSE(Exists(folder + "language\\!codes.lng"));
  EXPECT_TRUE(Exists(folder + "notes.txt"));
  EXPECT_TRUE(Exists(folder + "language\\mine.lng"));
  ::DeleteFileA((folder + "notes.txt").c_str());
  ::DeleteFileA((folder + "language\\mine.lng").c_str());
  ::RemoveDirectoryA((folder + "language").c_str());
  ::RemoveDirectoryA(folder.c_str());
}

TEST_F(PlayerStandIn, HoldsMappingAndWindowUntilQuit) {
  std::string player = TempFolder() + "Sylv_standin_test.exe";
  ASSERT_TRUE(Extract("Sylv", "exe", player));
  HANDLE process = Start(player, "");
  ASSERT_NE(process, nullptr);
  HWND window = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (window = WindowOf(process, "TSylvMainForm", "Sylv")) != nullptr; }, 30))
      << Fate(process);
  HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "sylv_memfile");
  EXPECT_NE(mapping, nullptr);
  if (mapping) ::CloseHandle(mapping);
  if (window) ::PostMessageA(window, WM_QUIT, 0, 0);
  EXPECT_EQ(::WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
  ::CloseHandle(process);
  ::DeleteFileA(player.c_str());
}

}  // namespace
