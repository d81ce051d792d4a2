// Journeys of whole installations: registration, shortcuts, the completion message, the player, moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildSettings.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

// Drives the setup program through whole installations and checks what it leaves behind. A test
// fills in a Choices, hands it to RunSetup and gets an Outcome with the boxes shown, the items
// named on the progress display and the way the run ended. Describe and MainPassOf turn results
// and expectations into lists of lines, so a failed comparison shows the whole list. The tests
// then look at registry, shortcuts and files directly. Runs within one test share that state: a
// second RunSetup meets the installation the first one left.
const char* const kLanguageItems[] = {
    "!codes.lng", "polish.lng", "portugues_br.lng", "ukrainian.lng", "english.lng", "french.lng", "japanese.lng",
    "korean.lng", "Simplified_Chinese.lng", "italian.lng", "czech.lng", "spanish.lng", "german.lng",
    "russian.lng", "belarussian.lng", "serbian.lng", "bulgarian.lng"};

// Form of a described box: caption, text and buttons, parted by " | ". A list holding just this
// line proves that no question or error came up during the run.
const std::string kEnglishDone = "Sylv | The Sylv 2.8.7d.202\r\nForest ambient sounds is now installed. | OK";

// Only the player's start is switched off; the other choices keep their defaults. Tests that later
// expect no program to be running, or that replace Sylv.exe, need this.
Choices Quiet() {
  Choices choices;
  choices.runAfterInstall = false;
  return choices;
}

// The labels expected after the wizard, in the order of installation, since the lists are compared
// item by item. The folder must end with a backslash: "C:\Sound\Sylv\" gives
// "C:\Sound\Sylv\language\!codes.lng" as the first label when the language items are wanted. They
// are wanted only when the folder was changed in the wizard; the server's executable comes last.
Lines MainPassOf(const std::string& folder, bool withLanguage, bool server = false) {
  Lines items;
  if (withLanguage)
    for (const char* item : kLanguageItems) items.push_back(folder + "language\\" + item);
  for (const char* item : kMainItems) items.push_back(folder + item);
  if (server) items.push_back(folder + "sysrvc.exe");
  return items;
}

bool PlayerRunning() {
  HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "sylv_memfile");
  // The handle is closed at once because an open one would itself keep the mapping alive, and
  // later checks would still find a player that has ended. Afterwards only its being null or not
  // counts.
  if (mapping) ::CloseHandle(mapping);
  return mapping != nullptr;
}

// Asks a started stand-in player to quit, as the setup itself would.
void QuitPlayer() {
  // The window is looked up afresh on every try, so a player that has its mapping but not yet its
  // window still gets the message on a later one. The wait is over when the mapping is gone, not
  // when the message is posted.
  WaitUntil([] {
    if (HWND player = ::FindWindowA("TSylvMainForm", nullptr)) ::PostMessageA(player, WM_QUIT, 0, 0);
    return !PlayerRunning();
  });
}

void ExpectLink(const std::string& path, const std::string& target, const std::string& description) {
  Link link;
  // A failed ASSERT leaves only this helper, not the test that called it, so the checks of other
  // links still run.
  ASSERT_TRUE(ReadLink(path, link)) << path;
  EXPECT_EQ(link.target, target);
  // The working folder is the target up to and including its last backslash: "C:\Program
  // Files\Sylv\Sylv.exe" gives "C:\Program Files\Sylv\".
  EXPECT_EQ(link.folder, target.substr(0, target.rfind('\\') + 1));
  EXPECT_EQ(link.description, description);
  EXPECT_EQ(link.arguments, "");
  EXPECT_EQ(link.iconPath, target);
  EXPECT_EQ(link.icon, 0);
  EXPECT_EQ(link.showCommand, 5u);
}

// Numbers get a "#" so that a value of the wrong type cannot pass for the right one: a DWORD 2
// reads "VersionMajor = #2", the string "2" reads "VersionMajor = 2".
Lines Describe(const std::vector<RegValue>& values) {
  Lines lines;
  for (const RegValue& value : values)
    lines.push_back(value.name + (value.type == REG_DWORD ? " = #" + std::to_string(value.number)
                                                           : " = " + value.text));
  return lines;
}

// Pictures of the wizard's pages and the boxes, under the journey's own locale, for a person to look at.
Choices WithScreenshots(Choices choices, const std::string& language) {
  ::CreateDirectoryA(WinPath(SYLV_BINARY_DIR "/screenshots").c_str(), nullptr);
  // This is the beginning of a file name, not a folder: a picture's own name and ".bmp" follow the
  // last hyphen, as in "journey-en-box1.bmp".
  choices.screenshots = WinPath(SYLV_BINARY_DIR "/screenshots/journey-" + language + "-");
  return choices;
}

TEST(EnJourney, FirstInstallationWithTheDefaults) {
  // The player starts only once the completion message is answered: a player started before the
  // box would be running while the box is up.
  bool playerBeforeAnswer = false;
  // The callback runs while a box is still open, and its return value is the button to press. That
  // makes it the one place where a player started too early can be seen.
  Outcome outcome = RunSetup(WithScreenshots(Choices{}, "en"), [&](const Box&) {
    playerBeforeAnswer = ProgramRunning(kDefaultInstallDir + "Sylv.exe");
    return IDOK;
  });
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0u);
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  EXPECT_FALSE(playerBeforeAnswer) << "the player started before the completion message was answered";
  // No language items are expected here: the wizard's folder was left as it was, and the language
  // files went there before the wizard.
  EXPECT_EQ(outcome.labelsAfter, MainPassOf(kDefaultInstallDir, false));
  for (const char* item : kMainItems) EXPECT_TRUE(FileExists(kDefaultInstallDir + item)) << item;

  // EstimatedSize counts whole kilobytes, rounded down: 2047 bytes would give 1.
  std::string size = std::to_string(FolderBytes(kDefaultInstallDir) / 1024);
  Lines values = Describe(ValuesOf(HKEY_LOCAL_MACHINE, kUninstallEntry));
  // The registry promises no order of values, so both lists are in byte order. Capitals sort
  // before small letters, which puts "URLInfoAbout" ahead of "UninstallString"; a new expected
  // line must go in its sorted place. As the whole list is compared, an extra value fails the test
  // too.
  std::sort(values.begin(), values.end());
  Lines expected{"DisplayIcon = C:\\Program Files\\Sylv\\Sylv.exe",
                 "DisplayName = Sylv",
                 "DisplayVersion = 2.8.7d.202",
                 "EstimatedSize = #" + size,
                 "HelpLink = " SYLV_SITE_URL "/Sylv.htm",
                 "InstallDate = " + Today(),
                 "InstallLocation = C:\\Program Files\\Sylv",
                 "Publisher = " SYLV_PUBLISHER,
                 "QuietUninstallString = \"C:\\Program Files\\Sylv\\uninstall.exe\" /VERYSILENT",
                 "URLInfoAbout = " SYLV_SITE_URL,
                 "URLUpdateInfo = " SYLV_SITE_URL "/Sylv.htm",
                 "UninstallString = C:\\Program Files\\Sylv\\uninstall.exe",
                 "VersionMajor = #2",
                 "VersionMinor = #8"};
  EXPECT_EQ(values, expected);
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, "C:\\Program Files\\Sylv\\Sylv.exe"), "DisableNXShowUI");

  std::string menu = ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\";
  ExpectLink(menu + "Sylv.lnk", kDefaultInstallDir + "Sylv.exe", "Forest ambient sounds");
  ExpectLink(menu + "Uninstall the program.lnk", kDefaultInstallDir + "uninstall.exe", "Forest ambient sounds");
  ExpectLink(ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + "Sylv.lnk", kDefaultInstallDir + "Sylv.exe",
             "Forest ambient sounds");
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Q's\\Sylv"));

  // The start follows the answered box, so the setup can have ended before the player has made its
  // mapping. Checking without the wait would fail now and then.
  WaitUntil(PlayerRunning);
  EXPECT_TRUE(PlayerRunning()) << "the player was not started";
  // This test lets the player start, so it has to end it as well.
  QuitPlayer();
}

TEST(RuJourney, FirstInstallationInRussian) {
  Outcome outcome = RunSetup(WithScreenshots(Quiet(), "ru"));
  EXPECT_EQ(Describe(outcome.boxes),
            Lines{"Sylv | На Ваш компьютер установлена программа \"Силв 2.8.7d.202\r\n"
                  "Звуковая атмосфера леса\". | OK"});
  // The names of the menu folder and the links are translated, while the files they lead to keep
  // their Latin names.
  std::string menu = ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Силв\\";
  ExpectLink(menu + "Силв.lnk", kDefaultInstallDir + "Sylv.exe", "Звуковая атмосфера леса");
  ExpectLink(menu + "Удаление программы.lnk", kDefaultInstallDir + "uninstall.exe", "Звуковая атмосфера леса");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "DisplayName"), "Силв");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "Publisher"), SYLV_PUBLISHER_RUS);
}

// A Ukrainian user: the built-in texts and the Start-menu folder are Russian, the interface Ukrainian.
TEST(UkJourney, FirstInstallationInUkrainian) {
  Outcome outcome = RunSetup(Quiet());
  // The first caption still comes from the built-in Russian texts, the second from the Ukrainian
  // ones, so the pair also shows where the language changes during the run.
  EXPECT_EQ(outcome.progressCaptions, (Lines{"Установка файлов Силв 2.8.7d.202", "Встановлення файлів..."}));
  EXPECT_EQ(Describe(outcome.boxes),
            Lines{"Sylv | На Ваш комп'ютер встановлено програму \"Сілв 2.8.7d.202\r\nЗвукова атмосфера лісу\". | OK"});
  // The folder is spelled with the Russian "и" and the link inside it with the Ukrainian "і". The
  // two look alike but are different names, so neither may be copied over the other.
  std::string menu = ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Силв\\";
  ExpectLink(menu + "Сілв.lnk", kDefaultInstallDir + "Sylv.exe", "Звукова атмосфера лісу");
  ExpectLink(menu + "Видалення програми.lnk", kDefaultInstallDir + "uninstall.exe", "Звукова атмосфера лісу");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "Publisher"), SYLV_PUBLISHER_RUS);
}

TEST(JaJourney, FirstInstallationInJapanese) {
  Outcome outcome = RunSetup(WithScreenshots(Quiet(), "ja"));
  // An ASSERT, because the lines below read boxes[0], which must exist. Of the text only the
  // version is looked for, so a reworded translation does not fail the test.
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_EQ(outcome.boxes[0].caption, "Sylv");
  EXPECT_EQ(ButtonsOf(outcome.boxes[0]), "OK");
  EXPECT_NE(outcome.boxes[0].text.find("2.8.7d.202"), std::string::npos);
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
}

TEST(EnJourney, CancelledWizardRegistersNothing) {
  Choices choices;
  choices.cancel = true;
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
  // "<missing>" covers both cases: the key has no such value, or the key itself does not exist.
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, "C:\\Program Files\\Sylv\\Sylv.exe"), "<missing>");
  EXPECT_FALSE(FolderExists(ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\"));
  EXPECT_FALSE(FileExists(ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + "Sylv.lnk"));
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "Sylv.exe"));
}

TEST(EnJourney, FolderChangedOnlyInCaseIsNotAMove) {
  Choices choices = Quiet();
  choices.folder = "C:\\PROGRAM FILES\\SYLV";
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  // The labels carry the folder as it was typed, though it is the same one on disk. The missing
  // language items show that the setup did not take it for a new folder.
  EXPECT_EQ(outcome.labelsAfter, MainPassOf("C:\\PROGRAM FILES\\SYLV\\", false));
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});  // an uninstaller started by mistake has emptied the folder then
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "uninstall.exe"));
}

// The folder of the installation typed another way is the same folder: nothing is uninstalled.
TEST(EnJourney, TheSameFolderTypedAnotherWayIsNotAMove) {
  ASSERT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  // One spelling has forward slashes, the other a doubled backslash at the end. The second round
  // installs over the result of the first.
  for (const char* typed : {"C:/Program Files/Sylv/", "C:\\Program Files\\Sylv\\\\"}) {
    SCOPED_TRACE(typed);
    Choices choices = Quiet();
    choices.folder = typed;
    Outcome outcome = RunSetup(choices);
    EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
    EXPECT_EQ(outcome.labelsAfter, MainPassOf(kDefaultInstallDir, false));  // a clean path, no language items
    EXPECT_EQ(WaitForProgramsToEnd(), Lines{});  // an uninstaller started by mistake has emptied the folder then
    for (const char* item : kMainItems) EXPECT_TRUE(FileExists(kDefaultInstallDir + item)) << item;
    // An exact count, 17 files: it fails if some were removed and also if something else was left
    // in the folder.
    EXPECT_EQ(FolderEntries(kDefaultInstallDir + "language\\").size(), std::size(kLanguageItems));
    // What gets registered must be the tidied path, not the one typed, because a later setup finds
    // the installation through this value.
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"),
              "C:\\Program Files\\Sylv\\uninstall.exe");
  }
}

// A folder name alone would lie below whatever the current folder is: the wizard refuses it and stays.
TEST(EnJourney, ARelativeFolderIsRefusedAndTheWizardStays) {
  Choices choices = Quiet();
  // These names are entered before the final folder and are expected to be turned down. The
  // completion message after the refusal shows that the same wizard went on with the folder given
  // next.
  choices.refusedFolders = {"Sylv"};
  choices.folder = "C:\\Program Files\\Sylv";
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), (Lines{"Sylv | Can't create folder with such a name! | OK", kEnglishDone}));
  EXPECT_EQ(outcome.labelsAfter, MainPassOf(kDefaultInstallDir, false));
}

// Another tool's entry: a quoted program followed by its arguments.
TEST(EnJourney, AQuotedUninstallStringWithArgumentsGivesTheFolderInsideTheQuotes) {
  SetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString", "\"C:\\Apps\\Sylv\\uninstall.exe\" /S");
  ::CreateDirectoryA("C:\\Apps", nullptr);
  Outcome outcome = RunSetup(Quiet());
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  // Calling back() on an empty list is undefined, so the test stops here if nothing was installed
  // before the wizard.
  ASSERT_FALSE(outcome.labelsBefore.empty());
  // The folder from the entry is already in use before the wizard: the uninstaller is the last
  // item of that first pass. At the end the entry is written anew, without the quotes and the
  // "/S".
  EXPECT_EQ(outcome.labelsBefore.back(), "C:\\Apps\\Sylv\\uninstall.exe");
  EXPECT_TRUE(FileExists("C:\\Apps\\Sylv\\language\\english.lng"));
  EXPECT_TRUE(FileExists("C:\\Apps\\Sylv\\Sylv.exe"));
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), "C:\\Apps\\Sylv\\uninstall.exe");
}

TEST(EnJourney, FolderChangedMovesTheInstallationAndUninstallsTheOldOne) {
  Choices choices = Quiet();
  // No earlier run is needed for a move: the pass before the wizard has already put language files
  // and an uninstaller into the default folder, and that is the installation left behind.
  choices.folder = "C:\\Sound\\Sylv";
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  // The new folder has no language files yet, so they are installed again, ahead of the main
  // items.
  EXPECT_EQ(outcome.labelsAfter, MainPassOf("C:\\Sound\\Sylv\\", true));
  for (const char* item : kMainItems) EXPECT_TRUE(FileExists(std::string("C:\\Sound\\Sylv\\") + item)) << item;
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), "C:\\Sound\\Sylv\\uninstall.exe");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, "C:\\Sound\\Sylv\\Sylv.exe"), "DisableNXShowUI");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, "C:\\Program Files\\Sylv\\Sylv.exe"), "<missing>");
  // The uninstaller is a program of its own and may outlast the setup, so the checks for removed
  // files have to come after this wait.
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});  // the old folder's uninstaller has done its work
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "uninstall.exe"));
  EXPECT_FALSE(FolderExists(kDefaultInstallDir + "language"));
}

TEST(EnJourney, NoPlayerStartAndNoDesktopShortcutWhenSwitchedOff) {
  std::string desktopLink = ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + "Sylv.lnk";
  // A plain text stands in for the shortcut. Comparing its bytes afterwards shows that the setup
  // neither rewrote nor deleted what was there.
  WriteBytes(desktopLink, "an older shortcut");
  Choices choices = Quiet();
  choices.desktopShortcut = false;
  Outcome outcome = RunSetup(choices);
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  EXPECT_EQ(ReadBytes(desktopLink), "an older shortcut");
  EXPECT_EQ(RunningPrograms(), Lines{});  // a started player would be running now that the setup has ended
}

TEST(EnJourney, ReinstallOverTheSameVersionAsksOnlyForANewerArchive) {
  ASSERT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});  // nothing older: no question
  std::string archive = ReadBytes(kDefaultInstallDir + "syac.3bs");
  // Raising this byte to its highest value makes the installed archive count as newer than the one
  // in the setup, which brings up the question.
  archive[6] = static_cast<char>(0xFF);
  WriteBytes(kDefaultInstallDir + "syac.3bs", archive);
  // Only the question is answered with No; the completion message has no button but OK.
  Outcome outcome = RunSetup(Quiet(), [](const Box& box) { return box.caption == "Sound Question" ? IDNO : IDOK; });
  EXPECT_EQ(Describe(outcome.boxes),
            (Lines{"Sound Question | C:\\Program Files\\Sylv\\syac.3bs file installing is of older version than "
                   "the same already installed.\r\nDo you really want to replace existing new file with an older "
                   "file? | Yes/No",
                   kEnglishDone}));
  // After a No the installed archive must be the same byte for byte, with no "~syac.3bs" left
  // beside it.
  EXPECT_EQ(ReadBytes(kDefaultInstallDir + "syac.3bs"), archive);
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "~syac.3bs"));
}

TEST(EnJourney, RunningPlayerQuitsAndIsReplaced) {
  ASSERT_EQ(Describe(RunSetup(Choices{}).boxes), Lines{kEnglishDone});
  // Without this wait the second setup might run before the player is up, and the test would pass
  // without a player to quit.
  WaitUntil(PlayerRunning);
  ASSERT_TRUE(PlayerRunning());
  EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  // The second run starts no player of its own, so a mapping found now could belong only to the
  // old one.
  EXPECT_FALSE(PlayerRunning());
}

TEST(EnJourney, PlayerThatIgnoresTheRequestKeepsItsFiles) {
  ASSERT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
  ASSERT_TRUE(::CopyFileA(BuiltProgram("player_double.exe").c_str(), (kDefaultInstallDir + "Sylv.exe").c_str(), FALSE));
  Process player(kDefaultInstallDir + "Sylv.exe --ignore-quit");
  ASSERT_TRUE(player.WaitForWindow("TSylvMainForm")) << "the player " << player.Fate();
  Outcome outcome = RunSetup(Quiet());
  EXPECT_EQ(Describe(outcome.boxes),
            Lines{"Sylv | The installation of Sylv 2.8.7d.202 could not be completed. Your previous installation "
                  "is unchanged.\r\n\r\nCan't install file C:\\Program Files\\Sylv\\Sylv.exe | OK"});
  EXPECT_EQ(outcome.labelsAfter.size(), 8u);  // the pass ends at the player, the eighth item
  // A setup that gives up must leave the player running, not end it by force.
  EXPECT_TRUE(player.Running());
}

// Without the Start-menu folders the product's menu folder is unknown: a "Sylv" folder in the setup's
// current folder is neither cleared nor given shortcuts.
TEST(EnJourney, UnknownStartMenuFoldersLeaveTheCurrentFolderAlone) {
  const std::string shellFolders = std::string(kCurrentVersionKey) + "\\Explorer\\Shell Folders";
  const std::string work = "C:\\Work\\";
  ::CreateDirectoryA(work.c_str(), nullptr);
  ::CreateDirectoryA((work + "Sylv").c_str(), nullptr);
  WriteBytes(work + "Sylv\\keep.txt", "the user's own file");
  ASSERT_TRUE(::SetCurrentDirectoryA(work.c_str()));  // the setup starts in the driver's folder
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty values" : "missing values");
    if (empty) {
      SetString(HKEY_CURRENT_USER, shellFolders, "Programs", "");
      SetString(HKEY_LOCAL_MACHINE, shellFolders, "Common Programs", "");
    } else {
      // Both the user's and the machine's values go, so that neither can supply a menu folder in
      // place of the other.
      DeleteValue(HKEY_CURRENT_USER, shellFolders, "Programs");
      DeleteValue(HKEY_LOCAL_MACHINE, shellFolders, "Common Programs");
    }
    Outcome outcome = RunSetup(Quiet());
    EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
    EXPECT_EQ(ReadBytes(work + "Sylv\\keep.txt"), "the user's own file");
    // Whole listings are compared, so a shortcut added here fails the test just as a deleted file
    // does.
    EXPECT_EQ(FolderEntries(work), Lines{"Sylv"});
    EXPECT_EQ(FolderEntries(work + "Sylv\\"), Lines{"keep.txt"});
    EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
  }
}

TEST(EnJourney, ServerEditionInstallsTheServiceExecutable) {
  {
    // The change of edition has to be complete before the setup starts, hence the wait for winecfg
    // to exit.
    Process winecfg("winecfg.exe -v win2008r2");  // the journey's prefix now reports a server edition
    ASSERT_TRUE(winecfg.WaitForExit(60000));
  }
  Outcome outcome = RunSetup(Quiet());
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  EXPECT_EQ(outcome.labelsAfter, MainPassOf(kDefaultInstallDir, false, true));
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "sysrvc.exe"));
}

TEST(EnJourney, PreviousInstallationFoundOnlyUnderWow6432Node) {
  const std::string oldEntry = "Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
  // SetString works in the 64-bit view, so the WOW6432Node part must be spelled out to reach the
  // place where 32-bit programs register. The usual entry is not prepared, which leaves this one
  // as the only trace of an installation.
  SetString(HKEY_LOCAL_MACHINE, oldEntry, "UninstallString", "C:\\Old32\\Sylv\\uninstall.exe");
  ::CreateDirectoryA("C:\\Old32", nullptr);
  Outcome outcome = RunSetup(Quiet());
  EXPECT_EQ(Describe(outcome.boxes), Lines{kEnglishDone});
  EXPECT_TRUE(FileExists("C:\\Old32\\Sylv\\Sylv.exe"));
  // The installation is now registered in the usual entry, and the old one still names the same
  // folder.
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), "C:\\Old32\\Sylv\\uninstall.exe");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, oldEntry, "UninstallString"), "C:\\Old32\\Sylv\\uninstall.exe");
}

}  // namespace
}  // namespace journey
