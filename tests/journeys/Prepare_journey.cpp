// Journeys of the prepare step: the folder, the right to install, a previous installation, a running player.
#include <gtest/gtest.h>

#include "tests/journeys/JourneySupport.h"

namespace journey {
namespace {

std::vector<std::string> Texts(const std::vector<Box>& boxes) {
  std::vector<std::string> texts;
  for (const Box& box : boxes) texts.push_back(box.caption + " | " + box.text);
  return texts;
}

TEST(EnJourney, FreshSystemCreatesTheDefaultFolderInTheNativeProgramFiles) {
  ASSERT_FALSE(FolderExists(kDefaultInstallDir));
  Process setup(SetupExe());
  ASSERT_TRUE(setup.Started());
  std::vector<Box> boxes = RunToEndAnsweringOk(setup);
  DWORD code = 1;
  ASSERT_TRUE(setup.WaitForExit(5000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(Texts(boxes).empty()) << ::testing::PrintToString(Texts(boxes));
  EXPECT_TRUE(FolderExists(kDefaultInstallDir));
  EXPECT_FALSE(FolderExists("C:\\Program Files (x86)\\Sylv\\"));
}

void ExpectRefusal(const std::string& expected) {
  Process setup(SetupExe());
  std::vector<Box> boxes = RunToEndAnsweringOk(setup);
  DWORD code = 1;
  ASSERT_TRUE(setup.WaitForExit(5000, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(Texts(boxes), std::vector<std::string>{expected});
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
}

TEST(EnJourney, NoProgramFilesFolderMeansNoRightToInstall) {
  DeleteValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir");
  ExpectRefusal("Sylv | You have no right to install applications!");
}

TEST(EnJourney, UncProgramFilesFolderMeansNoRightToInstall) {
  SetString(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir", "\\\\server\\share\\Programs");
  ExpectRefusal("Sylv | You have no right to install applications!");
}

TEST(RuJourney, NoRightToInstallInRussian) {
  DeleteValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir");
  ExpectRefusal("Силв | У Вас нет права устанавливать программы!");
}

TEST(EnJourney, PreviousInstallationOnAMissingDriveCannotBeCreated) {
  SetString(HKEY_LOCAL_MACHINE, std::string(kCurrentVersionKey) + "\\Uninstall\\Sylv", "UninstallString",
            "Q:\\Missing\\Sylv\\uninstall.exe");
  ExpectRefusal("Sylv | Can't create Q:\\Missing\\Sylv\\.");
}


bool WaitForPlayerMapping() {
  for (int i = 0; i < 250; ++i) {
    if (HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "sylv_memfile")) return ::CloseHandle(mapping);
    ::Sleep(20);
  }
  return false;
}

TEST(EnJourney, RunningPlayerIsAskedToQuit) {
  Process player(BuiltProgram("player_double.exe"));
  ASSERT_TRUE(player.WaitForWindow("TSylvMainForm", 10000));
  Process setup(SetupExe());
  EXPECT_TRUE(RunToEndAnsweringOk(setup).empty());
  EXPECT_TRUE(player.WaitForExit(10000));
}

TEST(EnJourney, MappingWithoutWindowGetsNothingPostedAndTheRunGoesOn) {
  Process player(BuiltProgram("player_double.exe") + " --no-window");
  ASSERT_TRUE(WaitForPlayerMapping());
  DWORD start = ::GetTickCount();
  Process setup(SetupExe());
  EXPECT_TRUE(RunToEndAnsweringOk(setup).empty());
  EXPECT_GE(::GetTickCount() - start, 512u);
  EXPECT_TRUE(player.Running());
  EXPECT_TRUE(FolderExists(kDefaultInstallDir));
}

}  // namespace
}  // namespace journey
