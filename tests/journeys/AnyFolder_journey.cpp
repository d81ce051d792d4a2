// Journeys of installations wherever the wizard or /DIR puts them, inside the user's Documents and in a
// folder of their own on the drive: each is found again by the next setup and removed by its uninstaller,
// and the user's files beside it and in it stay byte for byte. A folder that no installation may be is
// refused before anything is written.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "tests/driver/JourneySupport.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

const std::string kEnglishDone = "Sylv | The Sylv 2.8.7d.202\r\nForest ambient sounds is now installed. | OK";
const std::string kLog = "C:\\sylv-setup.log";

enum class Way { Wizard, Dir };
enum class Removal { StartMenu, Quiet };

struct Case {
  const char* name;
  bool inDocuments;  // the folder is Documents\Sylv, else C:\Apps\Sylv
  Way install, again;
  Removal removal;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string FolderOf(const Case& c) {
  return (c.inDocuments ? ShellFolder(HKEY_CURRENT_USER, "Personal") : std::string("C:\\Apps\\")) + "Sylv\\";
}

std::string ParentOf(const std::string& folder) { return folder.substr(0, folder.rfind('\\', folder.size() - 2) + 1); }

DWORD RunQuietly(const std::string& arguments) {
  Process setup("\"" + SetupExe() + "\" " + arguments);
  DWORD code = 0xFFFF;
  EXPECT_TRUE(setup.WaitForExit(120000, &code)) << arguments << " " << setup.Fate();
  return code;
}

// Installs into `folder` (no final "\" typed), or upgrades the installation there the same way.
void Install(Way way, const std::string& folder, const std::string& expectedField = "") {
  const std::string typed = folder.substr(0, folder.size() - 1);
  if (way == Way::Dir) {
    ASSERT_EQ(RunQuietly("/VERYSILENT /LOG=" + kLog + " /DIR=\"" + typed + "\""), 0u) << ReadBytes(kLog);
    return;
  }
  Choices choices;
  choices.runAfterInstall = false;
  std::string field;
  choices.onPage = [&](HWND form, bool optionsPage) {
    if (optionsPage) field = TextOf(Part(form, kPathLabeledEdit));
  };
  if (expectedField.empty()) choices.folder = typed;
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  if (!expectedField.empty()) {
    EXPECT_EQ(field, expectedField);
  }
}

// The next setup, asked for no folder, takes the installation's own.
void InstallAgain(Way way, const std::string& folder) {
  if (way == Way::Dir) {
    ASSERT_EQ(RunQuietly("/VERYSILENT /LOG=" + kLog), 0u) << ReadBytes(kLog);
    EXPECT_NE(ReadBytes(kLog).find("Previous installation: " + folder), std::string::npos) << ReadBytes(kLog);
  } else {
    Install(Way::Wizard, folder, folder);
  }
  EXPECT_TRUE(WaitForProgramsToEnd().empty());
  if (folder != kDefaultInstallDir) {
    EXPECT_FALSE(FileExists(kDefaultInstallDir + "Sylv.exe")) << "a second copy in the default folder";
  }
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), folder + "uninstall.exe");
}

std::string MenuFolder() { return ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\"; }

// The Start menu's uninstaller, answered Yes and then every box with its default.
void RemoveFromTheStartMenu() {
  Link link;
  ASSERT_TRUE(ReadLink(MenuFolder() + "Uninstall the program.lnk", link));
  Process uninstaller("\"" + link.target + "\"");
  Lines boxes;
  for (Box box; (box = uninstaller.WaitForBox(30000)).hwnd;) {
    boxes.push_back(Describe({box})[0]);
    Press(box, boxes.size() == 1 ? IDYES : box.buttons.front());
  }
  EXPECT_TRUE(uninstaller.WaitForExit(30000)) << uninstaller.Fate();
  EXPECT_EQ(boxes.size(), 3u);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\nThe program has been removed from your computer. | OK");
}

void RemoveQuietly() {
  Process uninstaller(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "QuietUninstallString"));
  DWORD code = 0xFFFF;
  EXPECT_TRUE(uninstaller.WaitForExit(60000, &code)) << uninstaller.Fate();
  EXPECT_EQ(code, 0u);
}

class AnyFolderJourney : public ::testing::TestWithParam<Case> {};

TEST_P(AnyFolderJourney, IsFoundAgainAndRemovedAndTheUsersFilesStay) {
  const Case& c = GetParam();
  const std::string folder = FolderOf(c), parent = ParentOf(folder);
  ::CreateDirectoryA(parent.c_str(), nullptr);
  const std::map<std::string, std::string> users{{parent + "mix1.txt", "the user's mix"},
                                                 {parent + "bass.dll", "another program's library"}};
  for (const auto& [path, bytes] : users) WriteBytes(path, bytes);

  Install(c.install, folder);
  EXPECT_TRUE(WaitForProgramsToEnd().empty());
  for (const char* item : kMainItems) EXPECT_TRUE(FileExists(folder + item)) << item;
  // The record lists the uninstaller also when a quiet run wrote it only before its wizard would have come.
  EXPECT_NE(ReadBytes(folder + "install.record").find("\tfile\t" + folder + "uninstall.exe\n"), std::string::npos);
  WriteBytes(folder + "keep.txt", "the user's notes");
  InstallAgain(c.again, folder);

  if (c.removal == Removal::StartMenu) RemoveFromTheStartMenu();
  else RemoveQuietly();
  WaitUntil([&] { return !FileExists(folder + "uninstall.exe"); });
  for (const char* item : kMainItems) EXPECT_FALSE(FileExists(folder + item)) << item;
  EXPECT_FALSE(FolderExists(folder + "language"));
  EXPECT_EQ(FolderEntries(folder), Lines{"keep.txt"});
  EXPECT_EQ(ReadBytes(folder + "keep.txt"), "the user's notes");
  for (const auto& [path, bytes] : users) EXPECT_EQ(ReadBytes(path), bytes) << path;
  EXPECT_FALSE(FolderExists(MenuFolder()));
  EXPECT_FALSE(FileExists(ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + "Sylv.lnk"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

const Case kCases[] = {
    {"Documents_ByTheWizard", true, Way::Wizard, Way::Dir, Removal::StartMenu},
    {"Documents_ByDir", true, Way::Dir, Way::Wizard, Removal::Quiet},
    {"Apps_ByTheWizard", false, Way::Wizard, Way::Dir, Removal::Quiet},
    {"Apps_ByDir", false, Way::Dir, Way::Wizard, Removal::StartMenu},
};
INSTANTIATE_TEST_SUITE_P(Folders, AnyFolderJourney, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// An installation made before the record existed is known by the folder alone: the next setup takes it
// and writes its record, and so does a removal of one that has none.
TEST(EnJourney, AnInstallationWithoutARecordIsFoundAndRemovedByTheFolderAlone) {
  ASSERT_EQ(RunQuietly("/VERYSILENT"), 0u);
  ASSERT_TRUE(::DeleteFileA((kDefaultInstallDir + "install.record").c_str()));
  InstallAgain(Way::Dir, kDefaultInstallDir);
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "install.record"));
  ASSERT_TRUE(::DeleteFileA((kDefaultInstallDir + "install.record").c_str()));
  RemoveQuietly();
  WaitUntil([] { return !FolderExists(kDefaultInstallDir); });
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
  EXPECT_FALSE(FolderExists(MenuFolder()));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

// A folder that no installation may be is refused in the wizard, which stays, and by /DIR with 87, before
// anything is written.
TEST(EnJourney, AFolderInsideWindowsIsRefusedByTheWizardAndByDir) {
  const std::string refused = "C:\\windows\\Sylv";
  EXPECT_EQ(RunQuietly("/VERYSILENT /LOG=" + kLog + " /DIR=" + refused), 87u);
  EXPECT_NE(ReadBytes(kLog).find("The folder " + refused + " is refused: it is a folder of Windows or of a user"),
            std::string::npos)
      << ReadBytes(kLog);
  EXPECT_FALSE(FolderExists(refused));
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));

  Choices choices;
  choices.runAfterInstall = false;
  choices.refusedFolders = {refused, "C:\\windows\\system32\\Sylv"};
  choices.folder = "C:\\Apps\\Sylv";
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), (Lines{"Sylv | Can't create folder with such a name! | OK",
                                            "Sylv | Can't create folder with such a name! | OK", kEnglishDone}));
  EXPECT_FALSE(FolderExists(refused));
  EXPECT_FALSE(FolderExists("C:\\windows\\system32\\Sylv"));
  EXPECT_TRUE(FileExists("C:\\Apps\\Sylv\\Sylv.exe"));
}

}  // namespace
}  // namespace journey
