// Journeys of the prepare step: the folder, the right to install, a previous installation, a running
// player, the files written before the wizard, the language check and the settings carry-over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

// Sixteen names. A module added to the package must be added here and to the entry count in the
// fresh-system journey, which also includes the code table.
const char* const kShippedModules[] = {
    "polish.lng", "portugues_br.lng", "ukrainian.lng", "english.lng", "french.lng", "japanese.lng",
    "korean.lng", "Simplified_Chinese.lng", "italian.lng", "czech.lng", "spanish.lng", "german.lng",
    "russian.lng", "belarussian.lng", "serbian.lng", "bulgarian.lng"};

// Cancelling at the wizard ends the run before the main installation, so what a journey finds
// afterwards on the disk and in the registry is the prepare step's work.
Choices CancelWizard() {
  Choices choices;
  choices.cancel = true;
  return choices;
}

// The expected bytes come from the source tree, so an installed module is compared byte for byte
// with the one packaged.
std::string Shipped(const std::string& name) { return ReadBytes(WinPath(SYLV_SOURCE_DIR "/payload/lang/" + name)); }

// Expects a run that stops before the wizard with one box, written as "caption | text | buttons".
// The exit code is 0 even then. It suits only journeys that start without the default folder,
// since that folder must not exist afterwards.
void ExpectRefusal(const std::string& expected) {
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0u);
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes), Lines{expected});
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
}

TEST(EnJourney, FreshSystemWritesTheLanguageModulesAndTheUninstaller) {
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0u);
  EXPECT_TRUE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  EXPECT_EQ(outcome.progressCaptions, Lines{"Sylv 2.8.7d.202 files copying..."});
  EXPECT_FALSE(FolderExists("C:\\Program Files (x86)\\Sylv\\"));
  std::string language = kDefaultInstallDir + "language\\";
  for (const char* module : kShippedModules) EXPECT_EQ(ReadBytes(language + module), Shipped(module)) << module;
  // The code table is packaged as "codes.lng" but installed with a leading "!".
  EXPECT_EQ(ReadBytes(language + "!codes.lng"), Shipped("codes.lng"));
  // Sixteen modules and the code table make 17, so a leftover working file would fail here.
  EXPECT_EQ(FolderEntries(language).size(), 17u);
  EXPECT_EQ(FolderEntries(kDefaultInstallDir), (Lines{"language", "uninstall.exe"}));
  // Leaving the wizard installs nothing more: no entry in the list of installed programs.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::string(kCurrentVersionKey) + "\\Uninstall\\Sylv"));
}

// The caption appears before any choice in the wizard, so its language is that of the system.
TEST(RuJourney, ProgressCaptionIsTheBuiltInCyrillicOne) {
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  EXPECT_EQ(outcome.progressCaptions, Lines{"Установка файлов Силв 2.8.7d.202"});
}

TEST(EnJourney, NoProgramFilesFolderMeansNoRightToInstall) {
  DeleteValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir");
  ExpectRefusal("Sylv | You have no right to install applications! | OK");
}

TEST(EnJourney, UncProgramFilesFolderMeansNoRightToInstall) {
  // A network path is refused with the same message as a missing value, though the value itself
  // can be read.
  SetString(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir", "\\\\server\\share\\Programs");
  ExpectRefusal("Sylv | You have no right to install applications! | OK");
}

TEST(RuJourney, NoRightToInstallInRussian) {
  DeleteValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir");
  ExpectRefusal("Силв | У Вас нет права устанавливать программы! | OK");
}

TEST(EnJourney, PreviousInstallationOnAMissingDriveCannotBeCreated) {
  SetString(HKEY_LOCAL_MACHINE, std::string(kCurrentVersionKey) + "\\Uninstall\\Sylv", "UninstallString",
            "Q:\\Missing\\Sylv\\uninstall.exe");
  ExpectRefusal("Sylv | Can't create Q:\\Missing\\Sylv\\. | OK");
}

// Polls until the mapping can be opened by name. CloseHandle returns nonzero on success, so the
// handle is released at once and the test itself does not keep the mapping alive.
bool WaitForPlayerMapping() {
  return WaitUntil([] {
    HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "sylv_memfile");
    return mapping && ::CloseHandle(mapping);
  });
}

TEST(EnJourney, RunningPlayerIsAskedToQuit) {
  Process player(BuiltProgram("player_double.exe"));
  // The setup must start only once the window exists, or it could miss the player and the journey
  // would prove nothing.
  ASSERT_TRUE(player.WaitForWindow("TSylvMainForm")) << "the player " << player.Fate();
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  EXPECT_TRUE(player.WaitForExit(kStateWaitMs));
}

TEST(EnJourney, MappingWithoutWindowGetsNothingPostedAndTheRunGoesOn) {
  Process player(BuiltProgram("player_double.exe") + " --no-window");
  // There is no window to wait for, so the mapping is the sign that the player is ready.
  ASSERT_TRUE(WaitForPlayerMapping());
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_TRUE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  // The player still runs after the setup has ended, unlike in the journey above, where the window
  // was there to be asked.
  EXPECT_TRUE(player.Running());
}

// An installed English module newer than the packaged one: the built-in question names both versions.
void PlantNewerEnglishModule() {
  std::string module = Shipped("english.lng");
  size_t version = module.find("[LangVer]\r\n2871");
  ASSERT_NE(version, std::string::npos);
  // 15 is the length of the text found: 9 for "[LangVer]", 2 for the line break and 4 for "2871".
  // The new text is as long, so the rest of the module stays in place.
  module.replace(version, 15, "[LangVer]\r\n2999");
  ::CreateDirectoryA(kDefaultInstallDir.c_str(), nullptr);
  ::CreateDirectoryA((kDefaultInstallDir + "language").c_str(), nullptr);
  WriteBytes(kDefaultInstallDir + "language\\english.lng", module);
}

// Compared as a whole, line breaks included. The installed version, 2999, comes first and the
// packaged one, 2871, second.
const std::string kOlderModuleQuestion =
    "Sound question | C:\\Program Files\\Sylv\\language\\english.lng file installing is of older version\r\n"
    "than the same already installed.\r\n\r\nDo you really want to replace existing\r\n"
    "new file version 2999 with an older file version 2871? | Yes/No";

TEST(EnJourney, NewerInstalledModuleIsKeptWhenTheUserSaysNo) {
  PlantNewerEnglishModule();
  Outcome outcome =
      RunSetup(CancelWizard(), [](const Box& box) { return box.text.find("older") != std::string::npos ? IDNO : IDOK; });
  EXPECT_EQ(Describe(outcome.boxes), Lines{kOlderModuleQuestion});
  EXPECT_NE(ReadBytes(kDefaultInstallDir + "language\\english.lng").find("2999"), std::string::npos);
  // No "~" copy of the module may stay beside the one kept.
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "language\\~english.lng"));
}

TEST(EnJourney, NewerInstalledModuleIsReplacedWhenTheUserSaysYes) {
  PlantNewerEnglishModule();
  Outcome outcome = RunSetup(CancelWizard(), [](const Box&) { return IDYES; });
  EXPECT_EQ(Describe(outcome.boxes), Lines{kOlderModuleQuestion});
  // Equality with the packaged file shows that the planted 2999 is gone and the whole module was
  // written.
  EXPECT_EQ(ReadBytes(kDefaultInstallDir + "language\\english.lng"), Shipped("english.lng"));
}

TEST(EnJourney, AModuleWithADottedVersionStopsTheRun) {
  std::string module = Shipped("german.lng");
  size_t version = module.find("[LangVer]\r\n");
  // The number starts 11 bytes after the header's start, 9 for "[LangVer]" and 2 for the line
  // break. Its four characters give way to "2.8".
  module.replace(version + 11, 4, "2.8");
  ::CreateDirectoryA(kDefaultInstallDir.c_str(), nullptr);
  ::CreateDirectoryA((kDefaultInstallDir + "language").c_str(), nullptr);
  // The name is not among the packaged modules, so the copying does not overwrite it and the
  // language check meets it. ExpectRefusal cannot serve here, because the default folder already
  // exists.
  WriteBytes(kDefaultInstallDir + "language\\zz_extra.lng", module);
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes),
            (Lines{"Sylv | zz_extra.lng file contains errors.\r\nPlease reinstall the program. | OK"}));
}

TEST(EnJourney, SettingsOfTheDefaultProfileReachTheUser) {
  SetString(HKEY_USERS, ".DEFAULT\\Software\\Q's\\Sylv", "Volume", "75");
  SetString(HKEY_USERS, ".DEFAULT\\Software\\Q's\\Sylv", "Scene", "Night forest");
  Outcome outcome = RunSetup(CancelWizard());
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "Software\\Q's\\Sylv", "Volume"), "75");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, "Software\\Q's\\Sylv", "Scene"), "Night forest");
  // The settings are moved, not copied: once the user has them, the default profile's key is gone.
  // The wizard was cancelled, so this does not depend on completing the installation.
  EXPECT_FALSE(KeyExists(HKEY_USERS, ".DEFAULT\\Software\\Q's\\Sylv"));
}

}  // namespace
}  // namespace journey
