// Tests of the folder tools: size in KiB, the menu folder's shortcuts, date stamp.
#include "install/FolderTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/FileSystem.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "tests/driver/FolderLink.h"
#include "tests/unit/ScratchFolder.h"

namespace {

using testing_support::Wide;

// A fresh folder of this test process in the temporary folder, removed afterwards.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "SylvFolderTools" + std::to_string(::GetCurrentProcessId()) + "\\";
    testing_support::RemoveFolderTree(root_);  // a leftover of an ended test process of the same id
    ::CreateDirectoryA(root_.c_str(), nullptr);
  }
  void TearDown() override { testing_support::RemoveFolderTree(root_); }

  // Writes `size` bytes at root + relative path, creating the folders on the way.
  void MakeFile(const std::string& relative, size_t size) {
    for (size_t slash = relative.find('\\'); slash != std::string::npos; slash = relative.find('\\', slash + 1))
      ::CreateDirectoryA((root_ + relative.substr(0, slash)).c_str(), nullptr);
    std::ofstream(root_ + relative, std::ios::binary) << std::string(size, 'x');
  }

  std::string root_;
};

using FolderSize = ScratchFolder;

TEST_F(FolderSize, CountsEveryFileOfTheTreeInWholeKiB) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, size_t>> files;
    int64_t expected;
  };
  const std::vector<Case> cases{
      {"empty", {}, 0},
      {"1023 bytes", {{"a.bin", 1023}}, 0},
      {"1536 bytes", {{"a.bin", 1536}}, 1},
      {"nested", {{"a.bin", 1024}, {"sub\\b.bin", 1024}, {"sub\\deep\\c.bin", 1024}, {"two\\d.bin", 1536}}, 4},
      {"empty sub-folders only", {{"x\\y\\z.bin", 0}}, 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string folder = root_;
    root_ += std::to_string(i) + "\\";
    ::CreateDirectoryA(root_.c_str(), nullptr);
    for (const auto& [path, size] : cases[i].files) MakeFile(path, size);
    EXPECT_EQ(install::FolderSizeKiB(Wide(root_)), cases[i].expected) << cases[i].name;
    root_ = folder;
  }
}

TEST_F(FolderSize, CountsHiddenAndSystemFilesAndTakesAPathWithoutBackslash) {
  MakeFile("h.bin", 1024);
  MakeFile("s.bin", 1024);
  ::SetFileAttributesA((root_ + "h.bin").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ::SetFileAttributesA((root_ + "s.bin").c_str(), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(install::FolderSizeKiB(fs::WithoutTrailingBackslash(Wide(root_))), 2);
  ::SetFileAttributesA((root_ + "s.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FolderSize, NoFolderGivesMinusOne) {
  MakeFile("file.bin", 10);
  EXPECT_EQ(install::FolderSizeKiB(L""), -1);
  EXPECT_EQ(install::FolderSizeKiB(Wide(root_ + "missing\\")), -1);
  EXPECT_EQ(install::FolderSizeKiB(Wide(root_ + "file.bin")), -1);
}

// One listed file of 4 GiB + 2 KiB: the high half of its size must count.
HANDLE WINAPI ListHugeFile(LPCWSTR, LPWIN32_FIND_DATAW entry) {
  *entry = WIN32_FIND_DATAW{};
  entry->dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  entry->nFileSizeHigh = 1;
  entry->nFileSizeLow = 2048;
  lstrcpyW(entry->cFileName, L"huge.3bs");
  return reinterpret_cast<HANDLE>(0x5151);
}
BOOL WINAPI NoMoreFiles(HANDLE, LPWIN32_FIND_DATAW) { return FALSE; }
BOOL WINAPI CloseFake(HANDLE) { return TRUE; }

TEST_F(FolderSize, AFolderOfFourGiBOrMoreKeepsItsTrueSize) {
  win::Hook<decltype(&::FindFirstFileW)> first{win::FindFirstFileW, ListHugeFile};
  win::Hook<decltype(&::FindNextFileW)> next{win::FindNextFileW, NoMoreFiles};
  win::Hook<decltype(&::FindClose)> close{win::FindClose, CloseFake};
  EXPECT_EQ(install::FolderSizeKiB(Wide(root_)), 4 * 1024 * 1024 + 2);
}

// A scratch folder that may hold links; they go first, so that the clean-up leaves nothing behind.
class Links : public ScratchFolder {
 protected:
  void TearDown() override {
    for (const std::string& link : links_) ::RemoveDirectoryA(link.c_str()) || ::DeleteFileA(link.c_str());
    ScratchFolder::TearDown();
  }
  bool Link(const std::string& link, const std::string& target) {
    links_.push_back(root_ + link);
    return journey::MakeLink(root_ + link, root_ + target);
  }
  // The names in a folder of the scratch folder, in listing order.
  std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    HANDLE find = ::FindFirstFileA((root_ + folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      if (std::string(entry.cFileName) != "." && std::string(entry.cFileName) != "..") names.push_back(entry.cFileName);
    } while (::FindNextFileA(find, &entry));
    ::FindClose(find);
    return names;
  }
  std::vector<std::string> links_;
};

// The user's recordings counted once: the links to them inside the measured tree are passed over.
TEST_F(Links, NoMeasureGoesThroughALink) {
  MakeFile("Recordings\\take1.wav", 4096);
  MakeFile("menu\\Sylv.lnk", 5);
  MakeFile("menu\\sub\\old.lnk", 5);
  ASSERT_TRUE(Link("menu\\sub\\Recordings", "Recordings"));
  ASSERT_TRUE(Link("Linked menu", "Recordings"));

  EXPECT_EQ(install::FolderSizeKiB(Wide(root_ + "menu\\")), 0);
  EXPECT_EQ(install::FolderSizeKiB(Wide(root_)), 4);
}

// Clearing a menu folder takes its shortcuts only; the folder goes when that left it empty.
TEST_F(Links, ClearingAMenuFolderTakesOnlyItsShortcuts) {
  MakeFile("Recordings\\take1.lnk", 7);
  for (const char* file : {"mine\\Sylv.lnk", "mine\\OLD.LNK", "mine\\notes.txt", "mine\\x.lnkx", "mine\\sub\\b.lnk",
                           "only links\\a.lnk", "only links\\b.lnk"})
    MakeFile(file, 5);
  ASSERT_TRUE(Link("mine\\Recordings", "Recordings"));
  ASSERT_TRUE(Link("linked", "Recordings"));

  EXPECT_FALSE(install::ClearShortcutFolder(Wide(root_ + "mine\\")));
  EXPECT_EQ(Names("mine"), (std::vector<std::string>{"notes.txt", "Recordings", "sub", "x.lnkx"}));
  EXPECT_TRUE(testing_support::Exists(root_ + "mine\\sub\\b.lnk"));
  EXPECT_TRUE(install::ClearShortcutFolder(Wide(root_ + "only links\\")));
  EXPECT_FALSE(testing_support::Exists(root_ + "only links"));
  EXPECT_FALSE(install::ClearShortcutFolder(Wide(root_ + "linked\\")));
  EXPECT_TRUE(install::ClearShortcutFolder(Wide(root_ + "missing\\")));
  EXPECT_TRUE(install::ClearShortcutFolder(L""));
  EXPECT_EQ(testing_support::ReadAll(root_ + "Recordings\\take1.lnk"), "xxxxxxx");
}

SYSTEMTIME fakeNow;
void WINAPI FakeLocalTime(LPSYSTEMTIME now) { *now = fakeNow; }

TEST(DateStamp, IsTheLocalDateInEightDigits) {
  struct Case {
    WORD year, month, day;
    const char* expected;
  };
  const std::vector<Case> cases{{2024, 3, 5, "20240305"}, {1999, 12, 31, "19991231"}, {2030, 10, 1, "20301001"}};
  win::Hook<decltype(&::GetLocalTime)> hook{win::GetLocalTime, FakeLocalTime};
  for (const Case& c : cases) {
    fakeNow = SYSTEMTIME{c.year, c.month, 0, c.day, 23, 59, 59, 999};
    EXPECT_EQ(install::DateStamp(), c.expected);
  }
}

}  // namespace
