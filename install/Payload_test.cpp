// Tests of the payload resources and of writing them into files.
#include "install/Payload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "install/Manifest.h"
#include "install/VersionCheck.h"
#include "runtime/Win32.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShippedFiles.h"

namespace {

using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::ScratchFolder;
using testing_support::WriteAll;

// Where the scratch folders of these tests go under %TEMP%.
const char* const kScratchPrefix = "sylv_payload_";

TEST(LoadPayload, FindsAResourceForEveryShippedFile) {
  std::vector<std::string> all = testing_support::kLanguageFiles;
  all.insert(all.end(), testing_support::kMainFiles.begin(), testing_support::kMainFiles.end());
  all.push_back(testing_support::kServiceFile);
  for (const std::string& item : all) {
    install::PayloadItem parts = install::SplitItem(item, "C:\\Sylv\\");
    install::PayloadView view;
    EXPECT_TRUE(install::LoadPayload(parts.resourceName, parts.kind, view)) << item;
    EXPECT_GT(view.size, 0u) << item;
    install::ReleasePayload(view);
  }
}

TEST(LoadPayload, MatchesTypeAndNameWithoutRegardToCase) {
  for (auto [name, kind] : {std::pair{"Simplified_Chinese", "lng"}, {"SIMPLIFIED_CHINESE", "LNG"}, {"syac", "3bs"}}) {
    install::PayloadView view;
    ASSERT_TRUE(install::LoadPayload(name, kind, view)) << name << "." << kind;
    EXPECT_NE(view.data, nullptr);
    install::ReleasePayload(view);
    EXPECT_EQ(view.data, nullptr);
  }
}

TEST(LoadPayload, MissingResourceFailsAndTouchesNoFile) {
  ScratchFolder folder{kScratchPrefix};
  std::string installed = folder / "nosuch.dll";
  WriteAll(installed, "installed bytes");
  install::PayloadView view;
  EXPECT_FALSE(install::LoadPayload("nosuch", "dll", view));
  EXPECT_FALSE(install::LoadPayload("syac", "cok", view));
  EXPECT_EQ(view.data, nullptr);
  EXPECT_EQ(view.size, 0u);
  EXPECT_EQ(ReadAll(installed), "installed bytes");
}

TEST(WritePayloadFile, WritesTheResourceByteForByte) {
  ScratchFolder folder{kScratchPrefix};
  for (auto [name, kind] : {std::pair{"SIMPLIFIED_CHINESE", "lng"}, {"SYAC", "3bs"}, {"Sylv", "exe"}}) {
    install::PayloadView view;
    ASSERT_TRUE(install::LoadPayload(name, kind, view));
    std::string path = folder / (std::string(name) + "." + kind);
    WriteAll(path, std::string(view.size + 100, 'x'));  // a longer old file is truncated
    ASSERT_TRUE(install::WritePayloadFile(view, path));
    EXPECT_EQ(ReadAll(path), std::string(static_cast<const char*>(view.data), view.size)) << name;
    install::ReleasePayload(view);
  }
}

TEST(WritePayloadFile, EmptyViewGivesEmptyFile) {
  ScratchFolder folder{kScratchPrefix};
  std::string path = folder / "empty.ics";
  WriteAll(path, "old content");
  EXPECT_TRUE(install::WritePayloadFile(install::PayloadView{}, path));
  ASSERT_TRUE(Exists(path));
  EXPECT_EQ(ReadAll(path), "");
}

TEST(WritePayloadFile, FailsForAMissingFolder) {
  ScratchFolder folder{kScratchPrefix};
  install::PayloadView view;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", view));
  EXPECT_FALSE(install::WritePayloadFile(view, folder / "missing\\syac.3bs"));
  install::ReleasePayload(view);
}

struct WriteCall {
  const void* buffer;
  DWORD size;
};
std::vector<WriteCall> writes;
BOOL WINAPI RecordWrite(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  writes.push_back({buffer, size});
  return ::WriteFile(file, buffer, size, written, overlapped);
}

// The payload is written from the module image itself: one write, no copy in between.
TEST(WritePayloadFile, WritesOnceStraightFromTheResource) {
  ScratchFolder folder{kScratchPrefix};
  install::PayloadView view;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", view));
  writes.clear();
  {
    win::Hook<decltype(&::WriteFile)> hook{win::WriteFile, RecordWrite};
    ASSERT_TRUE(install::WritePayloadFile(view, folder / "syac.3bs"));
  }
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].buffer, view.data);
  EXPECT_EQ(writes[0].size, view.size);
  install::ReleasePayload(view);
}

BOOL WINAPI ShortWrite(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  return ::WriteFile(file, buffer, size / 2, written, overlapped);
}

BOOL WINAPI FlushFails(HANDLE) {
  ::SetLastError(ERROR_IO_DEVICE);
  return FALSE;
}

// A write or a flush that fails leaves no partial file behind, whether the file was new or truncated.
TEST(WritePayloadFile, PartialWriteIsAFailureAndLeavesNoFile) {
  ScratchFolder folder{kScratchPrefix};
  install::PayloadView view;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", view));
  const std::string path = folder / "~syac.3bs";
  for (bool existed : {false, true}) {
    if (existed) WriteAll(path, "an earlier copy");
    {
      win::Hook<decltype(&::WriteFile)> hook{win::WriteFile, ShortWrite};
      EXPECT_FALSE(install::WritePayloadFile(view, path));
    }
    EXPECT_FALSE(Exists(path)) << existed;
    win::Hook<decltype(&::FlushFileBuffers)> hook{win::FlushFileBuffers, FlushFails};
    EXPECT_TRUE(install::WritePayloadFile(view, path));  // asked for no flush
    EXPECT_FALSE(install::WritePayloadFile(view, path, true));
    EXPECT_FALSE(Exists(path)) << existed;
  }
  install::ReleasePayload(view);
}

// The stand-in archives carry versions of their own where the version check reads them.
TEST(PayloadArchives, CarryTheirVersionFields) {
  ScratchFolder folder{kScratchPrefix};
  for (auto [name, kind, offset, width] : {std::tuple{"syac", "3bs", 6L, 1}, {"sywp", "cok", 5L, 2}}) {
    install::PayloadView view;
    ASSERT_TRUE(install::LoadPayload(name, kind, view));
    std::string path = folder / (std::string(name) + "." + kind);
    ASSERT_TRUE(install::WritePayloadFile(view, path));
    EXPECT_GT(install::ReadHeaderVersion(path, offset, width), 0u) << name;
    install::ReleasePayload(view);
  }
}

}  // namespace
