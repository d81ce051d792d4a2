// Tests of the settlement at the start of a run: what the user is told when a journal left by a run cut
// short cannot be read or its run cannot be undone, and that the journal then stays for the next try.
#include "install/InterruptedRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/SetupContext.h"
#include "install/SystemLocations.h"
#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"
#include "transaction/Journal.h"

namespace {

using testing_support::Exists;
using testing_support::ReadAll;
using testing_support::WriteAll;

std::wstring Wide(const std::string& s) {
  std::wstring wide(s.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

std::wstring heldTarget;  // no move may put anything in its place, as while another program uses it
BOOL WINAPI RefuseMoveOntoHeld(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (to && ::lstrcmpiW(to, heldTarget.c_str()) == 0) return ::SetLastError(ERROR_SHARING_VIOLATION), FALSE;
  return ::MoveFileExW(from, to, flags);
}

TEST(SettleInterruptedRun, AJournalThatCannotBeSettledIsToldAndStaysForTheNextTry) {
  enum Journal { None, Settleable, Unreadable, CannotBeUndone };
  struct Case {
    Journal journal;
    bool tell;
    bool goesOn, settled;
    const char* box;  // the text before the journal's path, or nullptr for no box
    const char* after;
  } cases[] = {
      {None, true, true, false, nullptr, nullptr},
      {Settleable, true, true, true, nullptr, nullptr},
      {Unreadable, true, false, false, "The journal of an interrupted installation cannot be read: ",
       "\r\nIt is left as it is. Please remove it and run the setup again."},
      {CannotBeUndone, true, false, false, "An interrupted installation could not be undone completely: ",
       "\r\nPlease close the programs that use its files and run the setup again."},
      // The silent uninstaller, started by the setup after a move, asks nothing of anyone.
      {CannotBeUndone, false, false, false, nullptr, nullptr},
  };
  setup::UseRussian = false;
  setup::ProgCaptionEng = "Sylv";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.journal) + (c.tell ? " told" : " silent"));
    testing_support::ScratchFolder folder{"sylv_interrupted_"};
    const std::string journal = folder / "~setup.journal";
    WriteAll(folder / "bass.dll", "new bass");
    WriteAll(folder / "~bass.dll.kept", "old bass");
    const install::JournalStep replaced{
        install::StepKind::Replace,
        {Wide(folder / "bass.dll"), Wide(folder / "~bass.dll"), Wide(folder / "~bass.dll.kept")},
        {}};
    const install::JournalStep added{install::StepKind::NewFile, {Wide(folder / "sylv.3bs")}, {}};
    if (c.journal != None) {
      std::string text = install::JournalHeader() + install::EncodeStep(replaced) + install::EncodeStep(added);
      // A header that is not as it was written: nothing of the journal can be read.
      if (c.journal == Unreadable) text[install::JournalHeader().size() / 2] ^= 1;
      WriteAll(journal, text);
    }
    const std::string written = ReadAll(journal);
    testing_support::BoxRecorder boxes;
    heldTarget = c.journal == CannotBeUndone ? Wide(folder / "bass.dll") : L"";
    bool settled = !c.settled;
    {
      win::Hook<decltype(&::MoveFileExW)> held{win::MoveFileExW, RefuseMoveOntoHeld};
      EXPECT_EQ(setup::SettleInterruptedRun(testing_support::Wide(folder.Path()), setup::SystemLocations{}, c.tell,
                                            &settled),
                c.goesOn);
    }
    EXPECT_EQ(settled, c.settled);
    std::vector<std::string> expected;
    if (c.box) expected.push_back(c.box + journal + c.after);
    EXPECT_EQ(boxes.Texts(), expected);
    if (c.journal == Unreadable || c.journal == CannotBeUndone) {
      EXPECT_EQ(ReadAll(journal), written) << "the journal does not stay as it was";
      EXPECT_EQ(ReadAll(folder / "~bass.dll.kept"), "old bass") << "the kept copy does not stay";
    } else {
      EXPECT_FALSE(Exists(journal));
    }
    if (c.journal == Settleable) EXPECT_EQ(ReadAll(folder / "bass.dll"), "old bass");
  }
}

// The desktop shortcut is the product's under the name that any of its modules gives the product, which
// the shortcut bears (the Ukrainian module's "Сілв" as well): a journal naming it is settled, one naming
// another shortcut of the desktop is told as not the product's and stays.
TEST(SettleInterruptedRun, TheDesktopShortcutIsTheProductsUnderAnyModulesName) {
  setup::UseRussian = false;
  setup::ProgName = setup::ProgCaptionEng = "Sylv";
  setup::ProgCaptionRus = "Силв";
  testing_support::ScratchFolder folder{"sylv_interrupted_"};
  testing_support::ScratchFolder desktop{"sylv_desktop_"};
  setup::SystemLocations locations;
  locations.commonDesktop = Wide(desktop.Path());
  for (const std::wstring name : {L"Сілв", L"Browser"}) {
    const bool own = name != L"Browser";
    SCOPED_TRACE(own ? "the product's name" : "another name");
    const std::wstring link = Wide(desktop.Path()) + name + L".lnk";
    HANDLE made = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    ::CloseHandle(made);
    const std::string journal = folder / "~setup.journal";
    WriteAll(journal, install::JournalHeader() + install::EncodeStep({install::StepKind::File, {link}, {"absent"}}) +
                          install::EncodeStep({install::StepKind::NewFile, {link}, {}}));
    testing_support::BoxRecorder boxes;
    EXPECT_EQ(setup::SettleInterruptedRun(Wide(folder.Path()), locations, true), own);
    EXPECT_EQ(::GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES, !own);
    EXPECT_EQ(Exists(journal), !own);
    EXPECT_EQ(boxes.Texts().size(), own ? 0u : 1u);
    ::DeleteFileW(link.c_str());
    ::DeleteFileA(journal.c_str());
  }
}

}  // namespace
