// Tests of the folder rules: the product word, the levels to make, the full path made of the typed text,
// and a move told from a new spelling.
#include "wizard/FolderChoice.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <knownfolders.h>

#include <string>
#include <vector>

#include "context/KnownFolders.h"
#include "install/SystemLocations.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "tests/unit/BegunRun.h"
#include "tests/unit/ScratchFolder.h"
#include "transaction/Transaction.h"

namespace {

using testing_support::Wide;

TEST(PathHasProductWord, FoldsOnlyAsciiLetters) {
  struct Case {
    const wchar_t* path;
    bool expected;
  } cases[] = {
      {L"C:\\Music\\SYLV\\", true}, {L"D:\\Sylvester\\", true}, {L"C:\\Program Files\\sylv\\", true},
      {L"C:\\Music\\Forest\\", false}, {L"", false}, {L"C:\\S y l v\\", false},
      {L"C:\\\u0141\u00F3d\u017A\\Sylv\\", true}, {L"C:\\\u0421\u0438\u043B\u0432\\", false},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::PathHasProductWord(c.path), c.expected) << c.path;
}

TEST(FolderLevels, OutermostFirstWithoutFinalBackslash) {
  struct Case {
    const wchar_t* path;
    std::vector<std::wstring> levels;
  } cases[] = {
      {L"C:\\Music\\SYLV\\", {L"C:\\", L"C:\\Music", L"C:\\Music\\SYLV"}},
      {L"C:\\Sylv", {L"C:\\", L"C:\\Sylv"}},
      {L"C:\\a\\\\Sylv\\", {L"C:\\", L"C:\\a", L"C:\\a\\\\Sylv"}},
      {L"\\\\server\\share\\Sylv\\", {L"\\\\server\\share", L"\\\\server\\share\\Sylv"}},
      {L"\\\\server", {}},
      {L"Sylv\\", {L"Sylv"}},
      {L"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::FolderLevels(c.path), c.levels) << c.path;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Slashed(std::string text) {
  for (char& c : text) c = c == '\\' ? '/' : c;
  return text;
}

TEST(IsOtherFolder, TheSameFolderSpeltAnotherWayIsNoMove) {
  testing_support::ScratchFolder scratch("sylv_choice_");
  const std::string initial = scratch / "Sylv Installation Folder\\";
  ASSERT_TRUE(::CreateDirectoryA(initial.c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryA((scratch / "Other").c_str(), nullptr));
  char shortName[MAX_PATH] = "";
  ASSERT_GT(::GetShortPathNameA(initial.c_str(), shortName, MAX_PATH), 0u);
  ASSERT_NE(std::string(shortName), initial) << "no short name to compare";
  struct Case {
    std::string initial, chosen;
    bool other;
  } cases[] = {
      {initial, initial, false},
      {initial, Upper(initial), false},
      {initial, Slashed(initial), false},
      {initial, scratch / "Sylv Installation Folder\\\\", false},
      {initial, initial.substr(0, initial.size() - 1), false},
      {initial, shortName, false},
      {initial, scratch / "Other\\", true},
      {initial, scratch / "Missing\\", true},
      // Without the folders on disk only the letters' case is forgiven.
      {scratch / "Gone\\", Upper(scratch / "Gone\\"), false},
      {scratch / "Gone\\", scratch / "Gone2\\", true},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::IsOtherFolder(Wide(c.initial), Wide(c.chosen)), c.other) << c.chosen;
}

// During the run's transaction each level made is recorded first: undoing the run removes the levels it
// made, deepest first, while a level that was there, or that holds something of someone else's, stays.
TEST(MakeFolderWithParents, TheLevelsARunMakesGoWhenItIsUndone) {
  testing_support::ScratchFolder scratch("sylv_levels_");
  const std::string journalFolder = scratch / "journal\\";
  ASSERT_TRUE(::CreateDirectoryA(journalFolder.c_str(), nullptr));
  ASSERT_TRUE(::CreateDirectoryA((scratch / "there").c_str(), nullptr));
  install::Run run = testing_support::BeginRunIn(Wide(journalFolder));
  ASSERT_TRUE(run.Active());
  std::vector<std::wstring> made;
  ASSERT_TRUE(setup::MakeFolderWithParents(run, Wide(scratch / "there\\Sound\\Sylv\\"), L"", &made));
  ASSERT_TRUE(setup::MakeFolderWithParents(run, Wide(scratch / "Other\\Sylv\\"), L"", &made));
  EXPECT_EQ(made, (std::vector<std::wstring>{Wide(scratch / "there\\Sound\\"), Wide(scratch / "there\\Sound\\Sylv\\"),
                                             Wide(scratch / "Other\\"), Wide(scratch / "Other\\Sylv\\")}));
  ::CloseHandle(::CreateFileA((scratch / "Other\\notes.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  EXPECT_TRUE(run.RollBack());
  EXPECT_EQ(::GetFileAttributesA((scratch / "there\\Sound").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(::GetFileAttributesA((scratch / "there").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(::GetFileAttributesA((scratch / "Other\\Sylv").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(::GetFileAttributesA((scratch / "Other\\notes.txt").c_str()), INVALID_FILE_ATTRIBUTES);
}

std::vector<std::string> madeLevels;
BOOL WINAPI RecordLevel(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes) {
  madeLevels.push_back(text::NarrowToCodePage(path, CP_ACP) +
                       (attributes && attributes->lpSecurityDescriptor ? " with rights of its own" : ""));
  return ::CreateDirectoryW(path, attributes);
}

// Outside Program Files each level the run makes gets rights of its own (those of Program Files); a level
// that was there before is not touched and keeps its rights.
TEST(MakeFolderWithParents, EachLevelMadeOutsideProgramFilesHasRightsOfItsOwn) {
  testing_support::ScratchFolder scratch("sylv_rights_levels_");
  ASSERT_TRUE(::CreateDirectoryA((scratch / "there").c_str(), nullptr));
  madeLevels.clear();
  {
    win::Hook<decltype(&::CreateDirectoryW)> record{win::CreateDirectoryW, RecordLevel};
    install::Run none;
    ASSERT_TRUE(setup::MakeFolderWithParents(none, Wide(scratch / "there\\Sound\\Sylv\\"), L"C:\\Program Files\\"));
  }
  EXPECT_EQ(madeLevels, (std::vector<std::string>{scratch / "there\\Sound with rights of its own",
                                                  scratch / "there\\Sound\\Sylv with rights of its own"}));
}

// Every folder the rule accepts is one whose installation its uninstaller finds again: one inside the
// user's Documents is made; one inside Windows is refused before anything of it is made.
TEST(AcceptFolder, RefusesAFolderThatNoInstallationMayBeBeforeMakingIt) {
  const std::wstring documents = install::KnownFolderPath(FOLDERID_Documents) + L"\\";
  const std::wstring windows = install::KnownFolderPath(FOLDERID_Windows) + L"\\";
  const std::wstring own = L"Sylv " + std::to_wstring(::GetCurrentProcessId());
  struct Case {
    std::wstring typed;
    setup::FolderVerdict verdict;
  } cases[] = {
      {documents + own, setup::FolderVerdict::Accepted},
      {windows + own, setup::FolderVerdict::Kept},
      {windows + L"System32\\" + own + L"\\Player", setup::FolderVerdict::Kept},
      {documents + L"Forest", setup::FolderVerdict::NoProductWord},
      {own, setup::FolderVerdict::Unusable},
  };
  for (const Case& c : cases) {
    std::wstring folder = c.typed;
    install::Run none;
    EXPECT_EQ(setup::AcceptFolder(none, folder, L""), c.verdict) << c.typed;
    if (c.verdict == setup::FolderVerdict::Kept)
      EXPECT_EQ(::GetFileAttributesW(c.typed.c_str()), INVALID_FILE_ATTRIBUTES) << c.typed;
  }
  EXPECT_TRUE(::RemoveDirectoryW((documents + own).c_str()));
}

}  // namespace
