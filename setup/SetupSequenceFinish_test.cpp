// Tests of the finish step's installation and registration, with the registry and folders sent to scratch places.
#include "setup/SetupSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "context/SetupContext.h"
#include "install/InstallPass.h"
#include "install/Payload.h"
#include "install/RegistrationSnapshot.h"
#include "install/SystemLocations.h"
#include "lang/LangUnit.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "tests/unit/BegunRun.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/MakerValues.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShellLinkReader.h"
#include "transaction/Transaction.h"

namespace {

using testing_support::Exists;
using testing_support::RegistrySandbox;

struct EnumeratedValue {
  std::string name;
  DWORD type;
  std::string text;
  DWORD number;
};

// The values of root\path in the registry's enumeration order.
std::vector<EnumeratedValue> ValuesOf(HKEY root, const std::string& path) {
  std::vector<EnumeratedValue> values;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    char name[256], data[1024] = "";
    DWORD nameSize = sizeof name, dataSize = sizeof data - 1, type = 0;
    if (::RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize) !=
        ERROR_SUCCESS)
      break;
    DWORD number = type == REG_DWORD ? *reinterpret_cast<DWORD*>(data) : 0;
    values.push_back({name, type, type == REG_SZ ? std::string(data) : "", number});
  }
  ::RegCloseKey(key);
  return values;
}

std::wstring Wide(const std::string& path) { return text::WideFromCodePage(path, CP_ACP); }

// The shortcut files in `folders` (each sorted by name), as paths of the system's code page; files
// named `except` (in any case) were there before and do not count.
std::vector<std::string> LinksIn(const std::vector<std::wstring>& folders, const std::wstring& except) {
  std::vector<std::string> links;
  for (const std::wstring& folder : folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    HANDLE find = folder.empty() ? INVALID_HANDLE_VALUE : ::FindFirstFileW((folder + L"*.lnk").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if (::lstrcmpiW(found.cFileName, except.c_str()) != 0) names.push_back(text::NarrowToCodePage(folder + found.cFileName, CP_ACP));
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end());
    links.insert(links.end(), names.begin(), names.end());
  }
  return links;
}

// Every value written through the seam, in the order of writing (Wine enumerates values sorted by name).
std::vector<EnumeratedValue> writes;
std::vector<bool> writtenWide;
LONG WINAPI RecordWrite(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  const char* text = reinterpret_cast<const char*>(data);
  DWORD number = type == REG_DWORD && size == 4 ? *reinterpret_cast<const DWORD*>(data) : 0;
  writes.push_back({name, type, type == REG_SZ ? std::string(text) : "", number});
  writtenWide.push_back(false);
  return win::RegSetValueExA.real(key, name, reserved, type, data, size);
}
// A text written in UTF-16 is recorded as Windows-1251 bytes, the code page of the Cyrillic texts.
LONG WINAPI RecordWideWrite(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  std::string text = type == REG_SZ ? text::NarrowToCodePage(reinterpret_cast<LPCWSTR>(data), 1251) : "";
  writes.push_back({text::NarrowToCodePage(name, CP_ACP), type, text, 0});
  writtenWide.push_back(true);
  return win::RegSetValueExW.real(key, name, reserved, type, data, size);
}

std::vector<std::string> NamesOf(const std::vector<EnumeratedValue>& values) {
  std::vector<std::string> names;
  for (const EnumeratedValue& value : values) names.push_back(value.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Today's local date as the eight digits of the Uninstall entry.
std::string Today() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  char text[16];
  wsprintfA(text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
  return text;
}

// The bytes of every file below `folder`, counted here and not by the code under test.
uint64_t TreeBytes(const std::string& folder) {
  uint64_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) total += entry.file_size();
  return total;
}

// The registry redirected, the folders in a scratch place, the English module selected.
class InstallAndRegisterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::CoInitialize(nullptr);
    writes.clear();
    writtenWide.clear();
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "SylvRegister" + std::to_string(::GetCurrentProcessId()) + "\\";
    testing_support::RemoveFolderTree(root_);  // a leftover of an ended test process of the same id
    ::CreateDirectoryA(root_.c_str(), nullptr);
    for (const char* folder : {"programs\\", "user\\", "desktop\\"}) ::CreateDirectoryA((root_ + folder).c_str(), nullptr);
    SetContext();
    SelectEnglishModule();
  }
  void TearDown() override {
    lang::ResetLanguageState();
    manifest_.clear();
    testing_support::RemoveFolderTree(root_);
    ::CoUninitialize();
  }
  void SetContext() {
    setup::UseRussian = false;
    setup::ProgName = setup::ProgCaptionEng = "Sylv";
    setup::ProgCaptionRus = "Силв";
    setup::ProgVersion = "2.8.7d.202";
    installDir_ = root_ + "Sylv\\";
    setup::InstallDir = Wide(installDir_);
    menu_ = root_ + "programs\\Sylv\\";
    userEng_ = root_ + "user\\Sylv\\";
    desktop_ = root_ + "desktop\\";
    locations_.commonDesktop = Wide(desktop_);
    locations_.menuFolder = Wide(menu_);
    locations_.userMenuFolderEng = Wide(userEng_);
    locations_.userMenuFolderRus = Wide(root_) + L"user\\Силв\\";
  }
  // The shortcuts made by the registration, menu folder first.
  std::vector<std::string> LinksMade() const {
    return LinksIn({locations_.menuFolder, locations_.commonDesktop}, L"Old.lnk");
  }
  void SelectEnglishModule() {
    ::CreateDirectoryA(installDir_.c_str(), nullptr);
    ::CreateDirectoryA((installDir_ + "language").c_str(), nullptr);
    ::CopyFileA(SYLV_SOURCE_DIR "/payload/lang/english.lng", (installDir_ + "language\\english.lng").c_str(),
                FALSE);
    lang::ModuleList = {"english.lng"};
    lang::EnglishModule = 0;
    lang::SelectModule(0);
  }
  std::string EntryPath() const { return setup::UninstallKey + "Sylv"; }
  void MakeFile(const std::string& path) { std::ofstream(path, std::ios::binary) << "old"; }

  RegistrySandbox sandbox_;
  std::string root_;
  std::string manifest_;  // what each test hands to the registration's pass
  install::Run run_;      // none unless the test begins one
  // The folders of the context as this test spells them (in the system's code page).
  std::string installDir_, menu_, userEng_, desktop_;
  setup::SystemLocations locations_;  // the same folders as the finish step is handed them
  testing_support::BoxRecorder boxes_;
  win::Hook<decltype(&::RegSetValueExA)> writes_{win::RegSetValueExA, RecordWrite};
  win::Hook<decltype(&::RegSetValueExW)> wideWrites_{win::RegSetValueExW, RecordWideWrite};
};

TEST_F(InstallAndRegisterTest, WritesTheEntryRunsThePassAndMakesTheShortcutsInOrder) {
  ASSERT_EQ(lang::LangText("progname"), "Sylv");
  ::CreateDirectoryA(userEng_.c_str(), nullptr);
  ::CreateDirectoryW(locations_.userMenuFolderRus.c_str(), nullptr);
  ::CreateDirectoryA(menu_.c_str(), nullptr);
  MakeFile(userEng_ + "old.lnk");
  MakeFile(menu_ + "old.lnk");
  manifest_ = "uninstall.exe;";

  ASSERT_TRUE(setup::InstallAndRegister(run_, manifest_, locations_, true));

  const std::string help = std::string(testing_support::kMakerSite) + "/Sylv.htm";
  const std::vector<EnumeratedValue> expected{
      {"DisplayName", REG_SZ, "Sylv", 0},
      {"UninstallString", REG_SZ, installDir_ + "uninstall.exe", 0},
      {"QuietUninstallString", REG_SZ, "\"" + installDir_ + "uninstall.exe\" /VERYSILENT", 0},
      {"DisplayIcon", REG_SZ, installDir_ + "Sylv.exe", 0},
      {"DisplayVersion", REG_SZ, "2.8.7d.202", 0},
      {"VersionMajor", REG_DWORD, "", 2},
      {"VersionMinor", REG_DWORD, "", 8},
      {"InstallLocation", REG_SZ, root_ + "Sylv", 0},
      {"InstallDate", REG_SZ, Today(), 0},
      {"Publisher", REG_SZ, testing_support::kMakerName, 0},
      {"URLInfoAbout", REG_SZ, testing_support::kMakerSite, 0},
      {"HelpLink", REG_SZ, help, 0},
      {"URLUpdateInfo", REG_SZ, help, 0},
      {"EstimatedSize", REG_DWORD, "", static_cast<DWORD>(TreeBytes(installDir_) / 1024)},
  };
  ASSERT_EQ(writes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(writes[i].name, expected[i].name) << i;
    EXPECT_EQ(writes[i].type, expected[i].type) << expected[i].name;
    EXPECT_EQ(writes[i].text, expected[i].text) << expected[i].name;
    EXPECT_EQ(writes[i].number, expected[i].number) << expected[i].name;
  }
  EXPECT_GT(expected.back().number, 0u);
  EXPECT_EQ(NamesOf(ValuesOf(HKEY_LOCAL_MACHINE, EntryPath())), NamesOf(expected));  // no other value

  EXPECT_TRUE(Exists(installDir_ + "uninstall.exe"));  // the main pass ran
  // Each shortcut read back from its file, in the order they were made.
  const std::vector<std::pair<std::string, std::string>> targets{
      {menu_ + "Sylv.lnk", installDir_ + "Sylv.exe"},
      {desktop_ + "Sylv.lnk", installDir_ + "Sylv.exe"},
      {menu_ + "Uninstall the program.lnk", installDir_ + "uninstall.exe"},
  };
  std::vector<std::string> links;
  for (const auto& [link, target] : targets) {
    links.push_back(link);
    testing_support::LinkContents read = testing_support::ReadLink(link);
    EXPECT_TRUE(::lstrcmpiA(read.path.c_str(), target.c_str()) == 0) << link << " -> " << read.path;
    EXPECT_TRUE(::lstrcmpiA(read.folder.c_str(), installDir_.c_str()) == 0) << link << " in " << read.folder;
    EXPECT_EQ(read.description, "Forest ambient sounds") << link;
  }
  std::vector<std::string> made = LinksMade();
  std::sort(made.begin(), made.end());
  std::sort(links.begin(), links.end());
  EXPECT_EQ(made, links);
  EXPECT_FALSE(Exists(menu_ + "old.lnk"));
  EXPECT_FALSE(Exists(userEng_));
  EXPECT_FALSE(::GetFileAttributesW(locations_.userMenuFolderRus.c_str()) != INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(RegistrySandbox::KeyExists(HKEY_CURRENT_USER, testing_support::kProductKey));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(InstallAndRegisterTest, WithoutDesktopShortcutLeavesAnOldOneAndSkipsUnsetVersions) {
  setup::ProgVersion = "beta";  // no leading numbers
  MakeFile(desktop_ + "Old.lnk");
  manifest_ = "uninstall.exe;";
  ASSERT_TRUE(setup::InstallAndRegister(run_, manifest_, locations_, false));
  EXPECT_EQ(LinksMade(),
            (std::vector<std::string>{menu_ + "Sylv.lnk", menu_ + "Uninstall the program.lnk"}));
  EXPECT_FALSE(Exists(desktop_ + "Sylv.lnk"));
  EXPECT_TRUE(Exists(desktop_ + "Old.lnk"));
  for (const EnumeratedValue& value : writes)
    EXPECT_TRUE(value.name != "VersionMajor" && value.name != "VersionMinor") << value.name;
  EXPECT_EQ(writes.size(), 12u);
}

TEST_F(InstallAndRegisterTest, AFailedPassGivesFalseBeforeAnyShortcut) {
  manifest_ = "";  // a pass with nothing to install fails
  EXPECT_FALSE(setup::InstallAndRegister(run_, manifest_, locations_, true));
  EXPECT_TRUE(LinksMade().empty());
  EXPECT_TRUE(Exists(menu_));  // created before the pass
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back().name, "URLUpdateInfo");  // no "EstimatedSize"
  EXPECT_FALSE(RegistrySandbox::KeyExists(HKEY_CURRENT_USER, testing_support::kProductKey));
}

// Whether the pass's file was there at each write through to the disk.
std::string passTarget;
std::vector<bool> flushedAfterThePass;
BOOL WINAPI NoteFlush(HANDLE file) {
  flushedAfterThePass.push_back(Exists(passTarget));
  return ::FlushFileBuffers(file);
}

// During the run's transaction the shortcuts are recorded with the pass: no record waits for the pass's
// bytes to reach the disk, and undoing the run still removes every shortcut it made.
TEST_F(InstallAndRegisterTest, InARunTheShortcutsAreRecordedBeforeThePass) {
  manifest_ = "uninstall.exe;";
  passTarget = installDir_ + "uninstall.exe";
  flushedAfterThePass.clear();
  run_ = testing_support::BeginRunIn(Wide(installDir_));
  ASSERT_TRUE(run_.Active());
  {
    win::Hook<decltype(&::FlushFileBuffers)> flushes{win::FlushFileBuffers, NoteFlush};
    ASSERT_TRUE(setup::InstallAndRegister(run_, manifest_, locations_, true));
  }
  ASSERT_EQ(LinksMade().size(), 3u);
  EXPECT_FALSE(flushedAfterThePass.empty());
  EXPECT_EQ(std::count(flushedAfterThePass.begin(), flushedAfterThePass.end(), true), 0);
  EXPECT_TRUE(run_.RollBack());
  EXPECT_TRUE(LinksMade().empty());
  EXPECT_FALSE(Exists(passTarget));
}

// Unknown Start-menu and desktop folders: nothing is deleted or made relative to the current folder.
TEST_F(InstallAndRegisterTest, UnknownMenuFoldersAreLeftOutWithTheirShortcuts) {
  MakeFile(root_ + "keep.txt");
  ::CreateDirectoryA((root_ + "Sylv\\").c_str(), nullptr);
  MakeFile(root_ + "Sylv\\keep.txt");
  locations_.commonDesktop = L"";
  locations_.menuFolder = locations_.userMenuFolderEng = locations_.userMenuFolderRus = L"";
  char saved[MAX_PATH];
  ::GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(::SetCurrentDirectoryA(root_.c_str()));
  manifest_ = "uninstall.exe;";
  bool complete = setup::InstallAndRegister(run_, manifest_, locations_, true);
  ::SetCurrentDirectoryA(saved);
  EXPECT_TRUE(complete);
  EXPECT_TRUE(LinksMade().empty());
  EXPECT_TRUE(Exists(root_ + "Sylv\\keep.txt"));
  EXPECT_FALSE(Exists(root_ + "Sylv.lnk"));
  EXPECT_TRUE(Exists(installDir_ + "uninstall.exe"));
  EXPECT_EQ(writes.back().name, "EstimatedSize");
}

// The user chose the user's menu folder as the installation folder in the wizard: its clearing would take
// the user's own shortcuts there.
TEST_F(InstallAndRegisterTest, AMenuFolderThatIsTheInstallationFolderIsNotCleared) {
  ::CreateDirectoryA(userEng_.c_str(), nullptr);
  MakeFile(userEng_ + "My notes.lnk");
  installDir_ = userEng_;
  setup::InstallDir = Wide(installDir_);
  SelectEnglishModule();  // the module of the folder chosen, which names the shortcuts
  manifest_ = "uninstall.exe;";
  EXPECT_TRUE(setup::InstallAndRegister(run_, manifest_, locations_, false));
  EXPECT_TRUE(Exists(userEng_ + "My notes.lnk"));
}

std::string refusedValue;
LONG WINAPI RefuseOneValue(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  if (name == refusedValue) return ERROR_ACCESS_DENIED;
  return win::RegSetValueExA.real(key, name, reserved, type, data, size);
}
// A text of the module's own code page is written in UTF-16: its refusal is the same failure.
LONG WINAPI RefuseOneWideValue(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  if (std::wstring(name) == std::wstring(refusedValue.begin(), refusedValue.end())) return ERROR_ACCESS_DENIED;
  return win::RegSetValueExW.real(key, name, reserved, type, data, size);
}

// A refused value is shown in the built-in language and ends the block; the product key is still made.
TEST_F(InstallAndRegisterTest, ARegistryFailureIsShownAndEndsTheWork) {
  struct Case {
    const char* refused;
    bool russian;
    testing_support::ExpectedBox box;
    bool passRan;
  } cases[] = {
      {"DisplayName", false, {false, "Failed to set data for 'DisplayName'", "Sylv", 0x00200010, 0}, false},
      // The selected module's product name is the caption of the Cyrillic box.
      {"DisplayName", true, {true, "Не удаётся записать данные 'DisplayName'", "Sylv", 0x00200010, 0x19}, false},
      {"EstimatedSize", false, {false, "Failed to set data for 'EstimatedSize'", "Sylv", 0x00200010, 0}, true},
  };
  win::Hook<decltype(&::RegSetValueExA)> hook{win::RegSetValueExA, RefuseOneValue};
  win::Hook<decltype(&::RegSetValueExW)> wideHook{win::RegSetValueExW, RefuseOneWideValue};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refused) + (c.russian ? " ru" : " en"));
    refusedValue = c.refused;
    setup::UseRussian = c.russian;
    boxes_.Clear();
    ::CreateDirectoryA(menu_.c_str(), nullptr);
    MakeFile(menu_ + "old.lnk");
    manifest_ = "uninstall.exe;";
    // Only a main pass that ran to its end with every item installed is a complete installation.
    EXPECT_EQ(setup::InstallAndRegister(run_, manifest_, locations_, true), c.passRan);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    testing_support::ExpectBox(boxes_.Boxes()[0], c.box);
    EXPECT_EQ(manifest_.empty(), c.passRan);
    EXPECT_EQ(LinksMade().size(), c.passRan ? 3u : 0u);  // shortcuts come only after the pass
    EXPECT_NE(Exists(menu_ + "old.lnk"), c.passRan);  // nor the clean-up before it
    EXPECT_TRUE(RegistrySandbox::KeyExists(HKEY_CURRENT_USER, testing_support::kProductKey));
    ::RegDeleteKeyA(HKEY_CURRENT_USER, testing_support::kProductKey);
  }
  setup::UseRussian = false;
}

// Within the run's transaction a step that fails ends the checklist and tells nothing yet; the conclusion
// undoes the whole run (the entry, the menu's shortcuts set aside, the pass's files) and its one box
// names the failure.
TEST_F(InstallAndRegisterTest, InARunAFailingStepIsUndoneAndToldOnce) {
  struct Case {
    const char* refused;  // the entry's value refused, "" for none
    const char* manifest;
    std::string named;  // the failure the box names after a blank line
  } cases[] = {
      {"DisplayName", "uninstall.exe;", "Failed to set data for 'DisplayName'"},
      {"", "uninstall.exe;nosuch.exe;", "Can't install file " + installDir_ + "nosuch.exe"},
  };
  win::Hook<decltype(&::RegSetValueExA)> hook{win::RegSetValueExA, RefuseOneValue};
  win::Hook<decltype(&::RegSetValueExW)> wideHook{win::RegSetValueExW, RefuseOneWideValue};
  MakeFile(installDir_ + "nosuch.exe");  // in place, so the pass does not wait for it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manifest);
    refusedValue = c.refused;
    lang::ResetLanguageState();
    SelectEnglishModule();  // the conclusion of the case before closed it
    ::CreateDirectoryA(menu_.c_str(), nullptr);
    MakeFile(menu_ + "old.lnk");
    boxes_.Clear();
    run_ = testing_support::BeginRunIn(Wide(installDir_));
    ASSERT_TRUE(run_.Active());
    ASSERT_TRUE(install::KeepRegistrationState(run_));
    manifest_ = c.manifest;

    EXPECT_FALSE(setup::InstallAndRegister(run_, manifest_, locations_, true));
    EXPECT_TRUE(boxes_.Boxes().empty());
    setup::SetupState state;
    setup::ConcludeInstallation(run_, state, false, false);

    EXPECT_FALSE(run_.Active());
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"The installation of Sylv 2.8.7d.202 could not be completed. "
                                                       "Nothing was installed.\r\n\r\n" +
                                                       c.named});
    EXPECT_FALSE(RegistrySandbox::KeyExists(HKEY_LOCAL_MACHINE, EntryPath()));
    EXPECT_TRUE(Exists(menu_ + "old.lnk"));
    EXPECT_TRUE(LinksMade().empty());
    EXPECT_FALSE(Exists(installDir_ + "uninstall.exe"));
    ::RegDeleteKeyA(HKEY_CURRENT_USER, testing_support::kProductKey);
  }
}

// A failed item ends the work, since the run is undone: no later item, shortcut or size; a declined
// older copy is the user's choice, not a failure.
TEST_F(InstallAndRegisterTest, AFailedItemGivesFalseAndADeclinedOlderCopyDoesNot) {
  MakeFile(installDir_ + "nosuch.exe");  // in place, so the pass does not wait for it
  manifest_ = "nosuch.exe;uninstall.exe;";
  EXPECT_FALSE(setup::InstallAndRegister(run_, manifest_, locations_, true));
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Can't install file " + installDir_ + "nosuch.exe"});
  EXPECT_EQ(manifest_, "uninstall.exe;");
  EXPECT_TRUE(LinksMade().empty());
  EXPECT_NE(writes.back().name, "EstimatedSize");

  install::PayloadView view;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", view));
  std::string newer(static_cast<const char*>(view.data), view.size);
  install::ReleasePayload(view);
  ASSERT_GT(newer.size(), 6u);
  newer[6] = static_cast<char>(newer[6] + 1);
  testing_support::WriteAll(installDir_ + "syac.3bs", newer);
  boxes_.Clear();
  boxes_.SetAnswer(IDNO);
  manifest_ = "syac.3bs;uninstall.exe;";
  EXPECT_TRUE(setup::InstallAndRegister(run_, manifest_, locations_, true));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].style & MB_YESNO, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(testing_support::ReadAll(installDir_ + "syac.3bs"), newer);
}

std::wstring WideValue(HKEY root, const std::string& path, const wchar_t* name) {
  wchar_t data[256] = L"";
  DWORD size = sizeof data - sizeof(wchar_t);
  ::RegGetValueW(root, Wide(path).c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size);
  return data;
}

// A Russian module on a system of another code page: the names and texts it gives keep their letters.
TEST_F(InstallAndRegisterTest, TextsOfTheRussianModuleAreUnicodeNamesAndValues) {
  ::CopyFileA(SYLV_SOURCE_DIR "/payload/lang/russian.lng", (installDir_ + "language\\russian.lng").c_str(),
              FALSE);
  lang::ResetLanguageState();
  lang::ModuleList = {"english.lng", "russian.lng"};
  lang::EnglishModule = 0;
  lang::SelectModule(1);
  setup::UseRussian = true;
  manifest_ = "uninstall.exe;";
  ASSERT_TRUE(setup::InstallAndRegister(run_, manifest_, locations_, true));
  setup::UseRussian = false;
  for (const std::wstring& folder : {locations_.menuFolder, locations_.commonDesktop}) {
    testing_support::LinkContents read = testing_support::ReadLink(folder + L"Силв.lnk");
    EXPECT_EQ(read.wideDescription, L"Звуковая атмосфера леса");
  }
  EXPECT_TRUE(testing_support::Exists(locations_.menuFolder + L"Удаление программы.lnk"));
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, EntryPath(), L"DisplayName"), L"Силв");
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, EntryPath(), L"Publisher"), testing_support::kWideMakerNameCyrillic);
  EXPECT_EQ(WideValue(HKEY_LOCAL_MACHINE, EntryPath(), L"UninstallString"), Wide(installDir_ + "uninstall.exe"));
}

}  // namespace
