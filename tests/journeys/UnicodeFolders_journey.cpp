// Journeys on an English system (code page 1252) into folders whose names that code page cannot hold: the
// folder given by /DIR or typed in the wizard is the one that gets the files, the Uninstall entry, the
// shortcuts and the log, and the quiet uninstaller removes it; a Start-menu folder of such a name gets the
// shortcuts and loses them again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/driver/Driver.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

const std::string kLogFile = "C:\\sylv-unicode.log";
const std::string kShellFolders = std::string(kCurrentVersionKey) + "\\Explorer\\Shell Folders";
const std::string kUserShellFolders = std::string(kCurrentVersionKey) + "\\Explorer\\User Shell Folders";

std::wstring Ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring LogText() {
  const std::string bytes = ReadBytes(kLogFile);
  std::wstring text(bytes.size(), L'\0');
  text.resize(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                                    text.data(), static_cast<int>(text.size())));
  return text;
}

// Runs the command line to its end; its exit code, or 259 (still active) when it did not end in time.
DWORD RunToEnd(const std::wstring& commandLine) {
  Process process(commandLine);
  DWORD code = STILL_ACTIVE;
  EXPECT_TRUE(process.Started());
  EXPECT_TRUE(process.WaitForExit(120000, &code)) << process.Fate();
  return code;
}

// The quiet uninstaller as the entry names it removes the installation, its folder last, once it has ended.
void ExpectQuietRemoval(const std::wstring& folder) {
  const std::wstring quiet = GetWideString(HKEY_LOCAL_MACHINE, kUninstallEntry, L"QuietUninstallString");
  ASSERT_EQ(quiet, L"\"" + folder + L"uninstall.exe\" /VERYSILENT");
  EXPECT_EQ(RunToEnd(quiet), 0u);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
  EXPECT_EQ(GetWideString(HKEY_LOCAL_MACHINE, kLayers, folder + L"Sylv.exe"), L"<missing>");
  EXPECT_TRUE(WaitUntil([&] { return !Exists(folder); })) << "the installation folder stayed";
}

struct FolderCase {
  const char* name;
  const wchar_t* folder;  // ends with "\"
  bool typedInTheWizard;  // else given by /DIR
};

class UnicodeFolderJourney : public ::testing::TestWithParam<FolderCase> {};

// The files, the entry's values read back as UTF-16, the shortcuts' targets read back from the .lnk files
// and the log all name the folder itself, never a look-alike of it; the quiet uninstaller removes it.
TEST_P(UnicodeFolderJourney, TheFolderGetsEverythingAndTheQuietUninstallerRemovesIt) {
  const std::wstring folder = GetParam().folder;
  const std::wstring setup = L"\"" + Ascii(SetupExe()) + L"\"";
  if (GetParam().typedInTheWizard) {
    Choices choices;
    choices.wideFolder = folder;
    choices.runAfterInstall = false;
    Outcome outcome = RunSetup(choices, AnswerOk, SetupExe() + " /LOG=" + kLogFile);
    ASSERT_TRUE(outcome.wizardShown);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0u);
    ASSERT_EQ(outcome.boxes.size(), 1u) << "the completion message alone";
    // The wizard moved the installation from the folder its prepare step wrote into: that folder's
    // uninstaller holds the single-run mark until it has removed it, and a removal started meanwhile meets it.
    EXPECT_TRUE(WaitForProgramsToEnd().empty());
  } else {
    ASSERT_EQ(RunToEnd(setup + L" /VERYSILENT /DIR=\"" + folder + L"\" /LOG=" + Ascii(kLogFile)), 0u);
  }
  for (const char* item : kMainItems) EXPECT_TRUE(Exists(folder + Ascii(item))) << item;
  EXPECT_TRUE(Exists(folder + L"language\\english.lng"));

  EXPECT_EQ(GetWideString(HKEY_LOCAL_MACHINE, kUninstallEntry, L"UninstallString"), folder + L"uninstall.exe");
  EXPECT_EQ(GetWideString(HKEY_LOCAL_MACHINE, kUninstallEntry, L"DisplayIcon"), folder + L"Sylv.exe");
  EXPECT_EQ(GetWideString(HKEY_LOCAL_MACHINE, kUninstallEntry, L"InstallLocation"),
            folder.substr(0, folder.size() - 1));
  EXPECT_EQ(GetWideString(HKEY_LOCAL_MACHINE, kLayers, folder + L"Sylv.exe"), L"DisableNXShowUI");

  const std::wstring menu = Ascii(ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs")) + L"Sylv\\";
  const std::wstring desktop = Ascii(ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop"));
  EXPECT_EQ(WideLinkTarget(menu + L"Sylv.lnk"), folder + L"Sylv.exe");
  EXPECT_EQ(WideLinkTarget(menu + L"Uninstall the program.lnk"), folder + L"uninstall.exe");
  EXPECT_EQ(WideLinkTarget(desktop + L"Sylv.lnk"), folder + L"Sylv.exe");

  const std::wstring log = LogText();
  EXPECT_NE(log.find(L"Written: " + folder + L"Sylv.exe"), std::wstring::npos);
  EXPECT_NE(log.find(L"Result: done; exit code 0"), std::wstring::npos);

  ExpectQuietRemoval(folder);
  EXPECT_FALSE(Exists(menu + L"Sylv.lnk"));
  EXPECT_FALSE(Exists(desktop + L"Sylv.lnk"));
}

const FolderCase kFolders[] = {
    {"cyrillic_by_dir", L"C:\\\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B\\Sylv\\", false},
    {"polish_by_dir", L"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv\\", false},
    {"cyrillic_in_the_wizard", L"C:\\\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u044B\\Sylv\\", true},
    {"polish_in_the_wizard", L"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv\\", true},
};

INSTANTIATE_TEST_SUITE_P(Folders, UnicodeFolderJourney, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// The machine's Start-menu folder lies under a Polish name: the shortcuts go there, and the uninstaller
// takes them and the product's menu folder away again, leaving the Start-menu folder itself.
TEST(UnicodeMenuJourney, AStartMenuUnderAPolishNameGetsTheShortcutsAndLosesThemAgain) {
  const std::wstring menuRoot = L"C:\\ProgramData\\Menu \u0141ukasza";
  const std::wstring programs = menuRoot + L"\\Programy";
  ASSERT_TRUE(::CreateDirectoryW(menuRoot.c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryW(programs.c_str(), nullptr));
  // The shell takes its folder from "User Shell Folders" and writes "Shell Folders" anew from it.
  for (const std::string& key : {kShellFolders, kUserShellFolders})
    SetWideStringInBothViews(HKEY_LOCAL_MACHINE, key, L"Common Programs", programs);
  const std::wstring setup = L"\"" + Ascii(SetupExe()) + L"\"";
  ASSERT_EQ(RunToEnd(setup + L" /VERYSILENT /LOG=" + Ascii(kLogFile)), 0u);
  const std::wstring menu = programs + L"\\Sylv\\", installed = Ascii(kDefaultInstallDir);
  EXPECT_EQ(WideLinkTarget(menu + L"Sylv.lnk"), installed + L"Sylv.exe") << LogText();
  EXPECT_EQ(WideLinkTarget(menu + L"Uninstall the program.lnk"), installed + L"uninstall.exe");

  ExpectQuietRemoval(installed);
  EXPECT_FALSE(Exists(menu + L"Sylv.lnk"));
  EXPECT_FALSE(Exists(menu));
  EXPECT_TRUE(Exists(programs));
}

}  // namespace
}  // namespace journey
