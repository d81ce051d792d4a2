// Tests of the installation pass against Wine's files, with the boxes answered through the seam.
#include "install/InstallPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/SetupContext.h"
#include "install/Payload.h"
#include "lang/LangUnit.h"
#include "platform/ProgressWindow.h"
#include "runtime/Win32.h"
#include "tests/unit/BegunRun.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"
#include "tests/unit/ShippedFiles.h"
#include "transaction/Transaction.h"

namespace {

using install::RunInstallPass;
using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::WriteAll;

int answer = IDYES;  // to a yes/no box; any other box is answered IDOK
int sleeps = 0;
std::vector<std::string> captionsWhileWaiting;

bool ProgressVisible() {
  HWND wnd = platform::PublishedProgressWindows().window;
  return wnd != nullptr && win::IsWindowVisible(wnd);
}

std::string TextOf(HWND wnd) {
  char buffer[512] = {};
  ::GetWindowTextA(wnd, buffer, sizeof buffer);
  return buffer;
}

// The wait after each item, without its 128 ms: counted, and the window's state noted.
void WINAPI CountSleep(DWORD) {
  ++sleeps;
  captionsWhileWaiting.push_back(ProgressVisible() ? TextOf(platform::PublishedProgressWindows().window) : "<hidden>");
}

const char* CurrentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A fresh installation folder of its own under %TEMP% for each test, with the built-in texts.
class InstallPass : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Created()) << dir_;
    setup::InstallDir = testing_support::Wide(dir_);
    setup::UseRussian = false;
    setup::ProgCaptionEng = "Sylv";
    setup::ProgCaptionRus = "Силв";
    setup::ProgVersion = "2.8.7d.202";
    lang::SelectedModule = -1;
    boxes_.SetAnswer([this](const testing_support::RecordedBox& box) {
      progressWhileBoxes_.push_back(ProgressVisible());
      return (box.style & MB_YESNO) ? answer : IDOK;
    });
    captionsWhileWaiting.clear();
    sleeps = 0;
    answer = IDYES;
  }
  void TearDown() override {
    lang::ResetLanguageState();  // closes the module file, so that the folder can go
    setup::UseRussian = false;
    manifest_.clear();
  }
  const std::vector<testing_support::RecordedBox>& Boxes() const { return boxes_.Boxes(); }
  void ClearBoxes() {
    boxes_.Clear();
    progressWhileBoxes_.clear();
  }
  // An installed archive one version newer than the packaged one; gives the packaged bytes.
  std::string InstallNewerArchive(const std::string& target) {
    std::string packaged = testing_support::PayloadBytes("syac", "3bs"), newer = packaged;
    if (packaged.size() > 6) newer[6] = static_cast<char>(packaged[6] + 1);
    WriteAll(target, newer);
    return packaged;
  }
  std::string manifest_;  // what each test hands to the pass, which takes its items from the front
  install::Run run_;      // none unless the test begins one
  // Installs `item` once so that the next pass finds it in place.
  void Preinstall(const std::string& manifest) {
    manifest_ = manifest;
    ASSERT_TRUE(RunInstallPass(run_, manifest_));
    ClearBoxes();
    captionsWhileWaiting.clear();
    sleeps = 0;
  }

  testing_support::ScratchFolder folder_{"sylv_pass_" + std::string(CurrentTestName()) + "_"};
  std::string dir_ = folder_.Path();
  testing_support::BoxRecorder boxes_;
  std::vector<bool> progressWhileBoxes_;  // whether the progress window showed while each box was open
  win::Hook<decltype(&::Sleep)> sleep_{win::Sleep, CountSleep};
};

TEST_F(InstallPass, AManifestWithoutItemsShowsNothing) {
  for (const char* manifest : {"", "uninstall.exe"}) {
    manifest_ = manifest;
    EXPECT_FALSE(RunInstallPass(run_, manifest_));
    EXPECT_EQ(manifest_, manifest);
  }
  EXPECT_FALSE(ProgressVisible());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(sleeps, 0);
}

TEST_F(InstallPass, WritesAnItemIntoAnEmptyFolderDirectly) {
  manifest_ = "uninstall.exe;";
  EXPECT_TRUE(RunInstallPass(run_, manifest_));
  EXPECT_EQ(manifest_, "");
  EXPECT_EQ(ReadAll(dir_ + "uninstall.exe"), testing_support::PayloadBytes("uninstall", "exe"));
  EXPECT_FALSE(Exists(dir_ + "~uninstall.exe"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(sleeps, 1);
  ASSERT_EQ(captionsWhileWaiting.size(), 1u);
  EXPECT_EQ(captionsWhileWaiting[0], "Sylv 2.8.7d.202 files copying...");
  EXPECT_EQ(win::SendMessageA(platform::PublishedProgressWindows().bar, PBM_GETPOS, 0, 0), 1);
  EXPECT_FALSE(ProgressVisible());
}

TEST_F(InstallPass, RerunOverTheSameVersionReplacesEveryItemWithoutAQuestion) {
  const std::string manifest = "uninstall.exe;Sylv.exe;syac.3bs;sybf.cok;sych.ics;bass.dll;english.lng;codes.lng;";
  Preinstall(manifest);
  const std::vector<std::string> installed = {"uninstall.exe", "Sylv.exe", "syac.3bs", "sybf.cok",
                                              "sych.ics",      "bass.dll", "language\\english.lng",
                                              "language\\!codes.lng"};
  // A mark at the end changes no version field; the rerun must write every file afresh.
  for (const auto& name : installed) WriteAll(dir_ + name, ReadAll(dir_ + name) + "\r\nmark");

  manifest_ = manifest;
  EXPECT_TRUE(RunInstallPass(run_, manifest_));
  EXPECT_TRUE(Boxes().empty()) << Boxes().front().text;
  for (const auto& name : installed) {
    std::string content = ReadAll(dir_ + name);
    EXPECT_EQ(content.find("\r\nmark"), std::string::npos) << name;
    size_t slash = name.rfind('\\');
    std::string temp = slash == std::string::npos ? "~" + name : name.substr(0, slash + 1) + "~" + name.substr(slash + 1);
    EXPECT_FALSE(Exists(dir_ + temp)) << temp;
  }
}

// An installed archive newer than the packaged one, in the built-in languages, answered both ways.
TEST_F(InstallPass, AsksBeforeAnOlderArchiveReplacesTheInstalledOne) {
  const std::string packaged = testing_support::PayloadBytes("syac", "3bs");
  ASSERT_GT(packaged.size(), 7u);
  const int version = static_cast<unsigned char>(packaged[6]);
  std::string newer = packaged;
  newer[6] = static_cast<char>(version + 1);
  const std::string target = dir_ + "syac.3bs";
  const std::string v = std::to_string(version), n = std::to_string(version + 1);
  struct Case {
    bool russian;
    int answer;
    bool extended;
    std::string text, caption;
    WORD language;
    bool replaced;
  } cases[] = {
      {false, IDNO, false,
       target + " file installing is of older version\r\nthan the same already installed.\r\n\r\n"
                "Do you really want to replace existing\r\nnew file version " + n + " with an older file version " + v + "?",
       "Sound question", 0, false},
      {false, IDYES, false, "", "Sound question", 0, true},
      {true, IDCANCEL, true,
       "\xD3\xF1\xF2\xE0\xED\xE0\xE2\xEB\xE8\xE2\xE0\xE5\xEC\xFB\xE9 \xF4\xE0\xE9\xEB " + target + "\r\n" +
           "более старой версии, чем уже установленный.\r\n\r\n" +
           "Действительно ли Вы хотите заменить уже имеющийся\r\nфайл версии " + n + " на более старый версии " + v + "?",
       "\xD0\xE5\xE7\xEE\xED\xED\xFB\xE9 \xE2\xEE\xEF\xF0\xEE\xF1", 0x19, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption + (c.replaced ? " yes" : " no"));
    WriteAll(target, newer);
    ClearBoxes();
    captionsWhileWaiting.clear();
    setup::UseRussian = c.russian;
    answer = c.answer;
    manifest_ = "syac.3bs;";
    EXPECT_TRUE(RunInstallPass(run_, manifest_));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].extended, c.extended);
    if (!c.text.empty()) {
      EXPECT_EQ(Boxes()[0].text, c.text);
    }
    EXPECT_EQ(Boxes()[0].caption, c.caption);
    EXPECT_EQ(Boxes()[0].style, 0x42024u);
    EXPECT_EQ(Boxes()[0].language, c.language);
    EXPECT_FALSE(progressWhileBoxes_[0]);
    EXPECT_EQ(ReadAll(target), c.replaced ? packaged : newer);
    EXPECT_FALSE(Exists(dir_ + "~syac.3bs"));
    EXPECT_EQ(install::FailedItemCount(), 0);  // a No is the user's choice, not a failure
    ASSERT_EQ(captionsWhileWaiting.size(), 1u);
    EXPECT_EQ(captionsWhileWaiting[0], "");  // shown again, with an empty caption
  }
}

BOOL WINAPI RefuseDelete(LPCWSTR) {
  ::SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// Declined, but the packaged copy cannot be removed: the item fails and the window stays hidden.
TEST_F(InstallPass, ADeclinedCopyThatCannotBeRemovedIsReported) {
  const std::string target = dir_ + "syac.3bs";
  const std::string packaged = InstallNewerArchive(target);
  const std::string installed = ReadAll(target);
  answer = IDNO;
  manifest_ = "syac.3bs;";
  {
    win::Hook<decltype(&::DeleteFileW)> refuse{win::DeleteFileW, RefuseDelete};
    EXPECT_TRUE(RunInstallPass(run_, manifest_));
  }
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].style, 0x42024u);
  EXPECT_EQ(Boxes()[1].text, "Can't install file " + target);
  EXPECT_EQ(ReadAll(target), installed);
  EXPECT_EQ(ReadAll(dir_ + "~syac.3bs"), packaged);
  EXPECT_EQ(install::FailedItemCount(), 1);
  EXPECT_EQ(captionsWhileWaiting, std::vector<std::string>{"<hidden>"});
}

// With a module selected, the caption and the question come from it, in its box language.
TEST_F(InstallPass, UsesTheSelectedModulesTexts) {
  ASSERT_TRUE(::CreateDirectoryA((dir_ + "language").c_str(), nullptr));
  ASSERT_TRUE(::CopyFileA(SYLV_SOURCE_DIR "/payload/lang/english.lng", (dir_ + "language\\english.lng").c_str(),
                          FALSE));
  lang::ModuleList = {"english.lng"};
  lang::EnglishModule = 0;
  lang::SelectModule(0);
  const std::string target = dir_ + "syac.3bs";
  InstallNewerArchive(target);
  answer = IDNO;
  manifest_ = "uninstall.exe;syac.3bs;";
  EXPECT_TRUE(RunInstallPass(run_, manifest_));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, target + " file installing is of older version than the same already installed.\r\n"
                                      "Do you really want to replace existing new file with an older file?");
  EXPECT_EQ(Boxes()[0].caption, "Sound Question");
  EXPECT_EQ(Boxes()[0].style, 0x42024u);
  EXPECT_EQ(Boxes()[0].language, 1033);
  EXPECT_EQ(captionsWhileWaiting, (std::vector<std::string>{"Files copying......", ""}));
}

// --- Faults of a replacement, injected where Wine does not make them -------------------------------

std::string faultTarget;  // the file the injected faults concern
int faultsLeft = 0;       // writes, creations and flushes fail this many times, then work again

bool IsFaultTarget(LPCWSTR path) { return ::lstrcmpiW(path, testing_support::Wide(faultTarget).c_str()) == 0; }

BOOL Refuse(DWORD error) {
  ::SetLastError(error);
  return FALSE;
}

bool TakeFault() { return faultsLeft > 0 && faultsLeft-- > 0; }

// Windows refuses to replace a read-only file; Wine running as root replaces it, so the refusal is
// made here from the file's real attribute.
BOOL WINAPI MoveRefusingReadOnly(LPCWSTR from, LPCWSTR to, DWORD flags) {
  DWORD attributes = ::GetFileAttributesW(to);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return Refuse(ERROR_ACCESS_DENIED);
  return ::MoveFileExW(from, to, flags);
}
// A file that may not be deleted cannot be replaced either.
BOOL WINAPI DeleteRefusedForTarget(LPCWSTR path) {
  return IsFaultTarget(path) ? Refuse(ERROR_ACCESS_DENIED) : ::DeleteFileW(path);
}
BOOL WINAPI MoveRefusedOntoTarget(LPCWSTR from, LPCWSTR to, DWORD flags) {
  return IsFaultTarget(to) ? Refuse(ERROR_ACCESS_DENIED) : ::MoveFileExW(from, to, flags);
}
BOOL WINAPI RenameFails(LPCWSTR from, LPCWSTR to, DWORD flags) {
  return IsFaultTarget(to) ? Refuse(ERROR_NOT_SAME_DEVICE) : ::MoveFileExW(from, to, flags);
}
// Half the bytes reach the file, then the disk is full.
BOOL WINAPI WriteHalfThenDiskFull(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (!TakeFault()) return ::WriteFile(file, buffer, size, written, overlapped);
  ::WriteFile(file, buffer, size / 2, written, overlapped);
  return Refuse(ERROR_DISK_FULL);
}
BOOL WINAPI FlushDeviceError(HANDLE file) { return TakeFault() ? Refuse(ERROR_IO_DEVICE) : ::FlushFileBuffers(file); }
HANDLE WINAPI CreateForWritingRefused(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                      DWORD disposition, DWORD flags, HANDLE templateFile) {
  if ((access & GENERIC_WRITE) && TakeFault()) return Refuse(ERROR_DISK_FULL), INVALID_HANDLE_VALUE;
  return ::CreateFileW(path, access, share, security, disposition, flags, templateFile);
}

struct Fault {
  const char* name;
  decltype(&::MoveFileExW) move = nullptr;
  decltype(&::DeleteFileW) remove = nullptr;
  decltype(&::WriteFile) write = nullptr;
  decltype(&::FlushFileBuffers) flush = nullptr;
  bool readOnly = false;
  bool heldOpen = false;  // by another handle that shares reading only, as a running player holds its files
};

// For a versioned and an unversioned kind, every way a replacement can fail: the installed file keeps
// every byte, no "~" copy stays, the item is reported once and the pass goes on.
TEST_F(InstallPass, AFailedReplacementLeavesTheInstalledFileAsItWas) {
  const Fault faults[] = {
      {"held open", nullptr, nullptr, nullptr, nullptr, false, true},
      {"read-only", MoveRefusingReadOnly, nullptr, nullptr, nullptr, true},
      {"undeletable", MoveRefusedOntoTarget, DeleteRefusedForTarget},
      {"rename fails", RenameFails},
      {"write fails halfway", nullptr, nullptr, WriteHalfThenDiskFull},
      {"flush fails", nullptr, nullptr, nullptr, FlushDeviceError},
  };
  for (const char* item : {"syac.3bs", "bass.dll"}) {
    const std::string target = dir_ + item, copy = dir_ + "~" + item;
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(item) + ", " + fault.name);
      ::DeleteFileA((dir_ + "sych.ics").c_str());
      Preinstall(std::string(item) + ";");
      const std::string before = ReadAll(target) + "installed";  // the version fields stay as packaged
      WriteAll(target, before);
      if (fault.readOnly) ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY);
      HANDLE held = fault.heldOpen ? ::CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                   OPEN_EXISTING, 0, nullptr)
                                   : INVALID_HANDLE_VALUE;
      faultTarget = target;
      faultsLeft = 1;
      {
        win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, fault.move ? fault.move : win::MoveFileExW.real};
        win::Hook<decltype(&::DeleteFileW)> remove{win::DeleteFileW, fault.remove ? fault.remove : win::DeleteFileW.real};
        win::Hook<decltype(&::WriteFile)> write{win::WriteFile, fault.write ? fault.write : win::WriteFile.real};
        win::Hook<decltype(&::FlushFileBuffers)> flush{win::FlushFileBuffers,
                                                        fault.flush ? fault.flush : win::FlushFileBuffers.real};
        manifest_ = std::string(item) + ";sych.ics;";
        EXPECT_TRUE(RunInstallPass(run_, manifest_));
      }
      if (held != INVALID_HANDLE_VALUE) win::CloseHandle(held);
      ::SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
      EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Can't install file " + target});
      EXPECT_EQ(ReadAll(target), before);
      EXPECT_FALSE(Exists(copy));
      EXPECT_TRUE(Exists(dir_ + "sych.ics"));  // the pass went on
      EXPECT_EQ(install::FailedItemCount(), 1);
      EXPECT_EQ(manifest_, "");
      EXPECT_EQ(sleeps, 2);
    }
  }
}

std::vector<std::string> fileEvents;  // what the pass did to files, with paths relative to the folder
std::string eventFolder;

std::string Relative(LPCWSTR path) {
  const std::wstring wide = path;
  std::string text(wide.begin(), wide.end());  // the test's folders are ASCII
  return text.rfind(eventFolder, 0) == 0 ? text.substr(eventFolder.size()) : text;
}
HANDLE WINAPI RecordCreate(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD disposition,
                           DWORD flags, HANDLE templateFile) {
  if (access & GENERIC_WRITE) fileEvents.push_back("write " + Relative(path));
  return ::CreateFileW(path, access, share, security, disposition, flags, templateFile);
}
BOOL WINAPI RecordFlush(HANDLE file) {
  fileEvents.push_back("flush");
  return ::FlushFileBuffers(file);
}
BOOL WINAPI RecordMove(LPCWSTR from, LPCWSTR to, DWORD flags) {
  fileEvents.push_back("move " + Relative(from) + " -> " + Relative(to) + " " + std::to_string(flags));
  return ::MoveFileExW(from, to, flags);
}

// Whatever its kind, an installed file is never opened for writing: a flushed copy beside it takes
// its place in one step written through to the disk. A new target is written straight.
TEST_F(InstallPass, AnInstalledFileIsReplacedByAFlushedCopyInOneStep) {
  const std::string replaced = std::to_string(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  const std::vector<std::string> items = {"bass.dll", "sych.ics", "BASSMIX.DLL", "syac.3bs",
                                          "Sylv.exe", "english.lng", "codes.lng"};
  std::string manifest;
  for (const std::string& item : items) manifest += item + ";";
  eventFolder = dir_;
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "installed" : "new");
    fileEvents.clear();
    {
      win::Hook<decltype(&::CreateFileW)> create{win::CreateFileW, RecordCreate};
      win::Hook<decltype(&::FlushFileBuffers)> flush{win::FlushFileBuffers, RecordFlush};
      win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, RecordMove};
      manifest_ = manifest;
      EXPECT_TRUE(RunInstallPass(run_, manifest_));
    }
    std::vector<std::string> expected;
    for (std::string item : items) {
      if (item.find(".lng") != std::string::npos) item = "language\\" + std::string(item == "codes.lng" ? "!" : "") + item;
      size_t slash = item.rfind('\\') + 1;  // 0 without a folder
      std::string copy = item.substr(0, slash) + "~" + item.substr(slash);
      if (!installed) expected.push_back("write " + item);
      else expected.insert(expected.end(), {"write " + copy, "flush", "move " + copy + " -> " + item + " " + replaced});
    }
    EXPECT_EQ(fileEvents, expected);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(install::FailedItemCount(), 0);
  }
  EXPECT_EQ(ReadAll(dir_ + "BASSMIX.DLL"), testing_support::PayloadBytes("bassmix", "dll"));
}

// A new target whose write failed is reported once, at once: nothing half-written stays, and the
// pass neither waits for it nor reports it a second time.
TEST_F(InstallPass, ANewTargetThatFailedIsReportedOnceWithoutWaiting) {
  struct Case {
    const char* name;
    const char* item;
    decltype(&::CreateFileW) create = nullptr;
    decltype(&::WriteFile) write = nullptr;
  } cases[] = {
      {"no resource", "nosuch.3bs"},
      {"not created", "syac.3bs", CreateForWritingRefused},
      {"write fails halfway", "syac.3bs", nullptr, WriteHalfThenDiskFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::DeleteFileA((dir_ + "uninstall.exe").c_str());
    ClearBoxes();
    sleeps = 0;
    faultsLeft = 1;
    {
      win::Hook<decltype(&::CreateFileW)> create{win::CreateFileW, c.create ? c.create : win::CreateFileW.real};
      win::Hook<decltype(&::WriteFile)> write{win::WriteFile, c.write ? c.write : win::WriteFile.real};
      manifest_ = std::string(c.item) + ";uninstall.exe;";
      EXPECT_TRUE(RunInstallPass(run_, manifest_));
    }
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Can't install file " + dir_ + c.item});
    EXPECT_FALSE(Exists(dir_ + c.item));
    EXPECT_EQ(sleeps, 1);  // the wait of uninstall.exe alone
    EXPECT_TRUE(Exists(dir_ + "uninstall.exe"));
    EXPECT_EQ(install::FailedItemCount(), 1);
  }
}

BOOL WINAPI MoveThenLoseTheTarget(LPCWSTR from, LPCWSTR to, DWORD flags) {
  BOOL moved = ::MoveFileExW(from, to, flags);
  ::DeleteFileW(to);
  return moved;
}

// An item that was written, but whose target is gone before the pass looks, is reported by its name
// once the wait is over.
TEST_F(InstallPass, ATargetThatVanishesIsReportedByItsItemAfterTheWait) {
  Preinstall("syac.3bs;");
  {
    win::Hook<decltype(&::MoveFileExW)> move{win::MoveFileExW, MoveThenLoseTheTarget};
    manifest_ = "syac.3bs;uninstall.exe;";
    EXPECT_TRUE(RunInstallPass(run_, manifest_));
  }
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Can't install file syac.3bs"});
  EXPECT_EQ(sleeps, 65 + 1);
  EXPECT_TRUE(Exists(dir_ + "uninstall.exe"));
  EXPECT_EQ(install::FailedItemCount(), 1);
}

// The resource bytes of "bassflac.dll" as another copy of the setup file would hand them over: one
// byte changed.
const void* damagedData = nullptr;
std::string damagedCopy;
LPVOID WINAPI LockDamaged(HGLOBAL handle) {
  LPVOID data = ::LockResource(handle);
  return data == damagedData ? damagedCopy.data() : data;
}

// A damaged item ends the pass at once, without a report of its own or a wait; nothing of it is
// written and an installed copy keeps its bytes.
TEST_F(InstallPass, ADamagedItemEndsThePassWithoutAReport) {
  HRSRC found = ::FindResourceA(nullptr, "BASSFLAC", "DLL");
  damagedData = ::LockResource(::LoadResource(nullptr, found));
  damagedCopy.assign(static_cast<const char*>(damagedData), ::SizeofResource(nullptr, found));
  damagedCopy[damagedCopy.size() / 2] ^= 0x01;
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "over an installed copy" : "into an empty folder");
    if (installed) WriteAll(dir_ + "bassflac.dll", "installed");
    sleeps = 0;
    win::Hook<decltype(&::LockResource)> lock{win::LockResource, LockDamaged};
    manifest_ = "bass.dll;bassflac.dll;bassmix.dll;";
    EXPECT_TRUE(RunInstallPass(run_, manifest_));
    EXPECT_TRUE(install::PassFoundDamage());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(manifest_, "bassmix.dll;");
    EXPECT_EQ(sleeps, 1);  // the wait of bass.dll alone
    EXPECT_EQ(ReadAll(dir_ + "bassflac.dll"), installed ? "installed" : "");
    EXPECT_FALSE(Exists(dir_ + "~bassflac.dll"));
  }
  manifest_ = "bassflac.dll;";
  EXPECT_TRUE(RunInstallPass(run_, manifest_));
  EXPECT_FALSE(install::PassFoundDamage());
}

int refusedCreates = 0;
HANDLE WINAPI RefuseBass(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security, DWORD how,
                         DWORD flags, HANDLE templateFile) {
  if (std::wstring(path).find(L"bass") != std::wstring::npos) return ++refusedCreates, ::SetLastError(ERROR_DISK_FULL), INVALID_HANDLE_VALUE;
  return ::CreateFileW(path, access, share, security, how, flags, templateFile);
}

// An all-or-nothing pass ends at its first failed item; a pass that reports each item goes on.
TEST_F(InstallPass, AnAllOrNothingPassEndsAtTheFirstFailedItem) {
  for (install::PassMode mode : {install::PassMode::AllOrNothing, install::PassMode::ReportEachItem}) {
    const bool allOrNothing = mode == install::PassMode::AllOrNothing;
    SCOPED_TRACE(allOrNothing ? "all or nothing" : "each item");
    ClearBoxes();
    refusedCreates = 0;
    win::Hook<decltype(&::CreateFileW)> create{win::CreateFileW, RefuseBass};
    manifest_ = "bass.dll;bassmix.dll;syac.3bs;";
    EXPECT_TRUE(RunInstallPass(run_, manifest_, mode));
    EXPECT_EQ(install::FailedItemCount(), allOrNothing ? 1 : 2);
    EXPECT_EQ(refusedCreates, allOrNothing ? 1 : 2);
    EXPECT_EQ(manifest_, allOrNothing ? "bassmix.dll;syac.3bs;" : "");
    EXPECT_EQ(Exists(dir_ + "syac.3bs"), !allOrNothing);
    ::DeleteFileA((dir_ + "syac.3bs").c_str());
  }
}

// Inside the run's transaction the pass records each item first and keeps what it replaces: a
// roll-back leaves the folder exactly as it was, a commit leaves the new files and nothing else.
TEST_F(InstallPass, InsideARunEveryItemIsUndoneOrKeptWhole) {
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "commit" : "roll-back");
    WriteAll(dir_ + "bass.dll", "installed bass");
    WriteAll(dir_ + "syac.3bs", "installed archive");
    run_ = testing_support::BeginRunIn(testing_support::Wide(dir_));
    ASSERT_TRUE(run_.Active());
    manifest_ = "bass.dll;syac.3bs;english.lng;uninstall.exe;";
    EXPECT_TRUE(RunInstallPass(run_, manifest_, install::PassMode::AllOrNothing));
    EXPECT_EQ(install::FailedItemCount(), 0);
    EXPECT_TRUE(Exists(dir_ + "~bass.dll.kept"));
    EXPECT_EQ(ReadAll(dir_ + "bass.dll"), testing_support::PayloadBytes("bass", "dll"));
    EXPECT_TRUE(run_.FoundInstallation());
    EXPECT_TRUE(commit ? run_.Commit() : run_.RollBack());
    std::vector<std::string> left;
    WIN32_FIND_DATAA entry;
    HANDLE find = ::FindFirstFileA((dir_ + "*").c_str(), &entry);
    do left.push_back(entry.cFileName); while (::FindNextFileA(find, &entry));
    ::FindClose(find);
    if (commit) {
      EXPECT_EQ(left, (std::vector<std::string>{".", "..", "bass.dll", "language", "syac.3bs", "uninstall.exe"}));
      EXPECT_EQ(ReadAll(dir_ + "syac.3bs"), testing_support::PayloadBytes("syac", "3bs"));
      EXPECT_EQ(ReadAll(dir_ + "language\\english.lng"), testing_support::PayloadBytes("english", "lng"));
    } else {
      EXPECT_EQ(left, (std::vector<std::string>{".", "..", "bass.dll", "syac.3bs"}));
      EXPECT_EQ(ReadAll(dir_ + "bass.dll"), "installed bass");
      EXPECT_EQ(ReadAll(dir_ + "syac.3bs"), "installed archive");
    }
  }
}

TEST_F(InstallPass, TextAfterTheLastSemicolonStaysInTheList) {
  manifest_ = "uninstall.exe;volwake.exe";
  EXPECT_TRUE(RunInstallPass(run_, manifest_));
  EXPECT_EQ(manifest_, "volwake.exe");
  EXPECT_TRUE(Exists(dir_ + "uninstall.exe"));
  EXPECT_FALSE(Exists(dir_ + "volwake.exe"));
}

TEST_F(InstallPass, LanguageModulesGoIntoTheLanguageFolder) {
  manifest_ = "english.lng;codes.lng;";
  EXPECT_TRUE(RunInstallPass(run_, manifest_));
  EXPECT_EQ(ReadAll(dir_ + "language\\english.lng"), testing_support::PayloadBytes("english", "lng"));
  EXPECT_TRUE(Exists(dir_ + "language\\!codes.lng"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InstallPass, ALanguageFolderThatCannotBeMadeEndsThePass) {
  setup::InstallDir = testing_support::Wide(dir_ + "missing\\");
  manifest_ = "english.lng;";
  EXPECT_FALSE(RunInstallPass(run_, manifest_));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Can't create " + dir_ + "missing\\language\\.");
  EXPECT_EQ(manifest_, "english.lng;");
  EXPECT_FALSE(ProgressVisible());
}

TEST(InstallPassCaption, FollowsTheBuiltInLanguage) {
  setup::ProgCaptionEng = "Sylv";
  setup::ProgCaptionRus = "Силв";
  setup::ProgVersion = "2.8.7d.202";
  lang::SelectedModule = -1;
  setup::UseRussian = true;
  EXPECT_EQ(install::PassCaption(), L"Установка файлов Силв 2.8.7d.202");
  setup::UseRussian = false;
  EXPECT_EQ(install::PassCaption(), L"Sylv 2.8.7d.202 files copying...");
}

TEST(InstallPassKinds, OnlyTheVersionedKindsInLowerCaseAreCompared) {
  for (const char* kind : {"exe", "pak", "3bs", "lng", "cok"}) EXPECT_TRUE(install::IsVersionedKind(kind)) << kind;
  for (const char* kind : {"dll", "ics", "EXE", "Lng", "", "txt"}) EXPECT_FALSE(install::IsVersionedKind(kind)) << kind;
}

}  // namespace
