// Journeys of the uninstaller, started from the Uninstall entry as Windows starts it: No keeps everything,
// Yes removes what the setup made and keeps what the user made.
#include <gtest/gtest.h>

#include <cstdio>

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include "BuildSettings.h"
#include "tests/driver/FolderLink.h"
#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"

namespace journey {
namespace {

using Lines = std::vector<std::string>;

const std::string kProductKey = std::string("Software\\") + SYLV_COMPANY_NAME + "\\Sylv";

// What one language shows and names.
struct Language {
  std::string menuFolder;   // the Start-menu folder's name
  std::string productLink;  // the player's shortcut, in the menu and on the desktop
  std::string uninstallLink;
  std::string question;     // "caption | text | buttons" of the question
  std::string keep;         // of the question whether to keep the settings
  std::string removed;      // and of the closing message
};

const Language kEnglish{"Sylv", "Sylv.lnk", "Uninstall the program.lnk",
                        "Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\n"
                        "Do you really want to remove the program from your computer? | Yes/No",
                        "Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\nKeep your settings for a later installation? | Yes/No",
                        "Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\n"
                        "The program has been removed from your computer. | OK"};
const Language kRussian{"Силв", "Силв.lnk", "Удаление программы.lnk",
                        "Удаление Силв | Силв 2.8.7d.202\r\n\r\n"
                        "Вы действительно хотите удалить программу со своего компьютера? | Yes/No",
                        "Удаление Силв | Силв 2.8.7d.202\r\n\r\nСохранить Ваши настройки для будущей установки? | Yes/No",
                        "Удаление Силв | Силв 2.8.7d.202\r\n\r\nПрограмма удалена с Вашего компьютера. | OK"};

std::string MenuFolder(const Language& language) {
  return ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + language.menuFolder + "\\";
}
std::string DesktopLink(const Language& language) {
  return ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + language.productLink;
}

bool PlayerRunning() {
  HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, "sylv_memfile");
  if (mapping) ::CloseHandle(mapping);
  return mapping != nullptr;
}

std::wstring WideFromSystem(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                     static_cast<int>(wide.size()));
  wide.resize(length > 0 ? length : 0);
  return wide;
}

void Install(bool runPlayer = false) {
  Choices choices;
  choices.runAfterInstall = runPlayer;
  Outcome outcome = RunSetup(choices);
  ASSERT_TRUE(outcome.ended);
  ASSERT_EQ(outcome.boxes.size(), 1u);
  ASSERT_TRUE(FileExists(kDefaultInstallDir + "uninstall.exe"));
  SetString(HKEY_CURRENT_USER, kProductKey, "Volume", "7");  // a setting the player keeps for the user
}

// Starts the entry's "UninstallString" as written and answers its boxes: the question with `answer`, the
// next question (whether to keep the settings) with `keep`, any later one (whether to restart) with No,
// every other box with OK; the boxes in order.
std::vector<Box> UninstallFromTheEntry(int answer, int keep = IDYES) {
  std::vector<Box> boxes;
  Process uninstaller(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"));
  EXPECT_TRUE(uninstaller.Started());
  int questions = 0;
  for (Box box; (box = uninstaller.WaitForBox(30000)).hwnd;) {
    boxes.push_back(box);
    bool question = ButtonsOf(box) == "Yes/No";
    int questionNumber = question ? ++questions : 0;
    Press(box, !question ? IDOK : questionNumber == 1 ? answer : questionNumber == 2 ? keep : IDNO);
  }
  EXPECT_TRUE(uninstaller.WaitForExit(30000));
  std::fprintf(stderr, "driver: the uninstaller showed %zu box(es) and %s\n", boxes.size(), uninstaller.Fate().c_str());
  return boxes;
}

void ExpectInstalledFiles(const std::string& folder, size_t languageFiles = 17) {
  for (const char* item : kMainItems) EXPECT_TRUE(FileExists(folder + item)) << item;
  EXPECT_EQ(FolderEntries(folder + "language\\").size(), languageFiles);
}

void ExpectInstalled(const std::string& folder, const Language& language) {
  ExpectInstalledFiles(folder);
  EXPECT_TRUE(FileExists(MenuFolder(language) + language.productLink));
  EXPECT_TRUE(FileExists(MenuFolder(language) + language.uninstallLink));
  EXPECT_TRUE(FileExists(DesktopLink(language)));
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kUninstallEntry, "UninstallString"), folder + "uninstall.exe");
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, folder + "Sylv.exe"), "DisableNXShowUI");
}

// Everything the setup made is gone; the user's settings stay unless `settingsKept` is false.
void ExpectRemoved(const std::string& folder, const Language& language, bool settingsKept = true) {
  for (const char* item : kMainItems)
    EXPECT_TRUE(std::string(item) == "uninstall.exe" || !FileExists(folder + item)) << item;
  EXPECT_FALSE(FolderExists(folder + "language"));
  EXPECT_FALSE(FolderExists(MenuFolder(language)));
  EXPECT_FALSE(FileExists(DesktopLink(language)));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, folder + "Sylv.exe"), "<missing>");
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, kProductKey, "Volume"), settingsKept ? "7" : "<missing>");
  // The running uninstaller left the folder at once and is deleted a few seconds after it ended.
  WaitUntil([&] { return !FileExists(folder + "uninstall.exe"); });
  EXPECT_FALSE(FileExists(folder + "uninstall.exe"));
}

// Runs a program to its end, answering every box with OK; the boxes in order.
std::vector<Box> RunAnsweringOk(const std::string& commandLine) {
  std::vector<Box> boxes;
  Process program(commandLine);
  EXPECT_TRUE(program.Started()) << commandLine;
  for (Box box; (box = program.WaitForBox(10000)).hwnd;) {
    boxes.push_back(box);
    Press(box, IDOK);
  }
  EXPECT_TRUE(program.WaitForExit(30000)) << commandLine << " " << program.Fate();
  return boxes;
}

// The folders of the user and of everyone, as the shell names them, that no uninstaller may remove.
void ExpectKnownFoldersStay() {
  for (const KNOWNFOLDERID* id : {&FOLDERID_Desktop, &FOLDERID_PublicDesktop, &FOLDERID_Programs,
                                  &FOLDERID_CommonPrograms, &FOLDERID_StartMenu, &FOLDERID_CommonStartMenu,
                                  &FOLDERID_Startup, &FOLDERID_CommonStartup, &FOLDERID_Documents,
                                  &FOLDERID_Profile, &FOLDERID_Public, &FOLDERID_UserProfiles, &FOLDERID_ProgramFiles}) {
    PWSTR path = nullptr;
    ASSERT_TRUE(SUCCEEDED(::SHGetKnownFolderPath(*id, KF_FLAG_DONT_VERIFY, nullptr, &path)));
    char named[MAX_PATH] = {};
    ::WideCharToMultiByte(CP_ACP, 0, path, -1, named, MAX_PATH, nullptr, nullptr);
    EXPECT_NE(::GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << "removed: " << named;
    ::CoTaskMemFree(path);
  }
}

// With `inUse` the player runs when the uninstaller starts, and the user has put a file into the folder.
void NoKeepsAndYesRemoves(const Language& language, bool inUse) {
  Install(inUse);
  if (inUse) WaitUntil(PlayerRunning);
  EXPECT_EQ(PlayerRunning(), inUse);
  if (inUse) WriteBytes(kDefaultInstallDir + "keep.txt", "mine");

  EXPECT_EQ(Describe(UninstallFromTheEntry(IDNO)), Lines{language.question});
  ExpectInstalled(kDefaultInstallDir, language);
  EXPECT_EQ(PlayerRunning(), inUse);  // No asks nothing of the player

  EXPECT_EQ(Describe(UninstallFromTheEntry(IDYES)), (Lines{language.question, language.keep, language.removed}));
  ExpectRemoved(kDefaultInstallDir, language);
  ExpectKnownFoldersStay();  // the shared Desktop held only the product's shortcut
  EXPECT_FALSE(PlayerRunning());
  if (inUse) {
    EXPECT_EQ(ReadBytes(kDefaultInstallDir + "keep.txt"), "mine");
    EXPECT_EQ(FolderEntries(kDefaultInstallDir), Lines{"keep.txt"});
  } else {
    WaitUntil([] { return !FolderExists(kDefaultInstallDir); });
    EXPECT_FALSE(FolderExists(kDefaultInstallDir));
  }
}

TEST(EnJourney, UninstallFromTheEntryKeepsOnNoAndRemovesOnYes) { NoKeepsAndYesRemoves(kEnglish, true); }

TEST(RuJourney, UninstallInRussianKeepsOnNoAndRemovesOnYes) { NoKeepsAndYesRemoves(kRussian, false); }

// A German user is asked in German; without the fallback module no module can be read, and the built-in
// English texts speak instead. The module's texts are Windows-1252 bytes, as the box gives them back here.
TEST(DeJourney, UninstallSpeaksGermanOrTheBuiltInEnglishWhenNoModuleCanBeRead) {
  Install();
  const std::string english = kDefaultInstallDir + "language\\english.lng";
  EXPECT_EQ(Describe(UninstallFromTheEntry(IDNO)),
            Lines{"Deinstallation von Sylv | Sylv 2.8.7d.202\r\n\r\n"
                  "M\xF6" "chten Sie das Programm wirklich von Ihrem Computer entfernen? | Yes/No"});
  ASSERT_TRUE(::DeleteFileA(english.c_str()));
  EXPECT_EQ(Describe(UninstallFromTheEntry(IDNO)), Lines{kEnglish.question});
  ExpectInstalledFiles(kDefaultInstallDir, 16);
  EXPECT_EQ(Describe(UninstallFromTheEntry(IDYES)), (Lines{kEnglish.question, kEnglish.keep, kEnglish.removed}));
  ExpectRemoved(kDefaultInstallDir, kEnglish);
}

// The remembered Russian module on a Western system: the uninstaller asks in Cyrillic, and removes the
// shortcuts the setup named in Cyrillic, which the system's code page cannot spell.
TEST(EnJourney, TheRememberedRussianModuleOnAWesternSystemAsksInCyrillicAndRemovesItsShortcuts) {
  SetString(HKEY_CURRENT_USER, kProductKey, "LangFile", "russian.lng");
  Install();
  const std::wstring menu = WideFromSystem(MenuFolder(kEnglish)), desktop =
      WideFromSystem(ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop")) + L"Силв.lnk";
  ASSERT_NE(::GetFileAttributesW((menu + L"Удаление программы.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_NE(::GetFileAttributesW(desktop.c_str()), INVALID_FILE_ATTRIBUTES);
  std::vector<Box> boxes = UninstallFromTheEntry(IDYES);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].wideCaption, L"Удаление Силв");
  EXPECT_EQ(boxes[0].wideText, L"Силв 2.8.7d.202\r\n\r\nВы действительно хотите удалить программу со своего компьютера?");
  EXPECT_EQ(boxes[1].wideText, L"Силв 2.8.7d.202\r\n\r\nСохранить Ваши настройки для будущей установки?");
  EXPECT_EQ(boxes[2].wideText, L"Силв 2.8.7d.202\r\n\r\nПрограмма удалена с Вашего компьютера.");
  EXPECT_EQ(::GetFileAttributesW(menu.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(::GetFileAttributesW(desktop.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(FolderExists(kDefaultInstallDir + "language"));
}

// A player that does not quit: the user is told, and nothing at all is removed while it runs.
TEST(EnJourney, APlayerThatDoesNotQuitKeepsTheWholeInstallation) {
  Install();
  const std::string player = kDefaultInstallDir + "Sylv.exe";
  ASSERT_TRUE(::CopyFileA(BuiltProgram("player_double.exe").c_str(), player.c_str(), FALSE));
  Process running(player + " --ignore-quit");
  ASSERT_TRUE(running.WaitForWindow("TSylvMainForm")) << "the player " << running.Fate();
  EXPECT_EQ(Describe(UninstallFromTheEntry(IDYES)),
            (Lines{kEnglish.question, "Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\n"
                                      "The program is still running.\r\nPlease close it and try again. | OK"}));
  EXPECT_TRUE(running.Running());
  running.Kill();
  ExpectInstalled(kDefaultInstallDir, kEnglish);
  EXPECT_EQ(GetString(HKEY_CURRENT_USER, kProductKey, "Volume"), "7");
}

// The settings go only when the user says No to keeping them; the product goes either way.
TEST(EnJourney, TheSettingsStayOnYesAndGoOnNo) {
  for (int keep : {IDYES, IDNO}) {
    SCOPED_TRACE(keep == IDYES ? "kept" : "removed");
    Install();
    SetString(HKEY_CURRENT_USER, kProductKey + "\\Mixes", "Evening", "rain, owls");
    EXPECT_EQ(Describe(UninstallFromTheEntry(IDYES, keep)), (Lines{kEnglish.question, kEnglish.keep, kEnglish.removed}));
    ExpectRemoved(kDefaultInstallDir, kEnglish, keep == IDYES);
    EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, kProductKey), keep == IDYES);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, std::string("Software\\") + SYLV_COMPANY_NAME));
  }
}

// A module that another program holds open goes when Windows next starts: the closing question names it
// and offers the restart, No by default. Wine's restart then removes the module, then the language folder,
// then the installation folder: nothing of the product stays.
TEST(EnJourney, AHeldFileIsRemovedAtTheNextRestart) {
  Install();
  const std::string module = kDefaultInstallDir + "language\\english.lng";
  {
    Process holder("\"" + BuiltProgram("file_holder.exe") + "\" " + module);
    ASSERT_TRUE(WaitUntilHolding(holder)) << holder.Fate();
    std::vector<Box> boxes = UninstallFromTheEntry(IDYES);
    EXPECT_EQ(Describe(boxes),
              (Lines{kEnglish.question, kEnglish.keep,
                     "Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\nThe file " + module +
                         " cannot be removed now.\r\nIt will be removed when the computer restarts.\r\n\r\n"
                         "Some files will be removed when the computer restarts.\r\nRestart the computer now? | Yes/No"}));
    EXPECT_TRUE(FileExists(module));
    EXPECT_FALSE(FileExists(kDefaultInstallDir + "language\\german.lng"));
    EXPECT_FALSE(FileExists(kDefaultInstallDir + "bass.dll"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
    holder.Kill();
  }
  Process restart("wineboot.exe -r");
  ASSERT_TRUE(restart.WaitForExit(60000)) << restart.Fate();
  WaitUntil([&] { return !FolderExists(kDefaultInstallDir); });
  EXPECT_FALSE(FileExists(module));
  EXPECT_FALSE(FolderExists(kDefaultInstallDir + "language"));
  EXPECT_FALSE(FolderExists(kDefaultInstallDir)) << ::testing::PrintToString(FolderEntries(kDefaultInstallDir));
}

// The old folder's silent uninstaller, started by the setup after a move, leaves the new installation whole.
TEST(EnJourney, SilentUninstallAfterAMoveLeavesTheNewInstallationWhole) {
  Install();
  Choices choices;
  choices.runAfterInstall = false;
  choices.folder = "C:\\Sound\\Sylv";
  ASSERT_EQ(RunSetup(choices).boxes.size(), 1u);
  WaitUntil([] { return !FolderExists(kDefaultInstallDir); });
  EXPECT_FALSE(FolderExists(kDefaultInstallDir));
  ExpectInstalled("C:\\Sound\\Sylv\\", kEnglish);
  // The silent uninstaller touches no registry: the old folder's compatibility entry stays.
  EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kLayers, kDefaultInstallDir + "Sylv.exe"), "DisableNXShowUI");
}

// The uninstaller copied into the user's and the system's folders, where other programs keep files of the
// product's names: started as the entry starts it or as after a move, it removes nothing and says so.
TEST(EnJourney, ACopiedUninstallerRemovesNothingOutsideAnInstallation) {
  Install();
  const std::string profile = "C:\\users\\root\\";
  for (const std::string& folder : {profile + "Documents\\", profile + "Desktop\\", profile, std::string("C:\\"),
                                    std::string("C:\\windows\\"), std::string("C:\\Program Files\\Other\\")}) {
    SCOPED_TRACE(folder);
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "language").c_str(), nullptr);
    WriteBytes(folder + "bass.dll", "another program's library");
    WriteBytes(folder + "language\\english.lng", "another program's texts");
    ASSERT_TRUE(::CopyFileA((kDefaultInstallDir + "uninstall.exe").c_str(), (folder + "uninstall.exe").c_str(), FALSE));
    const std::string copy = "\"" + folder + "uninstall.exe\"";
    EXPECT_EQ(Describe(RunAnsweringOk(copy)),
              Lines{"Sylv uninstallation | Sylv 2.8.7d.202\r\n\r\nNo installation of Sylv was found in " + folder +
                    ". | OK"});
    EXPECT_EQ(Describe(RunAnsweringOk(copy + " silentcurdir")), Lines{});
    EXPECT_EQ(ReadBytes(folder + "bass.dll"), "another program's library");
    EXPECT_EQ(ReadBytes(folder + "language\\english.lng"), "another program's texts");
    EXPECT_TRUE(FileExists(folder + "uninstall.exe"));
  }
  ExpectInstalled(kDefaultInstallDir, kEnglish);
}

// A Russian user is told in the built-in Cyrillic texts: a folder that is no installation has no modules.
TEST(RuJourney, ACopiedUninstallerSaysInRussianThatNoInstallationIsThere) {
  Install();
  ASSERT_TRUE(::CopyFileA((kDefaultInstallDir + "uninstall.exe").c_str(), "C:\\uninstall.exe", FALSE));
  WriteBytes("C:\\bass.dll", "another program's library");
  EXPECT_EQ(Describe(RunAnsweringOk("C:\\uninstall.exe")),
            Lines{"Удаление Силв | Силв 2.8.7d.202\r\n\r\nВ папке C:\\ не найдена установленная программа Силв. | OK"});
  EXPECT_EQ(ReadBytes("C:\\bass.dll"), "another program's library");
  ExpectInstalled(kDefaultInstallDir, kRussian);
}

// Links that the user made in the installation folder and the menu folder, and the user's own shortcut to
// a file in the installation folder: Yes removes the product and leaves every one of them, and what they
// lead to, as it was.
TEST(EnJourney, UninstallFollowsNoLinkAndLeavesTheUsersShortcuts) {
  Install();
  const std::string documents = "C:\\users\\root\\Documents\\", other = "C:\\Program Files\\Other\\";
  ::CreateDirectoryA((documents + "Recordings").c_str(), nullptr);
  WriteBytes(documents + "Recordings\\take1.wav", "the user's recording");
  WriteBytes(documents + "Recordings\\Sylv.exe", "the user's own program");
  ::CreateDirectoryA(other.c_str(), nullptr);
  ::CreateDirectoryA((other + "language").c_str(), nullptr);
  WriteBytes(other + "language\\english.lng", "another program's texts");
  ASSERT_TRUE(MakeLink(kDefaultInstallDir + "Recordings", documents + "Recordings"));
  ASSERT_TRUE(MakeLink(MenuFolder(kEnglish) + "Recordings", documents + "Recordings"));
  // The language folder gives way to a link to another program's: the built-in texts speak.
  for (const std::string& module : FolderEntries(kDefaultInstallDir + "language\\"))
    ::DeleteFileA((kDefaultInstallDir + "language\\" + module).c_str());
  ASSERT_TRUE(::RemoveDirectoryA((kDefaultInstallDir + "language").c_str()));
  ASSERT_TRUE(MakeLink(kDefaultInstallDir + "language", other + "language"));
  WriteBytes(kDefaultInstallDir + "My notes.txt", "the user's notes");
  const std::string notesLink = ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop") + "My notes.lnk";
  ASSERT_TRUE(::CopyFileA(DesktopLink(kEnglish).c_str(), notesLink.c_str(), FALSE));
  {
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                             reinterpret_cast<void**>(&link))));
    link->SetPath((kDefaultInstallDir + "My notes.txt").c_str());
    link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    EXPECT_TRUE(SUCCEEDED(file->Save(WideFromSystem(notesLink).c_str(), TRUE)));
    file->Release();
    link->Release();
  }

  EXPECT_EQ(Describe(UninstallFromTheEntry(IDYES)), (Lines{kEnglish.question, kEnglish.keep, kEnglish.removed}));
  EXPECT_EQ(ReadBytes(documents + "Recordings\\take1.wav"), "the user's recording");
  EXPECT_EQ(ReadBytes(documents + "Recordings\\Sylv.exe"), "the user's own program");
  EXPECT_EQ(ReadBytes(other + "language\\english.lng"), "another program's texts");
  EXPECT_EQ(ReadBytes(kDefaultInstallDir + "My notes.txt"), "the user's notes");
  EXPECT_TRUE(FileExists(notesLink));
  EXPECT_FALSE(FileExists(DesktopLink(kEnglish)));
  EXPECT_FALSE(FileExists(MenuFolder(kEnglish) + kEnglish.productLink));
  EXPECT_EQ(FolderEntries(MenuFolder(kEnglish)), Lines{"Recordings"});
  WaitUntil([] { return !FileExists(kDefaultInstallDir + "uninstall.exe"); });
  EXPECT_EQ(FolderEntries(kDefaultInstallDir), (Lines{"language", "My notes.txt", "Recordings"}));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallEntry));
}

}  // namespace
}  // namespace journey
