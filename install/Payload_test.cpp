// Tests of the payload resources and of writing them into files.
#include "install/Payload.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "install/Manifest.h"
#include "install/PayloadChecksums.h"
#include "install/VersionCheck.h"
#include "runtime/Checksum.h"
#include "runtime/Win32.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShippedFiles.h"

namespace {

using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::ScratchFolder;
using testing_support::WriteAll;
using install::WriteResult;
using testing_support::Wide;

// Where the scratch folders of these tests go under %TEMP%.
const char* const kScratchPrefix = "sylv_payload_";

// Every shipped file has its resource, and the build's table holds the checksum of exactly its bytes.
TEST(LoadPayload, FindsAResourceAndItsChecksumForEveryShippedFile) {
  std::vector<std::string> all = testing_support::kLanguageFiles;
  all.insert(all.end(), testing_support::kMainFiles.begin(), testing_support::kMainFiles.end());
  all.push_back(testing_support::kServiceFile);
  for (const std::string& item : all) {
    install::PayloadItem parts = install::SplitItem(item, L"C:\\Sylv\\");
    install::PayloadView view;
    EXPECT_TRUE(install::LoadPayload(parts.resourceName, parts.kind, view)) << item;
    EXPECT_GT(view.size, 0u) << item;
    EXPECT_FALSE(view.unlisted) << item;
    EXPECT_EQ(view.checksum, checksum::Xxh3Of(view.data, view.size)) << item;
    install::ReleasePayload(view);
  }
}

TEST(ChecksumInTable, FindsTheLineOfTheResourceAndRefusesMalformedOnes) {
  const std::string table = "DLL BASS 0123456789abcdef\n3BS SYAC 00000000000000ff\nCOK SYBF 12345\nLNG X 0123456789abcdeg\n";
  EXPECT_EQ(install::ChecksumInTable(table, "bass", "dll"), 0x0123456789abcdefull);
  EXPECT_EQ(install::ChecksumInTable(table, "Syac", "3BS"), 0xffull);
  for (auto [name, kind] : {std::pair{"sybf", "cok"}, {"x", "lng"}, {"bas", "dll"}, {"bass", "dl"}, {"syac", "cok"}})
    EXPECT_EQ(install::ChecksumInTable(table, name, kind), std::nullopt) << name << "." << kind;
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
    ASSERT_EQ(install::WritePayloadFile(view, Wide(path)), WriteResult::Written);
    EXPECT_EQ(ReadAll(path), std::string(static_cast<const char*>(view.data), view.size)) << name;
    install::ReleasePayload(view);
  }
}

TEST(WritePayloadFile, EmptyViewGivesEmptyFile) {
  ScratchFolder folder{kScratchPrefix};
  std::string path = folder / "empty.ics";
  WriteAll(path, "old content");
  EXPECT_EQ(install::WritePayloadFile(install::PayloadView{}, Wide(path)), WriteResult::Written);
  ASSERT_TRUE(Exists(path));
  EXPECT_EQ(ReadAll(path), "");
}

TEST(WritePayloadFile, FailsForAMissingFolder) {
  ScratchFolder folder{kScratchPrefix};
  install::PayloadView view;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", view));
  EXPECT_EQ(install::WritePayloadFile(view, Wide(folder / "missing\\syac.3bs")), WriteResult::Failed);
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

// The payload is written from the module image itself, piece after piece, with no copy in between.
TEST(WritePayloadFile, WritesStraightFromTheResource) {
  ScratchFolder folder{kScratchPrefix};
  const std::string big(5u << 19, 'b');  // two and a half pieces
  install::PayloadView small;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", small));
  const install::PayloadView views[] = {small, {big.data(), static_cast<DWORD>(big.size()), nullptr,
                                                checksum::Xxh3Of(big.data(), big.size())}};
  for (const install::PayloadView& view : views) {
    writes.clear();
    {
      win::Hook<decltype(&::WriteFile)> hook{win::WriteFile, RecordWrite};
      ASSERT_EQ(install::WritePayloadFile(view, Wide(folder / "item")), WriteResult::Written) << view.size;
    }
    const char* next = static_cast<const char*>(view.data);
    for (const WriteCall& write : writes) {
      EXPECT_EQ(write.buffer, next);
      next += write.size;
    }
    EXPECT_EQ(next, static_cast<const char*>(view.data) + view.size);
    EXPECT_EQ(writes.size(), view.size > (1u << 20) ? 3u : 1u);
  }
  install::ReleasePayload(small);
}

// Bytes that are not those the build recorded, or bytes it recorded nothing for, never stay as a
// file: a file that was there before is gone as after any failed write, and an unlisted item touches
// nothing.
TEST(WritePayloadFile, ADamagedItemLeavesNoFile) {
  ScratchFolder folder{kScratchPrefix};
  const std::string path = folder / "~syac.3bs";
  install::PayloadView view;
  ASSERT_TRUE(install::LoadPayload("syac", "3bs", view));
  for (bool existed : {false, true}) {
    if (existed) WriteAll(path, "an earlier copy");
    install::PayloadView damaged = view;
    damaged.checksum = *view.checksum ^ 1;
    EXPECT_EQ(install::WritePayloadFile(damaged, Wide(path), true), WriteResult::Damaged) << existed;
    EXPECT_FALSE(Exists(path)) << existed;
  }
  install::ReleasePayload(view);
  // The build's table lists every payload item but itself: a resource of the setup file that it holds
  // no checksum for.
  WriteAll(path, "an earlier copy");
  install::PayloadView unlisted;
  ASSERT_TRUE(install::LoadPayload("payload", "checksums", unlisted));
  EXPECT_FALSE(unlisted.checksum.has_value());
  EXPECT_EQ(install::WritePayloadFile(unlisted, Wide(path)), WriteResult::Damaged);
  EXPECT_EQ(ReadAll(path), "an earlier copy");
  install::ReleasePayload(unlisted);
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
      EXPECT_EQ(install::WritePayloadFile(view, Wide(path)), WriteResult::Failed);
    }
    EXPECT_FALSE(Exists(path)) << existed;
    win::Hook<decltype(&::FlushFileBuffers)> hook{win::FlushFileBuffers, FlushFails};
    EXPECT_EQ(install::WritePayloadFile(view, Wide(path)), WriteResult::Written);  // asked for no flush
    EXPECT_EQ(install::WritePayloadFile(view, Wide(path), true), WriteResult::Failed);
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
    ASSERT_EQ(install::WritePayloadFile(view, Wide(path)), WriteResult::Written);
    EXPECT_GT(install::ReadHeaderVersion(Wide(path), offset, width), 0u) << name;
    install::ReleasePayload(view);
  }
}

}  // namespace
