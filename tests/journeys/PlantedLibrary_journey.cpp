// Journey: libraries planted beside the downloaded setup program never run.
#include <gtest/gtest.h>

#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

const std::string kDownloads = "C:\\users\\Public\\Downloads\\";

void PlantLibraries() {
  ASSERT_TRUE(CopyInto(WinPath(SYLV_BINARY_DIR "/bin/planted/version.dll"), kDownloads));
  ASSERT_TRUE(CopyInto(WinPath(SYLV_BINARY_DIR "/bin/planted/comctl32.dll"), kDownloads));
}

void RemoveMarkers() {
  ::DeleteFileA((kDownloads + "version.dll.loaded").c_str());
  ::DeleteFileA((kDownloads + "comctl32.dll.loaded").c_str());
}

// The suite runs with Wine preferring libraries found beside a program (see tests/wine/winerun),
// as Windows does; otherwise Wine would run its own code whatever lies beside the program.
TEST(PlantedJourney, PlantedLibrariesNeverRunInTheSetup) {
  PlantLibraries();
  // The control: a program that imports user32 and version at load time takes the planted copy.
  ASSERT_TRUE(CopyInto(BuiltProgram("naive_program.exe"), kDownloads));
  {
    Process naive(kDownloads + "naive_program.exe", kDownloads);
    naive.WaitForExit(20000);
  }
  ASSERT_TRUE(FileExists(kDownloads + "version.dll.loaded")) << "the planted library is not taken at all";
  RemoveMarkers();

  // A whole installation, then one over it (which reads the installed player's version record).
  ASSERT_TRUE(CopyInto(SetupExe(), kDownloads));
  Choices choices;
  choices.runAfterInstall = false;
  for (int run = 1; run <= 2; ++run) {
    Outcome outcome = RunSetup(choices, AnswerOk, kDownloads + "SylvSetup.exe");
    EXPECT_TRUE(outcome.ended) << "run " << run;
    ASSERT_EQ(Describe(outcome.boxes).size(), 1u) << ::testing::PrintToString(Describe(outcome.boxes));
    EXPECT_NE(outcome.boxes[0].text.find("is now installed"), std::string::npos);
    EXPECT_EQ(ButtonsOf(outcome.boxes[0]), "OK");
    EXPECT_FALSE(FileExists(kDownloads + "version.dll.loaded")) << "run " << run;
    EXPECT_FALSE(FileExists(kDownloads + "comctl32.dll.loaded")) << "run " << run;
  }
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
}

}  // namespace
}  // namespace journey
