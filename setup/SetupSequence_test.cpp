// Tests of the end of a confirmed run.
#include "setup/SetupSequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "install/InstallEngine.h"
#include "install/Manifest.h"
#include "install/Payload.h"
#include "install/Transaction.h"
#include "lang/LangUnit.h"
#include "runtime/Text.h"
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SylvSetupForm.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"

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
BOOL WINAPI RefuseMove(LPCWSTR, LPCWSTR, DWORD) { return ::SetLastError(ERROR_ACCESS_DENIED), FALSE; }

// The main pass's items: the product's, the service's on a server, the modules first after a move; the
// uninstaller is left out only where the prepare step of a run that shows nothing wrote it into the
// same folder.
TEST(MainPassManifest, TheUninstallerIsWrittenOnceWhereTheSameFolderHasItFromThisRun) {
  struct Case {
    bool server, moved, uninstallerInPlace;
    bool service, modules, uninstaller;
  };
  const Case cases[] = {
      {false, false, false, false, false, true}, {false, false, true, false, false, false},
      {true, false, true, true, false, false},   {true, false, false, true, false, true},
      {false, true, true, false, true, true},    {true, true, false, true, true, true},
  };
  const size_t products = text::CountOf(install::MainFileList, ';'), modules = text::CountOf(install::LanguageFileList, ';');
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.server) + std::to_string(c.moved) + std::to_string(c.uninstallerInPlace));
    const std::string manifest = setup::MainPassManifest(c.server, c.moved, c.uninstallerInPlace);
    EXPECT_EQ(manifest.find("sysrvc.exe;") != std::string::npos, c.service);
    EXPECT_EQ(manifest.rfind(install::LanguageFileList, 0) == 0, c.modules);
    EXPECT_EQ((";" + manifest).find(";uninstall.exe;") != std::string::npos, c.uninstaller);
    EXPECT_EQ(text::CountOf(manifest, ';'), products + c.service + (c.modules ? modules : 0) - !c.uninstaller);
    EXPECT_NE(manifest.find(";volwake.exe;Sylv.exe;syac.3bs;"), std::string::npos);
  }
}

// Only a complete installation is announced as done and starts the player and the old uninstaller; one
// that did not complete is undone, and the message says what the user has now.
TEST(ConcludeInstallation, AnIncompleteInstallationIsUndoneAndSaysWhatIsLeft) {
  using testing_support::ExpectedBox;
  enum Run { None, ReplacedAFile, CannotBeUndone };
  struct Case {
    bool complete, russian;
    Run run;
    ExpectedBox box;
    std::vector<std::string> started;
  } cases[] = {
      {false, false, None,
       {false, "The installation of Sylv 2.8.7d.202 could not be completed. Nothing was installed.", "Sylv",
        0x00200010, 0},
       {}},
      {false, true, None,
       {true, "Установку Силв 2.8.7d.202 не удалось завершить. Ничего не установлено.", "Силв", 0x00200010, 0x19},
       {}},
      {false, false, ReplacedAFile,
       {false, "The installation of Sylv 2.8.7d.202 could not be completed. Your previous installation is unchanged.",
        "Sylv", 0x00200010, 0},
       {}},
      {false, true, ReplacedAFile,
       {true, "Установку Силв 2.8.7d.202 не удалось завершить. Ваша прежняя установка не изменена.", "Силв",
        0x00200010, 0x19},
       {}},
      // Only when the roll-back itself failed is the user asked to run the setup again.
      {false, false, CannotBeUndone,
       {false, "The installation of Sylv 2.8.7d.202 is not complete. Please run the setup again.", "Sylv", 0x00200010,
        0},
       {}},
      // No module is selected: the completion text is empty, in the module's box language.
      {true, false, ReplacedAFile, {true, "", "Sylv", 0x42040, 0x0409},
       {"Sylv.exe ", "D:\\Old\\Sylv\\uninstall.exe | \"D:\\Old\\Sylv\\uninstall.exe\" silentcurdir | (current) | 1"}},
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
    SCOPED_TRACE(std::string(c.complete ? "complete" : "incomplete") + (c.russian ? " ru " : " en ") +
                 std::to_string(c.run));
    testing_support::ScratchFolder scratch{"sylv_conclude_"};
    const std::string installed = scratch / "bass.dll";
    if (c.run != None) {
      testing_support::WriteAll(installed, "old");
      ASSERT_TRUE(install::BeginRun(scratch.Path(), false));
      ASSERT_TRUE(install::RecordReplacement(scratch / "~bass.dll", installed));
      testing_support::WriteAll(scratch / "~bass.dll", "new");
      ASSERT_TRUE(install::ReplaceKeeping(scratch / "~bass.dll", installed));
    }
    testing_support::BoxRecorder boxes;
    started.clear();
    setup::UseRussian = c.russian;
    {
      win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, c.run == CannotBeUndone ? RefuseMove : win::MoveFileExW.real};
      setup::ConcludeInstallation(c.complete);
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    testing_support::ExpectBox(boxes.Boxes()[0], c.box);
    EXPECT_EQ(started, c.started);
    EXPECT_FALSE(install::RunActive());
    if (c.run == ReplacedAFile) EXPECT_EQ(testing_support::ReadAll(installed), c.complete ? "new" : "old");
  }
  setup::UseRussian = false;
  setup::InstallDirMoved = false;
  lang::ResetLanguageState();
}

std::string faultyItem;
HANDLE WINAPI FaultyCreate(LPCSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                           DWORD flags, HANDLE model) {
  if (std::string(path).find(faultyItem) != std::string::npos) return ::SetLastError(ERROR_DISK_FULL), INVALID_HANDLE_VALUE;
  return ::CreateFileA(path, access, share, security, disposition, flags, model);
}

std::string PayloadBytes(const std::string& name, const std::string& kind) {
  install::PayloadView view;
  if (!install::LoadPayload(name, kind, view)) return "";
  std::string bytes(static_cast<const char*>(view.data), view.size);
  install::ReleasePayload(view);
  return bytes;
}

// A fault in a pass makes the pass fail and leaves the run's transaction open (the programs raise no
// exceptions: every fault is such a failure); the end of the run finds it so and puts back everything,
// and says that nothing changed.
TEST(UndoUnfinishedRun, AFaultInThePassIsRolledBack) {
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgVersion = "2.8.7d.202";
  setup::UseRussian = false;
  {
    testing_support::ScratchFolder scratch{"sylv_unfinished_"};
    setup::InstallDir = scratch.Path();
    const std::string installed = PayloadBytes("syac", "3bs") + "installed";
    testing_support::WriteAll(scratch / "syac.3bs", installed);
    ASSERT_TRUE(install::BeginRun(scratch.Path(), false));
    testing_support::BoxRecorder boxes;
    faultyItem = "sych.ics";
    install::FileList = "syac.3bs;sych.ics;";
    {
      win::Hook<decltype(&::CreateFileA)> create{win::CreateFileA, FaultyCreate};
      install::RunInstallPass();
      EXPECT_EQ(install::FailedItemCount(), 1);
    }
    EXPECT_EQ(testing_support::ReadAll(scratch / "syac.3bs"), installed.substr(0, installed.size() - 9))
        << "the pass did not replace the archive first";
    ASSERT_TRUE(install::RunActive());
    EXPECT_TRUE(setup::UndoUnfinishedRun());
    EXPECT_FALSE(install::RunActive());
    EXPECT_EQ(setup::Result, setup::RunResult::Incomplete);
    EXPECT_EQ(testing_support::ReadAll(scratch / "syac.3bs"), installed);
    EXPECT_FALSE(testing_support::Exists(scratch / "sych.ics"));
    ASSERT_FALSE(boxes.Texts().empty());
    EXPECT_EQ(boxes.Texts().back(),
              "The installation of Sylv 2.8.7d.202 could not be completed. Your previous installation is unchanged.");
    install::FileList.clear();
  }
  testing_support::BoxRecorder none;
  EXPECT_FALSE(setup::UndoUnfinishedRun());  // a run that ended by itself is left as it ended
  EXPECT_TRUE(none.Texts().empty());
}

}  // namespace
