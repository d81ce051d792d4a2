// Tests of the command line of unattended runs and of the exit code it leads to.
#include "talk/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using setup::Quietness;
using setup::RunResult;

// The vectors are compared whole, so the number, order and text of the words must all match; the
// trailing blank of the second case must add no empty word. In the third case the backslash before
// the closing quotation mark must not escape it, or "/LOG=x.log" would be drawn into the folder.
TEST(SplitArguments, QuotesHoldBlanksAndBackslashesStayAsWritten) {
  struct Case {
    const wchar_t* arguments;
    std::vector<std::wstring> words;
  } cases[] = {
      {L"", {}},
      {L"  /SILENT \t /NODESKTOPICON ", {L"/SILENT", L"/NODESKTOPICON"}},
      {L"/DIR=\"C:\\Program Files\\Sylv\\\" /LOG=x.log", {L"/DIR=C:\\Program Files\\Sylv\\", L"/LOG=x.log"}},
      {L"\"/DIR=D:\\My Sylv\"", {L"/DIR=D:\\My Sylv"}},
      {L"/DIR=\"\"", {L"/DIR="}},
      {L"/DIR=\"D:\\open quote", {L"/DIR=D:\\open quote"}},
      // Letters outside any one code page stay as they were typed.
      {L"/DIR=\"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv\" /LOG=\u041F.log",
       {L"/DIR=C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv", L"/LOG=\u041F.log"}},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::SplitArguments(c.arguments), c.words) << c.arguments;
}

// Mixes both prefixes and several letter cases in one line. The names are matched in lower case,
// but the folder and the log file must keep the letters and blanks they were written with.
TEST(ParseSetupArguments, ReadsEverySwitchInAnyCaseWithSlashOrDash) {
  setup::RunRequest request = setup::ParseSetupArguments(
      L"-verysilent /Dir=\"D:\\Forest Sylv\" /NoDesktopIcon /LOG=\"C:\\logs\\sylv setup.log\"");
  EXPECT_TRUE(request.deployment);
  EXPECT_EQ(request.fault.english, L"");
  EXPECT_EQ(request.quietness, Quietness::VerySilent);
  EXPECT_TRUE(request.hasFolder);
  EXPECT_EQ(request.folder, L"D:\\Forest Sylv");
  EXPECT_TRUE(request.noDesktopIcon);
  EXPECT_EQ(request.logFile, L"C:\\logs\\sylv setup.log");
  EXPECT_FALSE(request.help);
}

// The two orders of /SILENT and /VERYSILENT must give the same result, the quieter one. /LOG= and
// /? make a run a deployment without making it quiet.
TEST(ParseSetupArguments, QuietnessAndHelp) {
  struct Case {
    const wchar_t* arguments;
    Quietness quietness;
    bool help;
  } cases[] = {
      {L"/SILENT", Quietness::Silent, false},           {L"/VERYSILENT /SILENT", Quietness::VerySilent, false},
      {L"/SILENT /VERYSILENT", Quietness::VerySilent, false}, {L"/LOG=a.log", Quietness::Shown, false},
      {L"/?", Quietness::Shown, true},                  {L"-HELP /SILENT", Quietness::Silent, true},
  };
  for (const Case& c : cases) {
    setup::RunRequest request = setup::ParseSetupArguments(c.arguments);
    EXPECT_TRUE(request.deployment) << c.arguments;
    EXPECT_EQ(request.fault.english, L"") << c.arguments;
    EXPECT_EQ(request.quietness, c.quietness) << c.arguments;
    EXPECT_EQ(request.help, c.help) << c.arguments;
  }
}

// Without any switch the words are not looked at: a user's run stays as it always was.
TEST(ParseSetupArguments, WordsWithoutASwitchAreNoRequest) {
  // Near misses: "/S" is only the start of a switch name, "/SILENTLY" and "/DIRECTORY=x" only
  // begin with one, and "silentcurdir" lacks the prefix. A match by prefix instead of by whole
  // name would turn some of these into requests.
  for (const wchar_t* arguments : {L"", L"hello", L"/S", L"silentcurdir", L"/SILENTLY", L"/DIRECTORY=x"}) {
    setup::RunRequest request = setup::ParseSetupArguments(arguments);
    EXPECT_FALSE(request.deployment) << arguments;
    EXPECT_EQ(request.fault.english, L"") << arguments;
    EXPECT_EQ(request.quietness, Quietness::Shown) << arguments;
  }
}

// A switch counts as present even when it is itself malformed, so "/SILENT=yes" alone is already a
// deployment with a fault. The last case holds two faults, "/LOG=" and "/x", and the first must be
// the one reported.
TEST(ParseSetupArguments, WithASwitchEveryOtherOrMalformedWordIsAFault) {
  struct Case {
    const wchar_t* arguments;
    const wchar_t* fault;
  } cases[] = {
      {L"/VERYSILENT /S", L"Unknown argument: /S"},
      {L"/VERYSILENT hello", L"Unknown argument: hello"},
      {L"/SILENT=yes", L"The switch /SILENT=yes takes no value."},
      {L"/VERYSILENT /DIR", L"The switch /DIR needs a value after \"=\"."},
      {L"/VERYSILENT /DIR=\"\"", L"The switch /DIR= needs a value after \"=\"."},
      {L"/LOG= /x", L"The switch /LOG= needs a value after \"=\"."},
  };
  for (const Case& c : cases) {
    setup::RunRequest request = setup::ParseSetupArguments(c.arguments);
    EXPECT_TRUE(request.deployment) << c.arguments;
    // The text names the word after splitting, which is why /DIR="" is reported as "/DIR=" without
    // its quotation marks.
    EXPECT_EQ(request.fault.english, c.fault) << c.arguments;
    EXPECT_EQ(request.fault.cyrillic, c.fault) << c.arguments;  // the words as written, in either language
  }
}

// The uninstaller's list is shorter, so a switch valid for the setup is an unknown argument here.
TEST(ParseUninstallerArguments, KnowsOnlyTheQuietSwitchesAndTheLog) {
  setup::RunRequest quiet = setup::ParseUninstallerArguments(L"/VERYSILENT /LOG=\"C:\\u.log\"");
  EXPECT_TRUE(quiet.deployment);
  EXPECT_EQ(quiet.fault.english, L"");
  EXPECT_EQ(quiet.quietness, Quietness::VerySilent);
  EXPECT_EQ(quiet.logFile, L"C:\\u.log");
  // /SILENT makes this a request, and only then is /DIR looked at and refused.
  EXPECT_EQ(setup::ParseUninstallerArguments(L"/SILENT /DIR=C:\\Sylv").fault.english, L"Unknown argument: /DIR=C:\\Sylv");
  EXPECT_FALSE(setup::ParseUninstallerArguments(L"silentcurdir").deployment);
}

// The own path unquoted, with its blanks, is the program part in whatever letter case the starting
// program spelled it, for the setup and for the uninstaller alike.
TEST(ArgumentsOf, SkipsTheProgramPartHoweverItIsWritten) {
  // Both paths hold blanks, so a cut at the first blank would leave "Files\Sylv\SylvSetup.exe"
  // among the arguments.
  const std::wstring setup = L"C:\\Program Files\\Sylv\\SylvSetup.exe", uninstaller = L"C:\\My Setups\\Sylv\\uninstall.exe";
  // The program's own unquoted path with a blank, in letters of no one code page.
  const std::wstring elsewhere = L"C:\\\u041F\u0440\u043E \u0141\u00F3d\u017A\\SylvSetup.exe";
  // The cases reach all three ways to find the program part: a quoted name, the own path unquoted,
  // and a short name such as "SylvSetup", which is neither and ends at the first blank.
  struct Case {
    // Refers to one of the strings above, which outlive the table.
    const std::wstring& self;
    std::wstring commandLine;
    const wchar_t* arguments;
  } cases[] = {
      {setup, L"\"C:\\Program Files\\Sylv\\SylvSetup.exe\" /VERYSILENT", L"/VERYSILENT"},
      {setup, L"C:\\Program Files\\Sylv\\SylvSetup.exe /SILENT ", L"/SILENT"},
      {setup, L"c:\\program files\\sylv\\sylvsetup.exe /VERYSILENT", L"/VERYSILENT"},
      {setup, L"C:\\PROGRAM FILES\\SYLV\\SYLVSETUP.EXE", L""},
      {setup, L"SylvSetup.exe", L""},
      {setup, L"SylvSetup /DIR=\"D:\\A Sylv\"", L"/DIR=\"D:\\A Sylv\""},
      {uninstaller, L"c:\\my setups\\sylv\\UNINSTALL.EXE /VERYSILENT /LOG=u.log", L"/VERYSILENT /LOG=u.log"},
      {elsewhere, elsewhere + L" /SILENT", L"/SILENT"},
      // The same path with its Cyrillic and Polish letters in the other case.
      {elsewhere, L"C:\\\u043F\u0420\u041E \u0142\u00D3D\u0179\\sylvsetup.exe /SILENT", L"/SILENT"},
  };
  // The local string `setup` does not get in the way here: a name before "::" is looked up among
  // namespaces and types only.
  for (const Case& c : cases) EXPECT_EQ(setup::ArgumentsOf(c.commandLine, c.self), c.arguments) << c.commandLine;
}

// Lists each RunResult with its deployment code; a new result needs a row here too.
TEST(ExitCodeFor, AUsersRunAlwaysEndsWithZeroADeploymentWithTheKnownCodes) {
  struct Case {
    RunResult result;
    int deployment;
  } cases[] = {{RunResult::Installed, 0},   {RunResult::RestartNeeded, 3010}, {RunResult::Incomplete, 1603},
               {RunResult::NoRight, 5},
               {RunResult::BadRequest, 87}, {RunResult::AlreadyRunning, 1618}, {RunResult::Cancelled, 1602}};
  for (const Case& c : cases) {
    EXPECT_EQ(setup::ExitCodeFor(true, c.result), c.deployment);
    // The same results must all give 0 for a user's run, failures included.
    EXPECT_EQ(setup::ExitCodeFor(false, c.result), 0);
  }
}

}  // namespace
