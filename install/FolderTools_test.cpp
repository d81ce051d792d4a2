// Tests of the folder tools: tree deletion, size in KiB, date stamp, trailing backslash.
#include "install/FolderTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace {

// A fresh folder of this test process in the temporary folder, removed afterwards.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    root_ = std::string(temp) + "SylvFolderTools" + std::to_string(::GetCurrentProcessId()) + "\\";
    ::CreateDirectoryA(root_.c_str(), nullptr);
  }
  void TearDown() override { install::DeleteFolderTree(root_); }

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
    EXPECT_EQ(install::FolderSizeKiB(root_), cases[i].expected) << cases[i].name;
    root_ = folder;
  }
}

TEST_F(FolderSize, CountsHiddenAndSystemFilesAndTakesAPathWithoutBackslash) {
  MakeFile("h.bin", 1024);
  MakeFile("s.bin", 1024);
  ::SetFileAttributesA((root_ + "h.bin").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ::SetFileAttributesA((root_ + "s.bin").c_str(), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(install::FolderSizeKiB(install::WithoutTrailingBackslash(root_)), 2);
  ::SetFileAttributesA((root_ + "s.bin").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FolderSize, NoFolderGivesMinusOne) {
  MakeFile("file.bin", 10);
  EXPECT_EQ(install::FolderSizeKiB(""), -1);
  EXPECT_EQ(install::FolderSizeKiB(root_ + "missing\\"), -1);
  EXPECT_EQ(install::FolderSizeKiB(root_ + "file.bin"), -1);
}

// One listed file of 4 GiB + 2 KiB: the high half of its size must count.
HANDLE WINAPI ListHugeFile(LPCSTR, LPWIN32_FIND_DATAA entry) {
  *entry = WIN32_FIND_DATAA{};
  entry->dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
  entry->nFileSizeHigh = 1;
  entry->nFileSizeLow = 2048;
  lstrcpyA(entry->cFileName, "huge.3bs");
  return reinterpret_cast<HANDLE>(0x5151);
}
BOOL WINAPI NoMoreFiles(HANDLE, LPWIN32_FIND_DATAA) { return FALSE; }
BOOL WINAPI CloseFake(HANDLE) { return TRUE; }

TEST_F(FolderSize, AFolderOfFourGiBOrMoreKeepsItsTrueSize) {
  win::Hook<decltype(&::FindFirstFileA)> first{win::FindFirstFileA, ListHugeFile};
  win::Hook<decltype(&::FindNextFileA)> next{win::FindNextFileA, NoMoreFiles};
  win::Hook<decltype(&::FindClose)> close{win::FindClose, CloseFake};
  EXPECT_EQ(install::FolderSizeKiB(root_), 4 * 1024 * 1024 + 2);
}

using DeleteTree = ScratchFolder;

TEST_F(DeleteTree, DeletesTheFolderWithEverythingInItAndRefusesAMissingOne) {
  MakeFile("menu\\a.lnk", 5);
  MakeFile("menu\\sub\\b.lnk", 5);
  EXPECT_TRUE(install::DeleteFolderTree(root_ + "menu\\"));
  EXPECT_EQ(::GetFileAttributesA((root_ + "menu").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(install::DeleteFolderTree(root_ + "menu\\"));
  EXPECT_FALSE(install::DeleteFolderTree(""));
}

SHFILEOPSTRUCTW seenOperation;
std::wstring seenSource;
int WINAPI RecordOperation(LPSHFILEOPSTRUCTW operation) {
  seenOperation = *operation;
  const wchar_t* end = operation->pFrom;
  while (*end) end += lstrlenW(end) + 1;  // the list ends at the empty name
  seenSource.assign(operation->pFrom, end + 1);
  return 0;
}

// Relative paths would delete whatever the current folder holds under that name, roots everything.
TEST_F(DeleteTree, RefusesRelativeAndRootPathsWithoutAskingTheShell) {
  MakeFile("Sylv\\keep.txt", 4);
  char saved[MAX_PATH];
  ::GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(::SetCurrentDirectoryA(root_.c_str()));
  seenSource.clear();
  {
    win::Hook<decltype(&::SHFileOperationW)> hook{win::SHFileOperationW, RecordOperation};
    for (const char* path : {"Sylv\\", "Sylv", ".\\Sylv\\", "\\Sylv\\..\\", "C:Sylv\\", "C:\\", "C:/",
                             "C:\\windows\\..\\", "C:\\windows\\..", "\\\\server\\share\\", ""}) {
      EXPECT_FALSE(install::IsDeletableFolderPath(path)) << path;
      EXPECT_FALSE(install::DeleteFolderTree(path)) << path;
    }
  }
  ::SetCurrentDirectoryA(saved);
  EXPECT_EQ(seenSource, L"");
  EXPECT_TRUE(::GetFileAttributesA((root_ + "Sylv\\keep.txt").c_str()) != INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(install::IsDeletableFolderPath(root_ + "Sylv\\"));
  EXPECT_TRUE(install::IsDeletableFolderPath("\\\\server\\share\\Sylv"));
}

// A menu folder named in Cyrillic or Japanese exists only under its Unicode name on a Western system.
TEST_F(DeleteTree, DeletesAFolderNamedInAnotherAlphabet) {
  for (const wchar_t* name : {L"Силв", L"シルヴ"}) {
    const std::wstring folder = text::WideFromCodePage(root_, CP_ACP) + name + L"\\";
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
    HANDLE file = ::CreateFileW((folder + L"a.lnk").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    EXPECT_TRUE(install::DeleteFolderTree(folder));
    EXPECT_EQ(::GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(install::DeleteFolderTree(folder));
  }
}

TEST_F(DeleteTree, AsksTheShellSilentlyForTheFolderWithoutItsBackslash) {
  win::Hook<decltype(&::SHFileOperationW)> hook{win::SHFileOperationW, RecordOperation};
  EXPECT_TRUE(install::DeleteFolderTree(root_));
  EXPECT_EQ(seenSource, text::WideFromCodePage(install::WithoutTrailingBackslash(root_), CP_ACP) + std::wstring(L"\0\0", 2));
  EXPECT_EQ(seenOperation.wFunc, static_cast<UINT>(FO_DELETE));
  EXPECT_EQ(seenOperation.fFlags, 0x14);
  EXPECT_EQ(seenOperation.hwnd, nullptr);
  EXPECT_EQ(seenOperation.pTo, nullptr);
}

TEST(WithoutTrailingBackslash, RemovesOneFinalBackslashOnly) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"C:\\Program Files\\Sylv\\", "C:\\Program Files\\Sylv"},
      {"C:\\Program Files\\Sylv", "C:\\Program Files\\Sylv"},
      {"C:\\Sylv\\\\", "C:\\Sylv\\"},
      {"\\", ""},
      {"", ""},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(install::WithoutTrailingBackslash(path), expected) << path;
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
