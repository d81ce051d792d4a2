// Journey: libraries planted beside the downloaded setup program never run.
#include <gtest/gtest.h>

#include "tests/journeys/JourneySupport.h"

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

  ASSERT_TRUE(CopyInto(SetupExe(), kDownloads));
  Process setup(kDownloads + "SylvSetup.exe", kDownloads);
  ASSERT_TRUE(setup.Started());
  RunToEndAnsweringOk(setup);
  EXPECT_TRUE(setup.WaitForExit(10000));
  EXPECT_FALSE(FileExists(kDownloads + "version.dll.loaded"));
  EXPECT_FALSE(FileExists(kDownloads + "comctl32.dll.loaded"));
  EXPECT_TRUE(FolderExists(kDefaultInstallDir));
}

}  // namespace
}  // namespace journey
