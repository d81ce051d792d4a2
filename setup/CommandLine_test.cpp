// Tests of the command line of unattended runs and of the exit code it leads to.
#include "setup/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using setup::Quietness;
using setup::RunResult;

// The third case has a backslash right before the closing quote: were it an escape, /LOG would be
// swallowed into the folder. The last case leaves its quote open, and the word runs to the end
// with its blank.
TEST(SplitArguments, QuotesHoldBlanksAndBackslashesStayAsWritten) {
  struct Case {
    const char* arguments;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"  /SILENT \t /NODESKTOPICON ", {"/SILENT", "/NODESKTOPICON"}},
      {"/DIR=\"C:\\Program Files\\Sylv\\\" /LOG=x.log", {"/DIR=C:\\Program Files\\Sylv\\", "/LOG=x.log"}},
      {"\"/DIR=D:\\My Sylv\"", {"/DIR=D:\\My Sylv"}},
      {"/DIR=\"\"", {"/DIR="}},
      {"/DIR=\"D:\\open quote", {"/DIR=D:\\open quote"}},
  };
  // The streamed arguments name the failing case, since one loop runs them all.
  for (const Case& c : cases) EXPECT_EQ(setup::SplitArguments(c.arguments), c.words) << c.arguments;
}

// Mixes dash and slash and several letter cases in one line. Names are folded, but the values must
// come back with their own capitals and blanks and without the quotes.
TEST(ParseSetupArguments, ReadsEverySwitchInAnyCaseWithSlashOrDash) {
  setup::RunRequest request = setup::ParseSetupArguments(
      "-verysilent /Dir=\"D:\\Forest Sylv\" /NoDesktopIcon /LOG=\"C:\\logs\\sylv setup.log\"");
  EXPECT_TRUE(request.deployment);
  EXPECT_EQ(request.fault, "");
  EXPECT_EQ(request.quietness, Quietness::VerySilent);
  // The flag is checked beside the text because it alone tells that a folder was asked for.
  EXPECT_TRUE(request.hasFolder);
  EXPECT_EQ(request.folder, "D:\\Forest Sylv");
  EXPECT_TRUE(request.noDesktopIcon);
  EXPECT_EQ(request.logFile, "C:\\logs\\sylv setup.log");
  EXPECT_FALSE(request.help);
}

// Both orders of the two quiet switches must end in VerySilent. /LOG alone makes a deployment yet
// leaves the run Shown, and help leaves the quietness as the other switches set it.
TEST(ParseSetupArguments, QuietnessAndHelp) {
  struct Case {
    const char* arguments;
    Quietness quietness;
    bool help;
  } cases[] = {
      {"/SILENT", Quietness::Silent, false},           {"/VERYSILENT /SILENT", Quietness::VerySilent, false},
      {"/SILENT /VERYSILENT", Quietness::VerySilent, false}, {"/LOG=a.log", Quietness::Shown, false},
      {"/?", Quietness::Shown, true},                  {"-HELP /SILENT", Quietness::Silent, true},
  };
  for (const Case& c : cases) {
    setup::RunRequest request = setup::ParseSetupArguments(c.arguments);
    EXPECT_TRUE(request.deployment) << c.arguments;
    EXPECT_EQ(request.fault, "") << c.arguments;
    EXPECT_EQ(request.quietness, c.quietness) << c.arguments;
    EXPECT_EQ(request.help, c.help) << c.arguments;
  }
}

// Without any switch the words are not looked at: a user's run stays as it always was.
TEST(ParseSetupArguments, WordsWithoutASwitchAreNoRequest) {
  // Near misses: "/SILENTLY" and "/DIRECTORY=x" begin with known names, which are compared whole,
  // and "silentcurdir" lacks the slash or dash.
  for (const char* arguments : {"", "hello", "/S", "silentcurdir", "/SILENTLY", "/DIRECTORY=x"}) {
    setup::RunRequest request = setup::ParseSetupArguments(arguments);
    EXPECT_FALSE(request.deployment) << arguments;
    // No fault either, because Parse returns before its second pass.
    EXPECT_EQ(request.fault, "") << arguments;
    EXPECT_EQ(request.quietness, Quietness::Shown) << arguments;
  }
}

// The messages quote the word after splitting, which is why /DIR="" is reported as "/DIR=". The
// last case holds two faults, and only the first is kept.
TEST(ParseSetupArguments, WithASwitchEveryOtherOrMalformedWordIsAFault) {
  struct Case {
    const char* arguments;
    const char* fault;
  } cases[] = {
      {"/VERYSILENT /S", "Unknown argument: /S"},
      {"/VERYSILENT hello", "Unknown argument: hello"},
      {"/SILENT=yes", "The switch /SILENT=yes takes no value."},
      {"/VERYSILENT /DIR", "The switch /DIR needs a value after \"=\"."},
      {"/VERYSILENT /DIR=\"\"", "The switch /DIR= needs a value after \"=\"."},
      {"/LOG= /x", "The switch /LOG= needs a value after \"=\"."},
  };
  for (const Case& c : cases) {
    setup::RunRequest request = setup::ParseSetupArguments(c.arguments);
    // A malformed switch still makes the run a deployment, since it is recognised by its name;
    // "/SILENT=yes" alone is enough.
    EXPECT_TRUE(request.deployment) << c.arguments;
    EXPECT_EQ(request.fault, c.fault) << c.arguments;
  }
}

TEST(ParseUninstallerArguments, KnowsOnlyTheQuietSwitchesAndTheLog) {
  setup::RunRequest quiet = setup::ParseUninstallerArguments("/VERYSILENT /LOG=\"C:\\u.log\"");
  EXPECT_TRUE(quiet.deployment);
  EXPECT_EQ(quiet.fault, "");
  EXPECT_EQ(quiet.quietness, Quietness::VerySilent);
  EXPECT_EQ(quiet.logFile, "C:\\u.log");
  // /DIR is a fault here only because /SILENT stands beside it; alone it would be no request for
  // the uninstaller.
  EXPECT_EQ(setup::ParseUninstallerArguments("/SILENT /DIR=C:\\Sylv").fault, "Unknown argument: /DIR=C:\\Sylv");
  EXPECT_FALSE(setup::ParseUninstallerArguments("silentcurdir").deployment);
}

// The own path unquoted, with its blanks, is the program part in whatever letter case the starting
// program spelled it, for the setup and for the uninstaller alike.
TEST(ArgumentsOf, SkipsTheProgramPartHoweverItIsWritten) {
  // Both paths hold a blank, so cutting an unquoted line at the first one would give
  // "Files\Sylv\SylvSetup.exe /SILENT" for the setup. The bare names in the table do not match the
  // own path and take that simple cut.
  const std::string setup = "C:\\Program Files\\Sylv\\SylvSetup.exe", uninstaller = "C:\\My Setups\\Sylv\\uninstall.exe";
  struct Case {
    // Refers to one of the two strings above, which outlive the table.
    const std::string& self;
    const char* commandLine;
    const char* arguments;
  } cases[] = {
      {setup, "\"C:\\Program Files\\Sylv\\SylvSetup.exe\" /VERYSILENT", "/VERYSILENT"},
      {setup, "C:\\Program Files\\Sylv\\SylvSetup.exe /SILENT ", "/SILENT"},
      {setup, "c:\\program files\\sylv\\sylvsetup.exe /VERYSILENT", "/VERYSILENT"},
      {setup, "C:\\PROGRAM FILES\\SYLV\\SYLVSETUP.EXE", ""},
      {setup, "SylvSetup.exe", ""},
      {setup, "SylvSetup /DIR=\"D:\\A Sylv\"", "/DIR=\"D:\\A Sylv\""},
      {uninstaller, "c:\\my setups\\sylv\\UNINSTALL.EXE /VERYSILENT /LOG=u.log", "/VERYSILENT /LOG=u.log"},
  };
  // The expected texts also show that blanks around the arguments are trimmed, as in the case that
  // ends with "/SILENT ".
  for (const Case& c : cases) EXPECT_EQ(setup::ArgumentsOf(c.commandLine, c.self), c.arguments) << c.commandLine;
}

TEST(ExitCodeFor, AUsersRunAlwaysEndsWithZeroADeploymentWithTheKnownCodes) {
  struct Case {
    RunResult result;
    // The exit code expected when the run is a deployment, not the flag itself.
    int deployment;
  } cases[] = {{RunResult::Installed, 0},   {RunResult::RestartNeeded, 3010}, {RunResult::Incomplete, 1603},
               {RunResult::NoRight, 5},
               {RunResult::BadRequest, 87}, {RunResult::AlreadyRunning, 1618}, {RunResult::Cancelled, 1602}};
  for (const Case& c : cases) {
    EXPECT_EQ(setup::ExitCodeFor(true, c.result), c.deployment);
    // The same results without a deployment, failures included, must all give 0.
    EXPECT_EQ(setup::ExitCodeFor(false, c.result), 0);
  }
}

}  // namespace
