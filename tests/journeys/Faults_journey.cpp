// Journeys of real faults: a full disk and a library in use. Whatever fails, nothing installed is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/driver/JourneySupport.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"
#include "tests/driver/SmallDrive.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

const std::string kEnglishDone = "Sylv | The Sylv 2.8.7d.202\r\nForest ambient sounds is now installed. | OK";
const std::string kEnglishIncomplete =
    "Sylv | The installation of Sylv 2.8.7d.202 is not complete. Please run the setup again. | OK";

const std::string kCantInstall = "Sylv | Can't install file ";

std::string CantInstall(const std::string& path) { return kCantInstall + path + " | OK"; }
const DWORD kFreeOnFullDrive = 8 * 1024;

Choices Quiet(const std::string& folder = "") {
  Choices choices;
  choices.runAfterInstall = false;
  choices.folder = folder;
  return choices;
}

// Names of the setup's temporary copies ("~" in front of the file name) found below the folder.
Lines CopiesLeft(const Files& files) {
  Lines copies;
  for (const auto& [path, bytes] : files)
    if (path[path.rfind('\\') + 1] == '~') copies.push_back(path);
  return copies;
}

// Each box but the last one reports a file that could not be installed, each file once per pass that
// installs it (the uninstaller is installed before the wizard and again after it).
void ExpectEachFailureReportedOnce(const std::vector<Box>& boxes, const std::string& folder) {
  Lines reported = Describe(boxes);
  reported.pop_back();
  for (const std::string& line : reported) {
    EXPECT_EQ(line.rfind(kCantInstall, 0), 0u) << line;
    long passes = line == CantInstall(folder + "uninstall.exe") ? 2 : 1;
    EXPECT_LE(std::count(reported.begin(), reported.end(), line), passes) << "shown again: " << line;
  }
}

#define SKIP_WITHOUT_SMALL_DRIVE()                                        \
  if (std::string why = SmallDriveUnavailable(); !why.empty()) GTEST_SKIP() << why

// Installed on E:, then the disk is filled and the setup runs again into the same folder, every box
// answered: nothing installed changes by a byte, no copy is left, and the run says it is not complete.
TEST(FullDiskJourney, ASecondRunOnAFullDiskLeavesTheInstallationAsItWas) {
  SKIP_WITHOUT_SMALL_DRIVE();
  const std::string folder = kSmallDrive + "Sylv\\";
  ASSERT_EQ(Describe(RunSetup(Quiet(folder)).boxes), Lines{kEnglishDone});
  const Files installed = FilesBelow(folder);
  ASSERT_TRUE(installed.count("Sylv.exe") && installed.count("language\\english.lng"));
  ASSERT_TRUE(FillDrive(kSmallDrive, kFreeOnFullDrive)) << FreeBytes(kSmallDrive) << " bytes free";

  Outcome outcome = RunSetup(Quiet());  // the folder of the installation found is offered again
  EXPECT_TRUE(outcome.wizardShown);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0u);
  Files after = FilesBelow(folder);
  EXPECT_EQ(CopiesLeft(after), Lines{});
  for (const auto& [path, bytes] : installed) EXPECT_TRUE(after[path] == bytes) << path << " changed";
  EXPECT_EQ(after.size(), installed.size());
  ASSERT_GE(outcome.boxes.size(), 2u) << "the disk was not full enough to fail a write";
  ExpectEachFailureReportedOnce(outcome.boxes, folder);
  const Lines boxes = Describe(outcome.boxes);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), CantInstall(folder + "uninstall.exe")), 2)
      << ::testing::PrintToString(boxes);  // the largest file cannot have fitted
  EXPECT_EQ(Describe({outcome.boxes.back()})[0], kEnglishIncomplete);
}

// Installed in the default folder, then moved to the full drive: the move fails, and the installation
// in the old folder stays whole, since its uninstaller is not started.
TEST(FullDiskJourney, AMoveToAFullDiskKeepsTheOldInstallation) {
  SKIP_WITHOUT_SMALL_DRIVE();
  ASSERT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  const Files installed = FilesBelow(kDefaultInstallDir);
  ASSERT_TRUE(FillDrive(kSmallDrive, kFreeOnFullDrive)) << FreeBytes(kSmallDrive) << " bytes free";

  const std::string folder = kSmallDrive + "Sylv\\";
  Outcome outcome = RunSetup(Quiet(folder));
  EXPECT_TRUE(outcome.ended);
  ASSERT_FALSE(outcome.boxes.empty());
  EXPECT_EQ(Describe({outcome.boxes.back()})[0], kEnglishIncomplete);
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});  // an uninstaller started by mistake has emptied the old folder then
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == installed) << "the old installation changed";
  // What did reach the full drive is whole: the first run's bytes, or nothing.
  for (const auto& [path, bytes] : FilesBelow(folder)) EXPECT_TRUE(installed.count(path) && installed.at(path) == bytes) << path;
}

// Another program uses the installed "bass.dll" during a reinstallation: it keeps every byte, is
// reported once, and every other file is installed afresh.
TEST(InUseJourney, ALibraryInUseKeepsItsBytesAndTheRestIsInstalled) {
  ASSERT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  const Files installed = FilesBelow(kDefaultInstallDir);
  // A mark after the content changes no version field: a file the run installs loses it.
  for (const auto& [path, bytes] : installed) WriteBytes(kDefaultInstallDir + path, bytes + "\r\nmark");
  const std::string library = kDefaultInstallDir + "bass.dll";
  Process holder("\"" + BuiltProgram("file_holder.exe") + "\" " + library);
  ASSERT_TRUE(holder.Started());
  ASSERT_TRUE(WaitUntil([&] { return HeldOpen(library); }));

  Outcome outcome = RunSetup(Quiet());
  EXPECT_EQ(Describe(outcome.boxes), (Lines{CantInstall(library), kEnglishIncomplete}));
  Files after = FilesBelow(kDefaultInstallDir);
  EXPECT_EQ(after["bass.dll"], installed.at("bass.dll") + "\r\nmark");
  for (const auto& [path, bytes] : installed) {
    if (path == "bass.dll") continue;
    EXPECT_TRUE(after[path] == bytes) << path << " was not installed";
  }
  EXPECT_EQ(CopiesLeft(after), Lines{});
  EXPECT_TRUE(holder.Running());
}

// A temporary copy of a module that an interrupted installation left, here German texts that list the
// user's locale, is never taken for the interface language.
TEST(LeftoverJourney, ATemporaryCopyOfAModuleIsNeverTheInterfaceLanguage) {
  std::string german = ReadBytes(WinPath(SYLV_SOURCE_DIR "/payload/lang/german.lng"));
  const std::string codes = "[LangCode]\r\n";
  ASSERT_NE(german.find(codes), std::string::npos);
  german.insert(german.find(codes) + codes.size(), "1033\r\n");
  ::CreateDirectoryA(kDefaultInstallDir.c_str(), nullptr);
  ::CreateDirectoryA((kDefaultInstallDir + "language").c_str(), nullptr);
  WriteBytes(kDefaultInstallDir + "language\\~english.lng", german);
  EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
}

}  // namespace
}  // namespace journey
