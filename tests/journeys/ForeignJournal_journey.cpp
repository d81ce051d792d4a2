// Journeys of journals that no run of the product wrote: well-formed, with right checksums, planted in
// the installation folder by someone who may write there. Each names, beside a step of its own, one
// place outside the product's; the setup and the uninstaller carry out none of it, say so, and end.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/Text.h"
#include "runtime/Win32.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"
#include "transaction/Journal.h"

namespace journey {
namespace {

using install::JournalStep;
using install::StepKind;
using Lines = std::vector<std::string>;

const std::string kJournal = kDefaultInstallDir + "~setup.journal";
const std::string kLog = "C:\\sylv-planted.log";

std::wstring Wide(const std::string& path) {
  std::wstring wide(path.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

Choices Quiet() {
  Choices choices;
  choices.runAfterInstall = false;
  return choices;
}

// One kind of step outside the product's places, what it would change, and how to tell it did not.
struct Planted {
  const char* name;
  std::function<void()> prepare;  // the place outside, as it is before the run
  JournalStep step;
  std::string outside;             // as the log names it
  std::function<void()> expectUnchanged;
};

const std::string kMenu = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Sylv\\";

std::vector<Planted> Cases() {
  return {
      {"a file", [] { WriteBytes("C:\\victim.txt", "the user's own"); }, {StepKind::NewFile, {L"C:\\victim.txt"}, {}},
       "C:\\victim.txt", [] { EXPECT_EQ(ReadBytes("C:\\victim.txt"), "the user's own"); }},
      {"a folder", [] { ::CreateDirectoryA("C:\\Victim", nullptr); }, {StepKind::Folder, {L"C:\\Victim\\"}, {}},
       "C:\\Victim\\", [] { EXPECT_TRUE(FolderExists("C:\\Victim")); }},
      {"a tree entry going up", [] {},
       {StepKind::Tree, {Wide(kMenu)}, {"present", "f:" + text::HexOf("..\\..\\victim.lnk") + ":" + text::HexOf("planted")}},
       kMenu + "..\\..\\victim.lnk",
       [] {
         EXPECT_FALSE(FileExists("C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\victim.lnk"));
         EXPECT_TRUE(FileExists(kMenu + "Sylv.lnk"));
       }},
      {"a registry key", [] { SetString(HKEY_LOCAL_MACHINE, "Software\\VictimKey", "Kept", "yes"); },
       {StepKind::RegKey, {L"Software\\VictimKey"}, {"absent"}}, "Software\\VictimKey",
       [] { EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, "Software\\VictimKey", "Kept"), "yes"); }},
      {"a pointer elsewhere",
       [] {
         ::CreateDirectoryA("C:\\Elsewhere", nullptr);
         WriteBytes("C:\\Elsewhere\\~setup.journal", "another program's");
       },
       {StepKind::Pointer, {L"C:\\Elsewhere\\~setup.journal"}, {}}, "C:\\Elsewhere\\~setup.journal",
       [] { EXPECT_EQ(ReadBytes("C:\\Elsewhere\\~setup.journal"), "another program's"); }},
  };
}

// An installation of the product, then the planted journal: first a step of the product's own (which,
// carried out, would remove the player), then the one outside.
std::string PlantAfterInstallation(const Planted& planted) {
  static const bool bound = (win::BindSystemLibraries(), true);  // the journal's lines go through the seam
  (void)bound;
  EXPECT_EQ(RunSetup(Quiet()).exitCode, 0u);
  EXPECT_TRUE(FileExists(kDefaultInstallDir + "Sylv.exe"));
  planted.prepare();
  const std::string journal = install::JournalHeader() +
                              install::EncodeStep({StepKind::NewFile, {Wide(kDefaultInstallDir + "Sylv.exe")}, {}}) +
                              install::EncodeStep(planted.step);
  WriteBytes(kJournal, journal);
  return journal;
}

void ExpectNothingChanged(const Planted& planted, const std::string& journal, const Files& installed) {
  planted.expectUnchanged();
  EXPECT_EQ(ReadBytes(kJournal), journal);
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == installed) << "the installation changed";
}

void ExpectLogged(const Planted& planted) {
  const std::string log = ReadBytes(kLog);
  EXPECT_NE(log.find("The journal " + kJournal + " is not the product's: it names " + planted.outside + ","),
            std::string::npos) << log;
}

class ForeignJournalJourney : public ::testing::TestWithParam<size_t> {
 protected:
  const Planted planted_ = Cases()[GetParam()];
};

// The unattended setup ends with 1603 and says why in its log.
TEST_P(ForeignJournalJourney, TheQuietSetupCarriesOutNothing) {
  const std::string journal = PlantAfterInstallation(planted_);
  const Files installed = FilesBelow(kDefaultInstallDir);
  Process quiet("\"" + SetupExe() + "\" /VERYSILENT /LOG=" + kLog);
  DWORD exitCode = 0;
  ASSERT_TRUE(quiet.WaitForExit(120000, &exitCode)) << quiet.Fate();
  EXPECT_EQ(exitCode, 1603u);
  ExpectLogged(planted_);
  ExpectNothingChanged(planted_, journal, installed);
}

// So does the uninstaller: it removes nothing.
TEST_P(ForeignJournalJourney, TheQuietUninstallerCarriesOutNothing) {
  const std::string journal = PlantAfterInstallation(planted_);
  const Files installed = FilesBelow(kDefaultInstallDir);
  Process quiet("\"" + kDefaultInstallDir + "uninstall.exe\" /VERYSILENT /LOG=" + kLog);
  DWORD exitCode = 0;
  ASSERT_TRUE(quiet.WaitForExit(120000, &exitCode)) << quiet.Fate();
  EXPECT_EQ(exitCode, 1603u);
  ExpectLogged(planted_);
  ExpectNothingChanged(planted_, journal, installed);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

INSTANTIATE_TEST_SUITE_P(Outside, ForeignJournalJourney, ::testing::Range<size_t>(0, 5),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = Cases()[info.param].name;
                           for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A person at the setup is told in a box, and the wizard never opens.
TEST(ForeignJournalJourney, APersonIsToldAndTheWizardNeverOpens) {
  const Planted planted = Cases()[0];
  const std::string journal = PlantAfterInstallation(planted);
  const Files installed = FilesBelow(kDefaultInstallDir);
  Outcome outcome = RunSetup(Quiet());
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes),
            Lines{"Sylv | The journal " + kJournal +
                  " names places that are not those of Sylv: it was not written by its setup.\r\nNothing was "
                  "changed, and the journal is left as it is. Please remove it and run the setup again. | OK"});
  ExpectNothingChanged(planted, journal, installed);
}

// The journal of a setup that waits at its wizard is held by it: the uninstaller, started from the
// entry meanwhile, settles nothing and removes nothing (1618), and the setup then completes whole.
TEST(LiveJournalJourney, TheUninstallerLeavesTheJournalOfASetupStillGoing) {
  ASSERT_EQ(RunSetup(Quiet()).exitCode, 0u);
  const Files before = FilesBelow(kDefaultInstallDir);
  Choices choices = Quiet();
  DWORD uninstallerCode = 0;
  bool ran = false;
  Files whileWaiting;
  choices.onPage = [&](HWND, bool optionsPage) {
    if (optionsPage || ran) return;
    ran = true;
    ASSERT_TRUE(FileExists(kJournal)) << "the setup keeps no journal while it waits";
    whileWaiting = FilesBelow(kDefaultInstallDir);
    Process quiet("\"" + kDefaultInstallDir + "uninstall.exe\" /VERYSILENT /LOG=" + kLog);
    ASSERT_TRUE(quiet.WaitForExit(120000, &uninstallerCode)) << quiet.Fate();
    EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == whileWaiting) << "the uninstaller changed the installation";
  };
  Outcome outcome = RunSetup(choices);
  EXPECT_TRUE(ran);
  EXPECT_EQ(uninstallerCode, 1618u) << ReadBytes(kLog);
  EXPECT_EQ(outcome.exitCode, 0u);
  EXPECT_FALSE(FileExists(kJournal));
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == before) << "the setup did not complete whole";
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

}  // namespace
}  // namespace journey
