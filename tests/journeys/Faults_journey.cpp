// Journeys of real faults: a full disk, a file in use, a setup ended from outside, a damaged setup file.
// Whatever fails, the installation is byte for byte what it was before the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "tests/driver/JourneySupport.h"
#include "tests/driver/PeResources.h"
#include "tests/driver/Programs.h"
#include "tests/driver/SetupRun.h"
#include "tests/driver/SmallDrive.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

const std::string kEnglishDone = "Sylv | The Sylv 2.8.7d.202\r\nForest ambient sounds is now installed. | OK";
const std::string kPreviousUnchanged =
    "Sylv | The installation of Sylv 2.8.7d.202 could not be completed. Your previous installation is unchanged. | OK";
const std::string kNothingInstalled =
    "Sylv | The installation of Sylv 2.8.7d.202 could not be completed. Nothing was installed. | OK";
const std::string kDamaged = "The setup file is damaged. Please download it again.";
const std::string kCantInstall = "Can't install file ";

// The one box of a failed run: how it ended (one of the two lines above), then what failed.
std::string Failed(const std::string& ended, const std::string& what) {
  return ended.substr(0, ended.size() - std::string(" | OK").size()) + "\r\n\r\n" + what + " | OK";
}
const DWORD kFreeOnFullDrive = 8 * 1024;

Choices Quiet(const std::string& folder = "") {
  Choices choices;
  choices.runAfterInstall = false;
  choices.folder = folder;
  return choices;
}

// A registry key's values as one text, for comparing.
std::string Described(const std::vector<RegValue>& values) {
  std::string text;
  for (const RegValue& value : values)
    text += value.name + "=" + std::to_string(value.type) + ":" + value.text + ":" + std::to_string(value.number) + "\n";
  return text;
}

std::wstring Wide(const std::string& text, UINT codePage = CP_ACP) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

std::string Utf8(const std::wstring& text) {
  std::string narrow(text.size() * 3, '\0');
  narrow.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                                      static_cast<int>(narrow.size()), nullptr, nullptr));
  return narrow;
}

// The user's own Start-menu folders of the product, as older setups named them in either language: the
// Cyrillic name lies outside this system's code page.
std::vector<std::wstring> UsersMenuFolders() {
  const std::wstring programs = Wide(ShellFolder(HKEY_CURRENT_USER, "Programs"));
  return {programs + L"Sylv\\", programs + L"Силв\\"};
}

// Every file below a folder named in UTF-16, by its whole path in UTF-8, with its bytes.
void CollectWide(const std::wstring& folder, Files& files) {
  WIN32_FIND_DATAW entry;
  HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = entry.cFileName, path = folder + name;
    if (name == L"." || name == L"..") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      CollectWide(path + L"\\", files);
      continue;
    }
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string bytes(entry.nFileSizeLow, '\0');
    DWORD read = 0;
    if (file != INVALID_HANDLE_VALUE) ::ReadFile(file, bytes.data(), entry.nFileSizeLow, &read, nullptr), ::CloseHandle(file);
    files[Utf8(path)] = bytes;
  } while (::FindNextFileW(find, &entry));
  ::FindClose(find);
}

// Everything of an installation: its files, its Uninstall and compatibility entries, and the shortcut
// files of the Start-menu folders (the shared one and the user's own), the desktop and Startup.
struct Machine {
  Files files;
  std::string entry, layers;
  Files links;
};

Machine MachineNow(const std::string& folder) {
  Machine machine{FilesBelow(folder), Described(ValuesOf(HKEY_LOCAL_MACHINE, kUninstallEntry)),
                  Described(ValuesOf(HKEY_LOCAL_MACHINE, kLayers)), {}};
  for (const std::string& links : {ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\",
                                   ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop"),
                                   ShellFolder(HKEY_CURRENT_USER, "Startup")})
    for (const auto& [path, bytes] : FilesBelow(links)) machine.links[links + path] = bytes;
  for (const std::wstring& menu : UsersMenuFolders()) CollectWide(menu, machine.links);
  return machine;
}

Lines Names(const Files& files) {
  Lines names;
  for (const auto& [path, bytes] : files) names.push_back(path);
  return names;
}

// Byte for byte: every file of both manifests (and nothing more: no kept copy, no journal), both
// entries and the shortcuts, the player's Startup shortcut too.
void ExpectSameMachine(const Machine& before, const Machine& after) {
  EXPECT_EQ(Names(after.files), Names(before.files));
  for (const auto& [path, bytes] : before.files)
    EXPECT_TRUE(after.files.count(path) && after.files.at(path) == bytes) << path << " changed";
  EXPECT_EQ(after.entry, before.entry);
  EXPECT_EQ(after.layers, before.layers);
  EXPECT_EQ(Names(after.links), Names(before.links));
  for (const auto& [path, bytes] : before.links)
    EXPECT_TRUE(after.links.count(path) && after.links.at(path) == bytes) << path << " changed";
}

// An installation of an older build in `folder`: installed by this setup, then every file changed
// after its content (which changes no version field) and another version in the Uninstall entry, so
// that whatever a run replaces shows. The installation as it then is, and the files as this setup wrote them.
struct Older {
  Machine machine;
  Files fresh;
};
Older InstallOlder(const std::string& folder) {
  Choices choices = Quiet(folder == kDefaultInstallDir ? "" : folder);
  EXPECT_EQ(Describe(RunSetup(choices).boxes), Lines{kEnglishDone});
  Files fresh = FilesBelow(folder);
  EXPECT_TRUE(fresh.count("Sylv.exe") && fresh.count("language\\english.lng"));
  for (const auto& [path, bytes] : fresh) WriteBytes(folder + path, bytes + "\r\nmark");
  SetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "DisplayVersion", "2.8.6.100");
  // The user had the player start with Windows: the next installation removes that shortcut.
  const std::string startupShortcut = ShellFolder(HKEY_CURRENT_USER, "Startup") + "Sylv.lnk";
  WriteBytes(startupShortcut, "the player's Startup shortcut");
  EXPECT_TRUE(FileExists(startupShortcut));
  // An older setup made its shortcuts in the user's own Start menu, under either name: the next
  // installation clears those folders.
  for (const std::wstring& menu : UsersMenuFolders()) {
    ::CreateDirectoryW(menu.c_str(), nullptr);
    HANDLE link = ::CreateFileW((menu + L"Sylv.lnk").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(link, "an older shortcut", 17, &written, nullptr);
    ::CloseHandle(link);
  }
  Older older{MachineNow(folder), fresh};
  EXPECT_TRUE(older.machine.links.count(Utf8(UsersMenuFolders().back() + L"Sylv.lnk"))) << "no Cyrillic menu folder";
  return older;
}

// One box for the failure: how the run ended, and a file below `folder` that could not be installed.
void ExpectOneFailure(const std::vector<Box>& boxes, const std::string& ended, const std::string& folder) {
  Lines reported = Describe(boxes);
  ASSERT_EQ(reported.size(), 1u) << ::testing::PrintToString(reported);
  const std::string head = Failed(ended, kCantInstall + folder);
  EXPECT_EQ(reported[0].rfind(head.substr(0, head.size() - std::string(" | OK").size()), 0), 0u) << reported[0];
}

#define SKIP_WITHOUT_SMALL_DRIVE()                                        \
  if (std::string why = SmallDriveUnavailable(); !why.empty()) GTEST_SKIP() << why

// An older build installed on E:, then the disk is filled and the setup runs again into the same
// folder: the modules cannot be written before the wizard, so the run ends there with one box, and the
// installation is byte for byte what it was.
TEST(FullDiskJourney, ASecondRunOnAFullDiskLeavesTheInstallationAsItWas) {
  SKIP_WITHOUT_SMALL_DRIVE();
  const std::string folder = kSmallDrive + "Sylv\\";
  const Older older = InstallOlder(folder);
  ASSERT_TRUE(FillDrive(kSmallDrive, kFreeOnFullDrive)) << FreeBytes(kSmallDrive) << " bytes free";

  Outcome outcome = RunSetup(Quiet());
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(outcome.exitCode, 0u);
  ExpectOneFailure(outcome.boxes, kPreviousUnchanged, folder);
  ExpectSameMachine(older.machine, MachineNow(folder));
}

// The shell folders of the menus, the desktop and the Startup folder on E: as well, so that the full
// disk holds the shortcuts of the older installation too.
void ShortcutsOnTheSmallDrive() {
  const std::string explorer = std::string(kCurrentVersionKey) + "\\Explorer\\";
  struct Place {
    HKEY root;
    const char* name;
    std::string folder;
  } places[] = {{HKEY_LOCAL_MACHINE, "Common Programs", kSmallDrive + "Menu"},
                {HKEY_LOCAL_MACHINE, "Common Desktop", kSmallDrive + "Desktop"},
                {HKEY_CURRENT_USER, "Startup", kSmallDrive + "Startup"},
                {HKEY_CURRENT_USER, "Programs", kSmallDrive + "Programs"}};
  for (const Place& place : places) {
    ::CreateDirectoryA(place.folder.c_str(), nullptr);
    for (const char* key : {"Shell Folders", "User Shell Folders"}) SetString(place.root, explorer + key, place.name, place.folder);
  }
}

unsigned long long BytesOf(const Files& files, bool (*counted)(const std::string&)) {
  unsigned long long total = 0;
  for (const auto& [path, bytes] : files)
    if (counted(path)) total += bytes.size();
  return total;
}

// An older build installed on E: with its shortcuts there, then the disk filled so that the modules and
// the uninstaller still fit before the wizard but the main pass runs out of room: the run is undone,
// and the previous shortcuts are there byte for byte although the disk has no room to write them again.
TEST(FullDiskJourney, AFullDiskInTheMainPassKeepsThePreviousShortcuts) {
  SKIP_WITHOUT_SMALL_DRIVE();
  ShortcutsOnTheSmallDrive();
  const std::string folder = kSmallDrive + "Sylv\\";
  const Older older = InstallOlder(folder);
  ASSERT_EQ(older.machine.links.size(), 6u)
      << "the menu's two, the desktop's, the Startup shortcut and one in each of the user's menu folders";
  for (const auto& [link, bytes] : older.machine.links) ASSERT_EQ(link.rfind(kSmallDrive, 0), 0u) << link;
  const unsigned long long prepared = BytesOf(older.machine.files, [](const std::string& path) {
    return path.rfind("language\\", 0) == 0 || path == "uninstall.exe";
  });
  ASSERT_TRUE(FillDrive(kSmallDrive, static_cast<DWORD>(prepared + 64 * 1024))) << FreeBytes(kSmallDrive) << " bytes free";

  Outcome outcome = RunSetup(Quiet());
  EXPECT_TRUE(outcome.wizardShown);
  EXPECT_TRUE(outcome.ended);
  ExpectOneFailure(outcome.boxes, kPreviousUnchanged, folder);
  ExpectSameMachine(older.machine, MachineNow(folder));
}

// A module of the installation that another program holds open cannot be replaced before the wizard:
// one box names it, no wizard follows, and the installation is as it was.
TEST(InUseJourney, AModuleInUseBeforeTheWizardEndsTheRunWithOneBox) {
  const Older older = InstallOlder(kDefaultInstallDir);
  const std::string held = kDefaultInstallDir + "language\\french.lng";
  Process holder("\"" + BuiltProgram("file_holder.exe") + "\" " + held);
  ASSERT_TRUE(WaitUntilHolding(holder)) << holder.Fate();

  Outcome outcome = RunSetup(Quiet());
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(Describe(outcome.boxes), Lines{Failed(kPreviousUnchanged, kCantInstall + held)});
  ExpectSameMachine(older.machine, MachineNow(kDefaultInstallDir));
  EXPECT_TRUE(holder.Running());
}

// An older build installed in the default folder, then moved to a new folder on the full drive, made by
// the wizard: the move fails, the old folder's installation stays whole (its uninstaller is not
// started), the entry and the shortcuts name it again, and nothing of the run is left on the full
// drive, not even the folders the wizard made.
TEST(FullDiskJourney, AMoveToAFullDiskKeepsTheOldInstallation) {
  SKIP_WITHOUT_SMALL_DRIVE();
  const Older older = InstallOlder(kDefaultInstallDir);
  ASSERT_TRUE(FillDrive(kSmallDrive, kFreeOnFullDrive)) << FreeBytes(kSmallDrive) << " bytes free";

  const std::string folder = kSmallDrive + "Sound\\Sylv\\";
  Outcome outcome = RunSetup(Quiet(folder));
  EXPECT_TRUE(outcome.ended);
  ExpectOneFailure(outcome.boxes, kPreviousUnchanged, folder);
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});  // an uninstaller started by mistake has emptied the old folder then
  ExpectSameMachine(older.machine, MachineNow(kDefaultInstallDir));
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), kDefaultInstallDir + "uninstall.exe");
  EXPECT_EQ(FolderEntries(kSmallDrive), Lines{"filler.bin"}) << "the run left something on the drive";
}

// Another program uses the installed "volwake.exe" during an upgrade: it is reported once, and the
// files already replaced before it, the entry and the shortcuts are all put back.
TEST(InUseJourney, AFileInUseLeavesTheWholeInstallationAsItWas) {
  const Older older = InstallOlder(kDefaultInstallDir);
  const std::string held = kDefaultInstallDir + "volwake.exe";
  Process holder("\"" + BuiltProgram("file_holder.exe") + "\" " + held);
  ASSERT_TRUE(WaitUntilHolding(holder)) << holder.Fate();

  Outcome outcome = RunSetup(Quiet());
  EXPECT_EQ(Describe(outcome.boxes), Lines{Failed(kPreviousUnchanged, kCantInstall + held)});
  ExpectSameMachine(older.machine, MachineNow(kDefaultInstallDir));
  EXPECT_TRUE(holder.Running());
}

// The setup ended from outside (as the Task Manager or a power loss ends it) while its progress label
// shows an item of the language pass or of the main pass; the next run settles what it left before
// anything else. That run is left at its wizard: what its own prepare step writes (the modules and the
// uninstaller) is this setup's, everything else is the older installation byte for byte.
class KilledJourney : public ::testing::TestWithParam<const char*> {};

TEST_P(KilledJourney, TheNextRunPutsTheInstallationBack) {
  const Older older = InstallOlder(kDefaultInstallDir);
  Choices killed = Quiet();
  killed.killAtLabel = kDefaultInstallDir + GetParam();
  Outcome outcome = RunSetup(killed);
  ASSERT_TRUE(outcome.ended);
  EXPECT_EQ(Describe(outcome.boxes), Lines{});
  ASSERT_TRUE(FileExists(kDefaultInstallDir + "~setup.journal")) << "the run was not cut short";

  Choices again;
  again.cancel = true;
  Outcome next = RunSetup(again);
  EXPECT_TRUE(next.wizardShown);
  EXPECT_EQ(Describe(next.boxes), Lines{});
  Machine expected = older.machine;
  for (const auto& [path, bytes] : older.fresh)
    if (path.rfind("language\\", 0) == 0 || path == "uninstall.exe") expected.files[path] = bytes;
  ExpectSameMachine(expected, MachineNow(kDefaultInstallDir));
}

// An unattended run after a killed one: its log says that the killed run was undone before it, and
// it installs the product whole (exit code 0).
TEST(KilledJourney, AnUnattendedRunLogsTheSettlementAndInstallsWhole) {
  const Older older = InstallOlder(kDefaultInstallDir);
  Choices killed = Quiet();
  killed.killAtLabel = kDefaultInstallDir + "syac.3bs";
  ASSERT_TRUE(RunSetup(killed).ended);
  ASSERT_TRUE(FileExists(kDefaultInstallDir + "~setup.journal")) << "the run was not cut short";

  const std::string log = "C:\\sylv-setup.log";
  Process quiet("\"" + SetupExe() + "\" /VERYSILENT /LOG=" + log);
  DWORD exitCode = 1;
  ASSERT_TRUE(quiet.WaitForExit(120000, &exitCode)) << quiet.Fate();
  EXPECT_EQ(exitCode, 0u);
  const std::string text = ReadBytes(log);
  EXPECT_NE(text.find("An installation cut short was undone before this run: " + kDefaultInstallDir + "~setup.journal"),
            std::string::npos) << text;
  EXPECT_TRUE(MachineNow(kDefaultInstallDir).files == older.fresh) << "the installation is not this setup's, whole";
}

// A move to a new folder ended from outside once the Uninstall entry names the new folder: an unattended
// run settles it, which names the old folder again, and then goes on from the old folder as found anew.
// It upgrades the installation there, and nothing of the product is left in the new folder.
TEST(KilledJourney, AQuietRunAfterAKilledMoveGoesOnFromTheOldFolder) {
  const Older older = InstallOlder(kDefaultInstallDir);
  const std::string moved = "C:\\Sound\\Sylv\\";
  Choices killed = Quiet(moved);
  killed.killAtLabel = moved + "syac.3bs";
  ASSERT_TRUE(RunSetup(killed).ended);
  ASSERT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), moved + "uninstall.exe")
      << "the run was not cut short after the entry was written";

  Process quiet("\"" + SetupExe() + "\" /VERYSILENT");
  DWORD exitCode = 1;
  ASSERT_TRUE(quiet.WaitForExit(120000, &exitCode)) << quiet.Fate();
  EXPECT_EQ(exitCode, 0u);
  EXPECT_EQ(WaitForProgramsToEnd(), Lines{});
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), kDefaultInstallDir + "uninstall.exe");
  EXPECT_FALSE(FolderExists(moved)) << "the run went on from the folder of the run it settled";
  EXPECT_TRUE(FilesBelow(kDefaultInstallDir) == older.fresh) << "the old folder is not this setup's installation, whole";
}

// The uninstaller after a killed run settles it before anything else, says so in its log, and then
// removes the installation as asked.
TEST(KilledJourney, TheUninstallerSettlesTheRunFirst) {
  InstallOlder(kDefaultInstallDir);
  Choices killed = Quiet();
  killed.killAtLabel = kDefaultInstallDir + "syac.3bs";
  ASSERT_TRUE(RunSetup(killed).ended);
  ASSERT_TRUE(FileExists(kDefaultInstallDir + "~setup.journal")) << "the run was not cut short";

  const std::string log = "C:\\sylv-uninstall.log";
  Process quiet("\"" + kDefaultInstallDir + "uninstall.exe\" /VERYSILENT /LOG=" + log);
  ASSERT_TRUE(quiet.WaitForExit(120000)) << quiet.Fate();
  const std::string text = ReadBytes(log);
  EXPECT_NE(text.find("An installation cut short was undone before this run: " + kDefaultInstallDir + "~setup.journal"),
            std::string::npos) << text;
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "~setup.journal"));
  EXPECT_FALSE(FileExists(kDefaultInstallDir + "Sylv.exe"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

INSTANTIATE_TEST_SUITE_P(Label, KilledJourney,
                         ::testing::Values("language\\english.lng", "bass.dll", "syac.3bs", "sywp.cok"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A copy of the setup in which one byte of the payload resource `type`/`name` differs, as a cut or
// flipped download would have it.
std::string DamagedSetup(const std::wstring& type, const std::wstring& name) {
  std::string image = ReadBytes(SetupExe());
  std::optional<ResourcePlace> place = FindResourceBytes(image, type, name);
  EXPECT_TRUE(place && place->size > 0);
  if (!place) return SetupExe();
  image[place->offset + place->size / 2] ^= 0x10;
  const std::string folder = "C:\\Downloads\\";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  WriteBytes(folder + "SylvSetup.exe", image);
  return folder + "SylvSetup.exe";
}

// The programs are built without exceptions: a failure that the C++ library would raise (memory that
// cannot be had, a broken precondition of a library call) ends a shipped program at once, with no box
// that would hold an unattended run and with 1603, "failed or not complete"; what the run had changed
// stays with its journal, which the next run puts back (KilledJourney).
// Memory asked for without an exception (as a sort asks for its buffer) is null instead, and the program
// goes on.
TEST(LibraryFailureJourney, AShippedProgramEndsAtOnceWith1603) {
  const std::pair<const char*, DWORD> cases[] = {{"memory", 1603}, {"range", 1603}, {"length", 1603}, {"nothrow", 7}};
  for (const auto& [failure, expected] : cases) {
    SCOPED_TRACE(failure);
    Process program(BuiltProgram("library_failure.exe") + " " + failure);
    ASSERT_TRUE(program.Started());
    DWORD code = 0;
    EXPECT_TRUE(program.WaitForExit(20000, &code)) << program.Fate();
    EXPECT_EQ(code, expected) << program.Fate();
  }
}

// Over an older installation: the damage is told once, and the installation is as it was, the
// modules and the uninstaller that the prepare step had replaced included.
TEST(DamagedJourney, ADamagedArchiveLeavesTheInstalledProductUnchanged) {
  const Older older = InstallOlder(kDefaultInstallDir);
  Outcome outcome = RunSetup(Quiet(), AnswerOk, DamagedSetup(L"3BS", L"SYAC"));
  EXPECT_TRUE(outcome.wizardShown);
  EXPECT_EQ(Describe(outcome.boxes), Lines{Failed(kPreviousUnchanged, kDamaged)});
  ExpectSameMachine(older.machine, MachineNow(kDefaultInstallDir));
}

// On a clean machine nothing of the product is left: no file, folder, entry or shortcut.
TEST(DamagedJourney, OnACleanMachineNothingIsInstalled) {
  Outcome outcome = RunSetup(Quiet(), AnswerOk, DamagedSetup(L"3BS", L"SYAC"));
  EXPECT_EQ(Describe(outcome.boxes), Lines{Failed(kNothingInstalled, kDamaged)});
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
  EXPECT_EQ(MachineNow(kDefaultInstallDir).links, Files{});
  EXPECT_EQ(ValuesOf(HKEY_LOCAL_MACHINE, kLayers).size(), 0u);
}

// A damaged language module ends the run before the wizard, with nothing left.
TEST(DamagedJourney, ADamagedModuleEndsTheRunBeforeTheWizard) {
  Outcome outcome = RunSetup(Quiet(), AnswerOk, DamagedSetup(L"LNG", L"ENGLISH"));
  EXPECT_FALSE(outcome.wizardShown);
  EXPECT_TRUE(outcome.ended);
  EXPECT_EQ(Describe(outcome.boxes), Lines{Failed(kNothingInstalled, kDamaged)});
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
}

// A temporary copy of a module that an interrupted installation left, here German texts that list the
// user's locale, is never taken for the interface language.
TEST(LeftoverJourney, ATemporaryCopyOfAModuleIsNeverTheInterfaceLanguage) {
  std::string german = ReadBytes(WinPath(SYLV_SOURCE_DIR "/payload/lang/german.lng"));
  const std::string codes = "[LangCode]\r\n";
  ASSERT_NE(german.find(codes), std::string::npos);
  german.insert(german.find(codes) + codes.size(), "1033\r\n");
  ::CreateDirectoryA(kDefaultInstallDir.c_str(), nullptr);
  ::CreateDirectoryA((kDefaultInstallDir + "language").c_str(), nullptr);
  WriteBytes(kDefaultInstallDir + "language\\~english.lng", german);
  EXPECT_EQ(Describe(RunSetup(Quiet()).boxes), Lines{kEnglishDone});
}

}  // namespace
}  // namespace journey
