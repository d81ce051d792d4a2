// Tests of the installation pass against Wine's files, with the boxes answered through the seam.
#include "install/InstallPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/Payload.h"
#include "lang/LangUnit.h"
#include "platform/ProgressWindow.h"
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"

namespace {

using install::FileList;
using install::RunInstallPass;
using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::WriteAll;

int answer = IDYES;  // to a yes/no box; any other box is answered IDOK
int sleeps = 0;
std::vector<std::string> captionsWhileWaiting;

bool ProgressVisible() {
  HWND wnd = platform::ProgressWnd.load();
  return wnd != nullptr && win::IsWindowVisible(wnd);
}

std::string TextOf(HWND wnd) {
  char buffer[512] = {};
  win::GetWindowTextA(wnd, buffer, sizeof buffer);
  return buffer;
}

// The wait after each item, without its 128 ms: counted, and the window's state noted.
void WINAPI CountSleep(DWORD) {
  ++sleeps;
  captionsWhileWaiting.push_back(ProgressVisible() ? TextOf(platform::ProgressWnd.load()) : "<hidden>");
}

std::string PayloadBytes(const std::string& name, const std::string& kind) {
  install::PayloadView view;
  if (!install::LoadPayload(name, kind, view)) return "";
  std::string bytes(static_cast<const char*>(view.data), view.size);
  install::ReleasePayload(view);
  return bytes;
}

const char* CurrentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// A fresh installation folder of its own under %TEMP% for each test, with the built-in texts.
class InstallPass : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Created()) << dir_;
    setup::InstallDir = dir_;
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
    FileList.clear();
  }
  const std::vector<testing_support::RecordedBox>& Boxes() const { return boxes_.Boxes(); }
  void ClearBoxes() {
    boxes_.Clear();
    progressWhileBoxes_.clear();
  }
  // An installed archive one version newer than the packaged one; gives the packaged bytes.
  std::string InstallNewerArchive(const std::string& target) {
    std::string packaged = PayloadBytes("syac", "3bs"), newer = packaged;
    if (packaged.size() > 6) newer[6] = static_cast<char>(packaged[6] + 1);
    WriteAll(target, newer);
    return packaged;
  }
  // Installs `item` once so that the next pass finds it in place.
  void Preinstall(const std::string& manifest) {
    FileList = manifest;
    ASSERT_TRUE(RunInstallPass());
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
    FileList = manifest;
    EXPECT_FALSE(RunInstallPass());
    EXPECT_EQ(FileList, manifest);
  }
  EXPECT_FALSE(ProgressVisible());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(sleeps, 0);
}

TEST_F(InstallPass, WritesAnItemIntoAnEmptyFolderDirectly) {
  FileList = "uninstall.exe;";
  EXPECT_TRUE(RunInstallPass());
  EXPECT_EQ(FileList, "");
  EXPECT_EQ(ReadAll(dir_ + "uninstall.exe"), PayloadBytes("uninstall", "exe"));
  EXPECT_FALSE(Exists(dir_ + "~uninstall.exe"));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(sleeps, 1);
  ASSERT_EQ(captionsWhileWaiting.size(), 1u);
  EXPECT_EQ(captionsWhileWaiting[0], "Sylv 2.8.7d.202 files copying...");
  EXPECT_EQ(win::SendMessageA(platform::ProgressBar.load(), PBM_GETPOS, 0, 0), 1);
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

  FileList = manifest;
  EXPECT_TRUE(RunInstallPass());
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
  const std::string packaged = PayloadBytes("syac", "3bs");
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
    FileList = "syac.3bs;";
    EXPECT_TRUE(RunInstallPass());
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
    ASSERT_EQ(captionsWhileWaiting.size(), 1u);
    EXPECT_EQ(captionsWhileWaiting[0], "");  // shown again, with an empty caption
  }
}

BOOL WINAPI RefuseDelete(LPCSTR) {
  ::SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// Declined, but the packaged copy cannot be removed: the item fails and the window stays hidden.
TEST_F(InstallPass, ADeclinedCopyThatCannotBeRemovedIsReported) {
  const std::string target = dir_ + "syac.3bs";
  const std::string packaged = InstallNewerArchive(target);
  const std::string installed = ReadAll(target);
  answer = IDNO;
  FileList = "syac.3bs;";
  {
    win::Hook<decltype(&::DeleteFileA)> refuse{win::DeleteFileA, RefuseDelete};
    EXPECT_TRUE(RunInstallPass());
  }
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].style, 0x42024u);
  EXPECT_EQ(Boxes()[1].text, "Can't install file " + target);
  EXPECT_EQ(ReadAll(target), installed);
  EXPECT_EQ(ReadAll(dir_ + "~syac.3bs"), packaged);
  EXPECT_EQ(captionsWhileWaiting, std::vector<std::string>{"<hidden>"});
}

// With a module selected, the caption and the question come from it, in its box language.
TEST_F(InstallPass, UsesTheSelectedModulesTexts) {
  ASSERT_TRUE(win::CreateDirectoryA((dir_ + "language").c_str(), nullptr));
  ASSERT_TRUE(::CopyFileA(SYLV_SOURCE_DIR "/payload/lang/english.lng", (dir_ + "language\\english.lng").c_str(),
                          FALSE));
  lang::ModuleList = {"english.lng"};
  lang::EnglishModule = 0;
  lang::SelectModule(0);
  const std::string target = dir_ + "syac.3bs";
  InstallNewerArchive(target);
  answer = IDNO;
  FileList = "uninstall.exe;syac.3bs;";
  EXPECT_TRUE(RunInstallPass());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].extended);
  EXPECT_EQ(Boxes()[0].text, target + " file installing is of older version than the same already installed.\r\n"
                                      "Do you really want to replace existing new file with an older file?");
  EXPECT_EQ(Boxes()[0].caption, "Sound Question");
  EXPECT_EQ(Boxes()[0].style, 0x42024u);
  EXPECT_EQ(Boxes()[0].language, 1033);
  EXPECT_EQ(captionsWhileWaiting, (std::vector<std::string>{"Files copying......", ""}));
}

BOOL WINAPI RefuseMove(LPCSTR, LPCSTR, DWORD) {
  ::SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// Held open for reading without sharing delete or write, as a running player holds its files; or a
// replacement that the system refuses after the copy was written.
TEST_F(InstallPass, AnInstalledFileThatCannotBeReplacedStaysWithTheCopyBesideIt) {
  const std::string target = dir_ + "syac.3bs";
  for (bool holdOpen : {true, false}) {
    SCOPED_TRACE(holdOpen ? "held open" : "move refused");
    Preinstall("syac.3bs;");
    win::DeleteFileA((dir_ + "~syac.3bs").c_str());
    const std::string before = ReadAll(target) + "installed";
    WriteAll(target, before);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (holdOpen) {
      held = win::CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    {
      win::Hook<decltype(&::MoveFileExA)> refuse{win::MoveFileExA, holdOpen ? win::MoveFileExA.real : RefuseMove};
      FileList = "syac.3bs;sych.ics;";
      EXPECT_TRUE(RunInstallPass());
    }
    if (holdOpen) win::CloseHandle(held);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Can't install file " + target);
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_EQ(ReadAll(dir_ + "~syac.3bs"), PayloadBytes("syac", "3bs"));
    EXPECT_TRUE(Exists(dir_ + "sych.ics"));  // the pass went on
    EXPECT_EQ(FileList, "");
    EXPECT_EQ(sleeps, 2);
  }
}

TEST_F(InstallPass, AMissingResourceTouchesNothing) {
  const std::string target = dir_ + "nosuch.3bs";
  WriteAll(target, "installed");
  FileList = "nosuch.3bs;";
  EXPECT_TRUE(RunInstallPass());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Can't install file " + target);
  EXPECT_EQ(ReadAll(target), "installed");
  EXPECT_FALSE(Exists(dir_ + "~nosuch.3bs"));
  EXPECT_EQ(sleeps, 1);
}

TEST_F(InstallPass, ATargetThatNeverAppearsIsReportedByItsItemAfterTheWait) {
  FileList = "nosuch.3bs;uninstall.exe;";
  EXPECT_TRUE(RunInstallPass());
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0].text, "Can't install file " + dir_ + "nosuch.3bs");
  EXPECT_EQ(Boxes()[1].text, "Can't install file nosuch.3bs");
  EXPECT_FALSE(Exists(dir_ + "nosuch.3bs"));
  EXPECT_EQ(sleeps, 65 + 1);
  EXPECT_TRUE(Exists(dir_ + "uninstall.exe"));
}

TEST_F(InstallPass, TextAfterTheLastSemicolonStaysInTheList) {
  FileList = "uninstall.exe;volwake.exe";
  EXPECT_TRUE(RunInstallPass());
  EXPECT_EQ(FileList, "volwake.exe");
  EXPECT_TRUE(Exists(dir_ + "uninstall.exe"));
  EXPECT_FALSE(Exists(dir_ + "volwake.exe"));
}

TEST_F(InstallPass, LanguageModulesGoIntoTheLanguageFolder) {
  FileList = "english.lng;codes.lng;";
  EXPECT_TRUE(RunInstallPass());
  EXPECT_EQ(ReadAll(dir_ + "language\\english.lng"), PayloadBytes("english", "lng"));
  EXPECT_TRUE(Exists(dir_ + "language\\!codes.lng"));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(InstallPass, ALanguageFolderThatCannotBeMadeEndsThePass) {
  setup::InstallDir = dir_ + "missing\\";
  FileList = "english.lng;";
  EXPECT_FALSE(RunInstallPass());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Can't create " + dir_ + "missing\\language\\.");
  EXPECT_EQ(FileList, "english.lng;");
  EXPECT_FALSE(ProgressVisible());
}

TEST(InstallPassCaption, FollowsTheBuiltInLanguage) {
  setup::ProgCaptionEng = "Sylv";
  setup::ProgCaptionRus = "Силв";
  setup::ProgVersion = "2.8.7d.202";
  lang::SelectedModule = -1;
  setup::UseRussian = true;
  EXPECT_EQ(install::PassCaption(), "\xD3\xF1\xF2\xE0\xED\xEE\xE2\xEA\xE0 \xF4\xE0\xE9\xEB\xEE\xE2 \xD1\xE8\xEB\xE2 2.8.7d.202");
  setup::UseRussian = false;
  EXPECT_EQ(install::PassCaption(), "Sylv 2.8.7d.202 files copying...");
}

TEST(InstallPassKinds, OnlyTheVersionedKindsInLowerCaseAreCompared) {
  for (const char* kind : {"exe", "pak", "3bs", "lng", "cok"}) EXPECT_TRUE(install::IsVersionedKind(kind)) << kind;
  for (const char* kind : {"dll", "ics", "EXE", "Lng", "", "txt"}) EXPECT_FALSE(install::IsVersionedKind(kind)) << kind;
}

}  // namespace
