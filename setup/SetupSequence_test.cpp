// Tests of the end of a confirmed run.
#include "setup/SetupSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/LangUnit.h"
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SylvSetupForm.h"
#include "tests/unit/BoxRecorder.h"

namespace {

std::vector<std::string> started;
HINSTANCE WINAPI RecordStart(HWND, LPCSTR, LPCSTR file, LPCSTR parameters, LPCSTR, INT) {
  started.push_back(std::string(file) + " " + parameters);
  return reinterpret_cast<HINSTANCE>(33);
}
BOOL WINAPI StayInFolder(LPCSTR) { return TRUE; }
BOOL WINAPI RecordProcess(LPCSTR program, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                          LPVOID, LPCSTR folder, LPSTARTUPINFOA startup, LPPROCESS_INFORMATION) {
  started.push_back(std::string(program) + " | " + commandLine + " | " + (folder ? folder : "(current)") + " | " +
                    std::to_string(startup->wShowWindow));
  return FALSE;
}

// Only a complete installation is announced as done and starts the player and the old uninstaller.
TEST(ConcludeInstallation, AnIncompleteInstallationOnlyAsksForAnotherRun) {
  struct Case {
    bool complete, russian;
    testing_support::ExpectedBox box;
    std::vector<std::string> started;
  } cases[] = {
      {false, false,
       {false, "The installation of Sylv 2.8.7d.202 is not complete. Please run the setup again.", "Sylv", 0x00200010,
        0},
       {}},
      {false, true,
       {true, "Установка Силв 2.8.7d.202 не завершена. Пожалуйста, запустите установку ещё раз.", "Силв", 0x00200010,
        0x19},
       {}},
      // No module is selected: the completion text is empty, in the module's box language.
      {true, false, {true, "", "Sylv", 0x42040, 0x0409}, {"Sylv.exe ", "D:\\Old\\Sylv\\uninstall.exe | \"D:\\Old\\Sylv\\uninstall.exe\" silentcurdir | (current) | 1"}},
  };
  win::Hook<decltype(&::ShellExecuteA)> start{win::ShellExecuteA, RecordStart};
  win::Hook<decltype(&::SetCurrentDirectoryA)> folder{win::SetCurrentDirectoryA, StayInFolder};
  win::Hook<decltype(&::CreateProcessA)> process{win::CreateProcessA, RecordProcess};
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgCaptionRus = "Силв";
  setup::ProgVersion = "2.8.7d.202";
  setup::InitialInstallDir = "D:\\Old\\Sylv\\";
  setup::InstallDir = "C:\\Program Files\\Sylv\\";
  setup::InstallDirMoved = setup::WantRunAfterInstall = true;
  lang::LangMsgBoxId = 0x04090409;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.complete ? "complete" : "incomplete") + (c.russian ? " ru" : " en"));
    testing_support::BoxRecorder boxes;
    started.clear();
    setup::UseRussian = c.russian;
    setup::ConcludeInstallation(c.complete);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    testing_support::ExpectBox(boxes.Boxes()[0], c.box);
    EXPECT_EQ(started, c.started);
  }
  setup::UseRussian = false;
  setup::InstallDirMoved = false;
  lang::ResetLanguageState();
}

}  // namespace
