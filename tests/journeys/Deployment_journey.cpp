// Journeys of unattended runs: the switches, the exit codes, the installation log and the quiet uninstaller.
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildSettings.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"
#include "tests/driver/SmallDrive.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

const std::string kLog = "C:\\sylv-setup.log";
const char* const kLanguageItems[] = {
    "!codes.lng", "polish.lng", "portugues_br.lng", "ukrainian.lng", "english.lng", "french.lng", "japanese.lng",
    "korean.lng", "Simplified_Chinese.lng", "italian.lng", "czech.lng", "spanish.lng", "german.lng",
    "russian.lng", "belarussian.lng", "serbian.lng", "bulgarian.lng"};

// How an unattended run went, as a deployment tool sees it, and what it showed.
struct QuietRun {
  bool ended = false;
  DWORD exitCode = 0;
  Lines windows;  // "class | caption" of every window of the program
  std::string log;
};

QuietRun RunQuietly(const std::string& program, const std::string& arguments, const std::string& log = kLog) {
  QuietRun run;
  Process process("\"" + program + "\" " + arguments);
  if (!process.Started()) return run;
  WindowLog windows(process);
  run.ended = process.WaitForExit(120000, &run.exitCode);
  std::fprintf(stderr, "driver: %s %s %s\n", program.c_str(), arguments.c_str(), process.Fate().c_str());
  run.windows = windows.Seen();
  run.log = ReadBytes(log);
  return run;
}

QuietRun RunSetupQuietly(const std::string& arguments) { return RunQuietly(SetupExe(), arguments); }

// The log's lines that begin, after their time, with `start`.
Lines LogLines(const std::string& log, const std::string& start) {
  Lines found;
  for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = log.substr(at, end - at);
    size_t text = line.find(" ms  ");
    if (text != std::string::npos && line.compare(text + 5, start.size(), start) == 0) found.push_back(line.substr(text + 5));
  }
  return found;
}

bool HasLine(const std::string& log, const std::string& start) { return !LogLines(log, start).empty(); }

std::string ResultLine(const std::string& log) {
  Lines results = LogLines(log, "Result: ");
  return results.empty() ? "<no result line>" : results.back();
}

bool NothingInstalled() {
  return !FolderExists(kDefaultInstallDir) && !KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry);
}

std::string CommonMenu() { return ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\"; }
std::string DesktopLink() { return ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + "Sylv.lnk"; }

void ExpectInstalledIn(const std::string& folder) {
  for (const char* item : kMainItems) EXPECT_TRUE(FileExists(folder + item)) << item;
  for (const char* item : kLanguageItems) EXPECT_TRUE(FileExists(folder + "language\\" + item)) << item;
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), folder + "uninstall.exe");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "QuietUninstallString"),
            "\"" + folder + "uninstall.exe\" /VERYSILENT");
  Link link;
  EXPECT_TRUE(ReadLink(CommonMenu() + "Sylv.lnk", link) && link.target == folder + "Sylv.exe");
  EXPECT_TRUE(ReadLink(CommonMenu() + "Uninstall the program.lnk", link) && link.target == folder + "uninstall.exe");
}

TEST(EnJourney, VerySilentInstallsWithTheWizardsDefaultsAndShowsNothing) {
  QuietRun run = RunSetupQuietly("/VERYSILENT /LOG=\"" + kLog + "\"");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0u) << run.log;
  EXPECT_EQ(run.windows, Lines{});
  ExpectInstalledIn(kDefaultInstallDir);
  Link desktop;
  EXPECT_TRUE(ReadLink(DesktopLink(), desktop) && desktop.target == kDefaultInstallDir + "Sylv.exe");
  EXPECT_FALSE(ProgramRunning(kDefaultInstallDir + "Sylv.exe")) << "a silent run never starts the player";
  EXPECT_EQ(ResultLine(run.log), "Result: done; exit code 0");
}

TEST(EnJourney, SilentShowsTheProgressWindowAndNoBox) {
  QuietRun run = RunSetupQuietly("/SILENT");
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_TRUE(std::any_of(run.windows.begin(), run.windows.end(),
                          [](const std::string& seen) { return seen.rfind("PlainWindow | ", 0) == 0; }))
      << "no progress window";
  for (const std::string& seen : run.windows) EXPECT_EQ(seen.rfind("#32770", 0), std::string::npos) << seen;
  ExpectInstalledIn(kDefaultInstallDir);
}

TEST(EnJourney, DirAndNoDesktopIconInstallIntoTheFolderWithoutADesktopShortcut) {
  const std::string folder = "C:\\Apps\\Forest Sylv\\";
  QuietRun run = RunSetupQuietly("/verysilent /dir=\"C:\\Apps\\Forest Sylv\" -NODESKTOPICON /LOG=" + kLog);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 0u) << run.log;
  ExpectInstalledIn(folder);
  // No file of the run's own (its journal, the pointer to it, a kept copy: each named "~...") stays in the
  // new folder or its language folder.
  for (const std::string& below : {std::string(), std::string("language\\")})
    for (const std::string& name : FolderEntries(folder + below)) EXPECT_NE(name[0], '~') << folder + below + name;
  EXPECT_FALSE(FileExists(DesktopLink()));
  // The default folder got the language modules before the folder was known to move, and its uninstaller
  // took them away again, as after a wizard's move.
  EXPECT_TRUE(WaitForProgramsToEnd().empty());
  EXPECT_FALSE(FolderExists(kDefaultInstallDir + "language"));
}

TEST(EnJourney, ABadCommandLineOrFolderInstallsNothingAndEndsWith87) {
  struct Case {
    const char* arguments;
    const char* reason;
  } cases[] = {
      {"/VERYSILENT /DIR=\"C:\\Apps\\Forest\"", "Message not shown \"Sylv\": The folder C:\\Apps\\Forest is refused"},
      {"/VERYSILENT /DIR=Apps\\Sylv", "Message not shown \"Sylv\": The folder Apps\\Sylv is refused"},
      {"/VERYSILENT /DIR=\"Q:\\Sylv\"", "Message not shown \"Sylv\": The folder Q:\\Sylv is refused"},
      {"/VERYSILENT /S", "Unknown argument: /S"},
      // A bad word beside the request for the list is still a bad command line.
      {"/VERYSILENT /HELP /BOGUS", "Unknown argument: /BOGUS"},
  };
  for (const Case& c : cases) {
    QuietRun run = RunSetupQuietly(std::string(c.arguments) + " /LOG=" + kLog);
    ASSERT_TRUE(run.ended) << c.arguments;
    EXPECT_EQ(run.exitCode, 87u) << c.arguments;
    EXPECT_TRUE(HasLine(run.log, c.reason)) << run.log;
    EXPECT_EQ(run.windows, Lines{}) << c.arguments;
    EXPECT_TRUE(NothingInstalled()) << c.arguments;
  }
}

// Without a quiet switch the refusal is a box, and still nothing is installed.
TEST(EnJourney, ARefusedFolderOfALoggedRunIsShownInABox) {
  Outcome outcome = RunSetup(Choices{}, AnswerOk, "\"" + SetupExe() + "\" /LOG=" + kLog + " /DIR=C:\\Apps\\Forest");
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes),
            Lines{"Sylv | The folder C:\\Apps\\Forest is refused: its path must contain \"Sylv\". | OK"});
  EXPECT_EQ(outcome.exitCode, 87u);
  EXPECT_TRUE(NothingInstalled());
}

TEST(EnJourney, NoRightToInstallEndsWith5AndTheLogSaysWhy) {
  DeleteValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir");
  QuietRun run = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 5u);
  EXPECT_TRUE(HasLine(run.log, "Message not shown \"Sylv\": You have no right to install applications!")) << run.log;
  EXPECT_TRUE(NothingInstalled());
}

// Every switch the setup takes has a line of its own, and every exit code it ends with is named.
TEST(EnJourney, HelpListsTheSwitchesInABoxAndEndsWith0) {
  Outcome outcome = RunSetup(Choices{}, AnswerOk, "\"" + SetupExe() + "\" /?");
  EXPECT_FALSE(outcome.wizardShown);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  const Box& box = outcome.boxes[0];
  EXPECT_EQ(box.caption, "Sylv");
  EXPECT_EQ(ButtonsOf(box), "OK");
  for (const char* line : {"/SILENT\t", "/VERYSILENT\t", "/DIR=\"folder\"\t", "/NODESKTOPICON\t", "/LOG=\"file\"\t",
                           "/? or /HELP\t", "A silent run takes the licence as accepted by whoever started it."})
    EXPECT_NE(box.text.find(std::string("\r\n") + line), std::string::npos) << line << " in\n" << box.text;
  auto namesCode = [&box](const std::string& code) {
    for (size_t at = box.text.find(code + " "); at != std::string::npos; at = box.text.find(code + " ", at + 1))
      if (at > 0 && (box.text[at - 1] == ' ' || box.text[at - 1] == '\n')) return true;
    return false;
  };
  for (const char* code : {"0", "3010", "1603", "5", "87", "1618", "1602"})
    EXPECT_TRUE(namesCode(code)) << code << " in\n" << box.text;
  EXPECT_EQ(outcome.exitCode, 0u);
  EXPECT_TRUE(NothingInstalled());
}

// An administrator runs the setup again with the same log, here only for the list of switches: the file
// holds that run alone, without the tail of the longer log before it, and one result line, its own.
TEST(EnJourney, ASecondRunIntoTheSameLogLeavesOnlyItsOwnLines) {
  QuietRun first = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  ASSERT_EQ(first.exitCode, 0u) << first.log;
  ASSERT_TRUE(HasLine(first.log, "Written: ")) << first.log;
  QuietRun help = RunSetupQuietly("/VERYSILENT /HELP /LOG=" + kLog);
  EXPECT_EQ(help.exitCode, 0u);
  EXPECT_EQ(LogLines(help.log, "Setup of Sylv").size(), 1u) << help.log;
  EXPECT_EQ(LogLines(help.log, "Result: "), Lines{"Result: done; exit code 0"}) << help.log;
  EXPECT_EQ(help.log.substr(help.log.size() - 2), "\r\n") << help.log;
  EXPECT_FALSE(HasLine(help.log, "Written: ")) << help.log;
  EXPECT_NE(help.log.find("/NODESKTOPICON"), std::string::npos) << "the quiet run's log lacks the list";
}

// /LOG alone keeps the wizard: the boxes are shown and logged, and a cancelled wizard is no success.
TEST(EnJourney, ALoggedRunShowsTheWizardAndACancelEndsWith1602) {
  Choices cancel;
  cancel.cancel = true;
  Outcome outcome = RunSetup(cancel, AnswerOk, "\"" + SetupExe() + "\" /LOG=" + kLog);
  EXPECT_TRUE(outcome.wizardShown);
  EXPECT_EQ(outcome.exitCode, 1602u);
  const std::string log = ReadBytes(kLog);
  EXPECT_EQ(ResultLine(log), "Result: cancelled by the user; exit code 1602") << log;
  EXPECT_TRUE(HasLine(log, "Written: " + kDefaultInstallDir + "uninstall.exe")) << log;
}

TEST(RuJourney, HelpListsTheSwitchesInRussian) {
  Outcome outcome = RunSetup(Choices{}, AnswerOk, "\"" + SetupExe() + "\" /HELP");
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].wideText.find(L"/VERYSILENT\tничего на экране"), std::wstring::npos);
  EXPECT_EQ(outcome.boxes[0].wideCaption, L"Силв");
  EXPECT_EQ(outcome.exitCode, 0u);
}

// A silent run keeps the newer installed file, as the answer No does, and says so in the log.
TEST(EnJourney, ANewerInstalledModuleIsKeptAndLogged) {
  std::string module = ReadBytes(WinPath(SYLV_SOURCE_DIR "/payload/lang/english.lng"));
  module.replace(module.find("[LangVer]\r\n2871"), 15, "[LangVer]\r\n2999");
  ::CreateDirectoryA(kDefaultInstallDir.c_str(), nullptr);
  ::CreateDirectoryA((kDefaultInstallDir + "language").c_str(), nullptr);
  WriteBytes(kDefaultInstallDir + "language\\english.lng", module);
  QuietRun run = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  EXPECT_EQ(run.exitCode, 0u) << run.log;
  EXPECT_EQ(ReadBytes(kDefaultInstallDir + "language\\english.lng"), module);
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "language\\~english.lng"));
  EXPECT_EQ(LogLines(run.log, "Kept the newer installed file: "),
            Lines{"Kept the newer installed file: C:\\Program Files\\Sylv\\language\\english.lng (installed 2999, "
                  "packaged 2871)"});
  EXPECT_TRUE(HasLine(run.log, "Message not shown \"Sound question\": ")) << run.log;
}

// A second setup, silent or double-clicked, while a first one shows its wizard: it writes nothing.
TEST(EnJourney, ASecondSetupWhileOneRunsTouchesNothing) {
  Process first("\"" + SetupExe() + "\"");
  ASSERT_TRUE(first.WaitForWindow("TSetupForm")) << first.Fate();
  const Files before = FilesBelow(kDefaultInstallDir);
  QuietRun silent = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  EXPECT_EQ(silent.exitCode, 1618u) << silent.log;
  EXPECT_TRUE(HasLine(silent.log, "Message not shown \"Sylv\": The setup of Sylv is already running.")) << silent.log;
  Outcome clicked = RunSetup(Choices{});
  EXPECT_FALSE(clicked.wizardShown);
  EXPECT_EQ(Describe(clicked.boxes), Lines{"Sylv | The setup of Sylv is already running. | OK"});
  EXPECT_EQ(clicked.exitCode, 0u);
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == before) << "the second setup wrote into the folder";
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
  Click(Part(first.WaitForWindow("TSetupForm"), kCancelBitBtn));
  EXPECT_TRUE(first.WaitForExit(kStateWaitMs));
}

const std::string kSetupRunning = "The setup of Sylv is running. Please wait until it has ended.";

// The uninstaller, from the entry's quiet command and from its own path, while another run of the product
// changes the installation: it ends at once, says why (1618 for the quiet one), and changes nothing.
void ExpectUninstallersToWait() {
  const Files before = FilesBelow(kDefaultInstallDir);
  const std::string uninstallLog = "C:\\sylv-uninstall.log";
  QuietRun quiet = RunQuietly(kDefaultInstallDir + "uninstall.exe", "/VERYSILENT /LOG=" + uninstallLog, uninstallLog);
  EXPECT_EQ(quiet.exitCode, 1618u) << quiet.log;
  EXPECT_TRUE(HasLine(quiet.log, "Message not shown \"Sylv\": " + kSetupRunning)) << quiet.log;
  Process asked("\"" + kDefaultInstallDir + "uninstall.exe\"");
  EXPECT_EQ(Describe(RunToEndAnsweringOk(asked)), Lines{"Sylv | " + kSetupRunning + " | OK"});
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == before) << "an uninstaller changed the installation";
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), kDefaultInstallDir + "uninstall.exe");
}

// The installation as a complete run leaves it: every file, and nothing of the run's own ("~").
void ExpectWholeInstallation() {
  ExpectInstalledIn(kDefaultInstallDir);
  for (const auto& [path, bytes] : FilesBelow(kDefaultInstallDir))
    EXPECT_EQ(path.find('~'), std::string::npos) << path;
}

// While an upgrade waits at its wizard, its journal and the files it kept aside are live: the uninstaller
// leaves them alone, and the wizard then completes the upgrade.
TEST(EnJourney, TheUninstallerWaitsWhileASetupShowsItsWizard) {
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
  Choices choices;
  choices.runAfterInstall = false;
  choices.onPage = [](HWND, bool optionsPage) {
    if (!optionsPage) ExpectUninstallersToWait();
  };
  Outcome outcome = RunSetup(choices);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  EXPECT_NE(outcome.boxes[0].text.find("is now installed"), std::string::npos) << outcome.boxes[0].text;
  ExpectWholeInstallation();
}

// A quiet upgrade stopped in its pass, with files kept aside: the same, then the upgrade goes on to its end.
TEST(EnJourney, TheUninstallerWaitsWhileAQuietSetupIsInItsPass) {
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
  const std::string kept = kDefaultInstallDir + "language\\~!codes.lng.kept";
  // The driver must see a kept file before the run's end removes it: a run that was too quick is tried again.
  bool stopped = false;
  for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
    Process setup("\"" + SetupExe() + "\" /VERYSILENT /LOG=" + kLog);
    ASSERT_TRUE(setup.Started());
    while (setup.Running() && !FileExists(kept)) {
    }
    stopped = setup.SuspendMainThread();
    if (stopped && !FileExists(kept)) stopped = !setup.ResumeMainThread();
    if (stopped) {
      ExpectUninstallersToWait();
      setup.ResumeMainThread();
    }
    DWORD code = 1;
    EXPECT_TRUE(setup.WaitForExit(kStateWaitMs, &code)) << setup.Fate();
    EXPECT_EQ(code, 0u) << ReadBytes(kLog);
  }
  EXPECT_TRUE(stopped) << "the quiet setup was never seen in its pass";
  ExpectWholeInstallation();
}

// The uninstaller waiting at its question holds the installation: a setup, quiet or double-clicked, writes
// nothing and says why, and the question's No then leaves everything as it was.
TEST(EnJourney, ASetupWaitsWhileTheUninstallerAsks) {
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
  const Files before = FilesBelow(kDefaultInstallDir);
  Process uninstaller("\"" + kDefaultInstallDir + "uninstall.exe\"");
  Box question = uninstaller.WaitForBox();
  ASSERT_NE(question.hwnd, nullptr) << uninstaller.Fate();
  QuietRun silent = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  EXPECT_EQ(silent.exitCode, 1618u) << silent.log;
  EXPECT_TRUE(HasLine(silent.log, "Message not shown \"Sylv\": " + kSetupRunning)) << silent.log;
  Outcome clicked = RunSetup(Choices{});
  EXPECT_FALSE(clicked.wizardShown);
  EXPECT_EQ(Describe(clicked.boxes), Lines{"Sylv | " + kSetupRunning + " | OK"});
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == before) << "a setup changed the installation";
  Press(question, IDNO);
  EXPECT_TRUE(uninstaller.WaitForExit(kStateWaitMs)) << uninstaller.Fate();
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == before);
}

// Upgrades and moves are the wizard's: the folder found is used again, another one is a move.
TEST(EnJourney, VerySilentUpgradesInPlaceAndMovesWithDir) {
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT /DIR=\"C:\\Sound\\Sylv\"").exitCode, 0u);
  WriteBytes("C:\\Sound\\Sylv\\bass.dll", "changed");
  QuietRun again = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  EXPECT_EQ(again.exitCode, 0u) << again.log;
  EXPECT_TRUE(HasLine(again.log, "Previous installation: C:\\Sound\\Sylv\\")) << again.log;
  EXPECT_TRUE(HasLine(again.log, "Replaced: C:\\Sound\\Sylv\\bass.dll")) << again.log;
  EXPECT_NE(ReadBytes("C:\\Sound\\Sylv\\bass.dll"), "changed");
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));

  QuietRun moved = RunSetupQuietly("/VERYSILENT /DIR=\"C:\\Forest\\Sylv\" /LOG=" + kLog);
  EXPECT_EQ(moved.exitCode, 0u) << moved.log;
  ExpectInstalledIn("C:\\Forest\\Sylv\\");
  EXPECT_TRUE(WaitForProgramsToEnd().empty());
  EXPECT_FALSE(FileExists("C:\\Sound\\Sylv\\Sylv.exe")) << "the old folder's uninstaller did not run";
}

TEST(EnJourney, TheQuietUninstallStringRemovesEverythingWithoutABox) {
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
  std::string quiet = GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "QuietUninstallString");
  const std::string uninstallLog = "C:\\sylv-uninstall.log";
  Process uninstaller(quiet + " /LOG=" + uninstallLog);
  ASSERT_TRUE(uninstaller.Started()) << quiet;
  WindowLog windows(uninstaller);
  DWORD code = 1;
  ASSERT_TRUE(uninstaller.WaitForExit(60000, &code));
  EXPECT_EQ(code, 0u) << ReadBytes(uninstallLog);
  EXPECT_EQ(windows.Seen(), Lines{});
  EXPECT_TRUE(WaitForProgramsToEnd().empty());
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
  EXPECT_FALSE(FileExists(DesktopLink()));
  EXPECT_FALSE(FolderExists(CommonMenu()));
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Q's\\Sylv")) << "the user's settings stay";
  const std::string log = ReadBytes(uninstallLog);
  EXPECT_TRUE(HasLine(log, "Removed: " + kDefaultInstallDir + "Sylv.exe")) << log;
  EXPECT_TRUE(HasLine(log, "Registry key removed: HKEY_LOCAL_MACHINE\\" + kUninstallEntry)) << log;
  EXPECT_EQ(ResultLine(log), "Result: removed; exit code 0");
}

// A player that keeps running: the quiet removal removes nothing, logs why and ends with 1603.
TEST(EnJourney, AQuietUninstallationWhileThePlayerRunsRemovesNothingAndEndsWith1603) {
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
  const std::string player = kDefaultInstallDir + "Sylv.exe";
  ASSERT_TRUE(::CopyFileA(BuiltProgram("player_double.exe").c_str(), player.c_str(), FALSE));
  Process running(player + " --ignore-quit");
  ASSERT_TRUE(running.WaitForWindow("TSylvMainForm")) << "the player " << running.Fate();
  const std::string uninstallLog = "C:\\sylv-uninstall.log";
  QuietRun run = RunQuietly(kDefaultInstallDir + "uninstall.exe", "/SILENT /LOG=" + uninstallLog, uninstallLog);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.exitCode, 1603u) << run.log;
  for (const std::string& seen : run.windows) EXPECT_EQ(seen.rfind("#32770", 0), std::string::npos) << seen;
  // While the player runs nothing is removed: the log says why.
  EXPECT_NE(run.log.find("The program is still running."), std::string::npos) << run.log;
  EXPECT_EQ(ResultLine(run.log), "Result: not everything could be removed; exit code 1603");
  EXPECT_TRUE(FileExists(player));
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "bass.dll"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

// A library in use cannot go now: the quiet removal takes the rest, leaves it to the next start of Windows,
// takes the restart question as No (the machine goes on running) and ends with 3010; Wine's restart then
// removes it.
TEST(EnJourney, AQuietUninstallationThatLeavesAFileForTheRestartEndsWith3010) {
  for (const char* quiet : {"/SILENT", "/VERYSILENT"}) {
    SCOPED_TRACE(quiet);
    ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
    const std::string library = kDefaultInstallDir + "bass.dll", uninstallLog = "C:\\sylv-uninstall.log";
    {
      Process holder("\"" + BuiltProgram("file_holder.exe") + "\" " + library);
      ASSERT_TRUE(WaitUntilHolding(holder)) << holder.Fate();
      QuietRun run =
          RunQuietly(kDefaultInstallDir + "uninstall.exe", std::string(quiet) + " /LOG=" + uninstallLog, uninstallLog);
      ASSERT_TRUE(run.ended);
      EXPECT_EQ(run.exitCode, 3010u) << run.log;
      for (const std::string& seen : run.windows) EXPECT_EQ(seen.rfind("#32770", 0), std::string::npos) << seen;
      EXPECT_TRUE(HasLine(run.log, "Left for the next start of Windows: " + library)) << run.log;
      EXPECT_NE(run.log.find("Restart the computer now? - taken as No"), std::string::npos) << run.log;
      EXPECT_EQ(ResultLine(run.log), "Result: removed; files in use go when Windows next starts; exit code 3010");
      EXPECT_FALSE(FileExists(kDefaultInstallDir + "Sylv.exe"));
      EXPECT_TRUE(holder.Running());  // no restart ended it
      EXPECT_TRUE(FileExists(library));
    }
    Process restart("wineboot.exe -r");
    ASSERT_TRUE(restart.WaitForExit(60000)) << restart.Fate();
    WaitUntil([&] { return !FileExists(library); });
    EXPECT_FALSE(FileExists(library));
    EXPECT_FALSE(FolderExists(kDefaultInstallDir)) << "the installation record or a folder stayed";
    ::DeleteFileA(uninstallLog.c_str());
  }
}

// The log of a whole run: the items of both manifests in the order of installation, each once, then the
// result; valid UTF-8 with the Cyrillic folder name the administrator chose.
TEST(RuJourney, TheLogListsEveryItemInOrderAndIsUtf8WithACyrillicFolder) {
  const std::string folder = "C:\\Программы\\Sylv\\";  // Windows-1251 bytes: the system's code page here
  QuietRun run = RunSetupQuietly("/VERYSILENT /DIR=\"" + folder + "\" /LOG=" + kLog);
  EXPECT_EQ(run.exitCode, 0u);
  std::wstring wide(run.log.size(), L'\0');
  int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, run.log.data(), static_cast<int>(run.log.size()),
                                     wide.data(), static_cast<int>(wide.size()));
  ASSERT_GT(length, 0) << "the log is not valid UTF-8";
  const std::string utf8Folder = "C:\\\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD1\x8B\\Sylv\\";
  Lines expected;
  for (const char* item : kLanguageItems) expected.push_back("Written: " + utf8Folder + "language\\" + item);
  for (const char* item : kMainItems) expected.push_back("Written: " + utf8Folder + item);
  Lines items;
  for (const std::string& line : LogLines(run.log, ""))
    if (line.find(utf8Folder) != std::string::npos && (line.rfind("Written: ", 0) == 0 || line.rfind("Replaced: ", 0) == 0))
      items.push_back(line);
  EXPECT_EQ(items, expected) << run.log;
  EXPECT_EQ(ResultLine(run.log), "Result: done; exit code 0");
  EXPECT_EQ(run.log.rfind("Result: "), run.log.find("Result: ")) << "one result line, at the end";
}

TEST(FullDiskJourney, AFullDiskEndsWith1603AndTheLogNamesTheFileAndTheError) {
  if (std::string why = SmallDriveUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string folder = kSmallDrive + "Sylv\\";
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT /DIR=\"" + folder + "\"").exitCode, 0u);
  const Files installed = FilesBelow(folder);
  ASSERT_TRUE(FillDrive(kSmallDrive, 8 * 1024)) << FreeBytes(kSmallDrive) << " bytes free";
  QuietRun run = RunSetupQuietly("/VERYSILENT /LOG=" + kLog);
  EXPECT_EQ(run.exitCode, 1603u) << run.log;
  Lines failed = LogLines(run.log, "Failed: " + folder);
  ASSERT_FALSE(failed.empty()) << run.log;
  EXPECT_NE(failed[0].find("Windows error 112"), std::string::npos) << failed[0];
  EXPECT_TRUE(FilesBelow(folder) == installed) << "the installation changed";
  EXPECT_EQ(ResultLine(run.log), "Result: the installation failed or is not complete; exit code 1603");
}

// A silent move to a new folder on a full drive: the run is undone, the installation stays where it was,
// and the folders that /DIR made go again.
TEST(FullDiskJourney, AMoveWithDirToAFullDiskLeavesNoFolderBehind) {
  if (std::string why = SmallDriveUnavailable(); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(RunSetupQuietly("/VERYSILENT").exitCode, 0u);
  const Files installed = FilesBelow(kDefaultInstallDir);
  ASSERT_TRUE(FillDrive(kSmallDrive, 8 * 1024)) << FreeBytes(kSmallDrive) << " bytes free";
  QuietRun run = RunSetupQuietly("/VERYSILENT /DIR=\"" + kSmallDrive + "Sound\\Sylv\" /LOG=" + kLog);
  EXPECT_EQ(run.exitCode, 1603u) << run.log;
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == installed) << "the installation changed";
  EXPECT_EQ(FolderEntries(kSmallDrive), Lines{"filler.bin"}) << run.log;
}

}  // namespace
}  // namespace journey
