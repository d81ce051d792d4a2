// Table tests of the judgement of a journal: every step a run of the product writes is its own, and a
// journal with any step outside the run's places (planted, or restored from elsewhere) is not.
#include "transaction/JournalTrust.h"

#include <gtest/gtest.h>

#include "runtime/Text.h"
#include "runtime/WideText.h"

namespace {

using install::JournalStep;
using install::StepKind;

// Runs tables of journal steps through JudgeJournal against one fixed set of places, comparing
// text only, so none of these folders, files or keys has to exist. Small builders put each step
// together in the form a journal holds it. One test expects a whole run to be accepted and looks
// at the paths it hands on for the link check. Another puts one bad step between two good ones and
// expects it to be named. The last tests the rule for full paths on its own, without any places.
install::RunPlaces Places() {
  install::RunPlaces places;
  // The journal's folder and the pointer folder lie on different drives, so a case shows which of
  // the two it was matched against. Both end with "\", because the judge appends file names
  // directly: "D:\Apps\Sylv\" + "~setup.journal".
  places.journalFolder = L"C:\\Program Files\\Sylv\\";
  places.pointerFolders = {L"D:\\Apps\\Sylv\\"};
  // A menu folder takes new files and folders at any depth, but not the paths of a Replace step,
  // which must lie in the two run folders.
  places.menuFolders = {L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\",
                        L"C:\\ProgramData\\Start Menu\\Programs\\Силв\\"};
  // These are compared as whole paths. The desktop folder itself is therefore no place of the run,
  // and "Browser.lnk" beside "Sylv.lnk" is refused.
  places.shortcutFiles = {L"C:\\Users\\Public\\Desktop\\Sylv.lnk", L"C:\\Users\\Public\\Desktop\\Силв.lnk",
                          L"C:\\Users\\root\\Start Menu\\Programs\\Startup\\Sylv.lnk"};
  // Keys match whole as well: a key one level below an entry is refused.
  places.keys = {L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv",
                 L"Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv"};
  // Kept apart from `keys`, so a RegKey step naming it is refused; it is accepted only in a
  // RegValue step whose value name fits.
  places.compatibilityKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers";
  // Joined to each run folder, this allows two value names: "C:\Program Files\Sylv\Sylv.exe" and
  // "D:\Apps\Sylv\Sylv.exe".
  places.playerName = L"Sylv.exe";
  return places;
}

// Value names and tree entries stand in a step's data as hexadecimal of their UTF-8 bytes, and the
// judge decodes them before comparing.
std::string Hex(const std::string& utf8) { return text::HexOf(utf8); }

JournalStep Step(StepKind kind, std::vector<std::wstring> paths, std::vector<std::string> data = {}) {
  return {kind, std::move(paths), std::move(data)};
}

// The verdict rests on the key and the decoded name in the first data field; "absent" only gives
// the step the shape of a recorded snapshot.
JournalStep Compatibility(const std::string& valueName) {
  return Step(StepKind::RegValue, {L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers"},
              {Hex(valueName), "absent"});
}

// Hexadecimal keeps the ":" of an entry such as "C:\evil.lnk" apart from the separators of the
// field, so the refusal comes from the decoded name.
JournalStep MenuTree(const std::string& entry) {
  return Step(StepKind::Tree, {L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\"}, {"present", "f:" + Hex(entry) + ":41"});
}

// Every kind of step a run writes, at its places: the run's own.
TEST(JudgeJournal, EveryStepOfARunIsItsOwn) {
  // The order matters to the checks on `below` further down, which go by index: a step added,
  // removed or moved here shifts them.
  const std::vector<JournalStep> run = {
      Step(StepKind::Folder, {L"D:\\Apps\\"}),  // a level the run made for the moved installation
      Step(StepKind::Folder, {L"D:\\Apps\\Sylv\\"}),
      Step(StepKind::Folder, {L"c:\\program files\\sylv\\language\\"}),
      Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\language\\english.lng"}),
      Step(StepKind::Replace, {L"C:\\Program Files\\Sylv\\uninstall.exe", L"C:\\Program Files\\Sylv\\~uninstall.exe",
                               L"C:\\Program Files\\Sylv\\~uninstall.exe.kept"}),
      Step(StepKind::Pointer, {L"D:\\Apps\\Sylv\\~setup.journal"}),
      Step(StepKind::RegKey, {L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv"}, {"absent"}),
      Compatibility("D:\\Apps\\Sylv\\Sylv.exe"),
      MenuTree("Extras\\Help.url"),
      Step(StepKind::File, {L"C:\\Users\\Public\\Desktop\\Силв.lnk"}, {"absent"}),
      Step(StepKind::File, {L"C:\\Users\\root\\Start Menu\\Programs\\Startup\\Sylv.lnk"}, {"absent"}),
      Step(StepKind::Folder, {L"C:\\ProgramData\\Start Menu\\Programs\\Силв\\"}),
      Step(StepKind::NewFile, {L"C:\\ProgramData\\Start Menu\\Programs\\Силв\\Силв.lnk"}),
      Step(StepKind::NewFile, {L"C:\\Users\\Public\\Desktop\\Sylv.lnk"}),
      Step(StepKind::NewFile, {L"D:\\Apps\\Sylv\\Sylv.exe"}),
      Step(StepKind::Aside, {L"C:\\Users\\Public\\Desktop\\Sylv.lnk", L"C:\\Users\\Public\\Desktop\\~Sylv.lnk.kept"}),
      Step(StepKind::Emptied, {L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\"}),
      Step(StepKind::Aside, {L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\Sylv.lnk",
                             L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\~Sylv.lnk.kept"}),
      Step(StepKind::Commit, {}),
  };
  // Of these steps, the pointer, the registry steps, the emptied folder, the commit and the
  // folders that are themselves a place or a level above one add nothing to `below`. The others
  // add one path each, except Replace, which adds its three: 10 + 3 = 13.
  install::JournalVerdict verdict = install::JudgeJournal(run, Places());
  EXPECT_TRUE(verdict.own) << text::NarrowToCodePage(verdict.outside, CP_UTF8);
  // What lies inside a folder is checked for links on the way from that folder.
  ASSERT_EQ(verdict.below.size(), 13u);
  // The first two Folder steps add nothing, so entry 0 comes from the third. The folder is spelled
  // as in Places and the path as in the step, which shows that case is ignored in matching but
  // kept in the result.
  EXPECT_EQ(verdict.below[0].folder, L"C:\\Program Files\\Sylv\\");
  EXPECT_EQ(verdict.below[0].path, L"c:\\program files\\sylv\\language\\");
  // Entry 5 is the tree's: the language folder is 0, the new file 1 and the three paths of Replace
  // 2 to 4.
  EXPECT_EQ(verdict.below[5].folder, L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\");
  // The path is the tree's root with the decoded entry appended, not a path that the step holds
  // itself.
  EXPECT_EQ(verdict.below[5].path, L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\Extras\\Help.url");
  // For a shortcut file the folder is the path cut after its last "\", as no folder of the run
  // holds it.
  EXPECT_EQ(verdict.below[6].folder, L"C:\\Users\\Public\\Desktop\\");  // a shortcut file is no link either
  EXPECT_EQ(verdict.below[6].path, L"C:\\Users\\Public\\Desktop\\Силв.lnk");
}

// One step outside the run's places makes the whole journal none of the product's, and names it.
TEST(JudgeJournal, AnyStepOutsideMakesTheJournalForeign) {
  // `outside` is the text the verdict must name. Mostly it is the step's first path, but a Replace
  // or Aside step can fail on a later one, a tree names its root plus the bad entry, and a refused
  // compatibility value is named as key + "\" + value. The device path fails because its first
  // part, "?", is a forbidden character, and the folder given as a file because a file path may
  // not end with "\".
  const struct {
    const char* what;
    JournalStep step;
    std::wstring outside;
  } cases[] = {
      {"a new file elsewhere", Step(StepKind::NewFile, {L"C:\\victim.txt"}), L"C:\\victim.txt"},
      {"a file of the user's put back", Step(StepKind::File, {L"C:\\Users\\root\\Documents\\letter.txt"}, {"present", "41"}),
       L"C:\\Users\\root\\Documents\\letter.txt"},
      {"another shortcut on the desktop", Step(StepKind::File, {L"C:\\Users\\Public\\Desktop\\Browser.lnk"}, {"absent"}),
       L"C:\\Users\\Public\\Desktop\\Browser.lnk"},
      {"another desktop file made", Step(StepKind::NewFile, {L"C:\\Users\\Public\\Desktop\\Browser.lnk"}),
       L"C:\\Users\\Public\\Desktop\\Browser.lnk"},
      {"a folder elsewhere", Step(StepKind::Folder, {L"C:\\Windows\\System32\\drivers\\"}), L"C:\\Windows\\System32\\drivers\\"},
      {"a tree elsewhere", Step(StepKind::Tree, {L"C:\\Windows\\"}, {"absent"}), L"C:\\Windows\\"},
      {"a tree entry with \"..\"", MenuTree("..\\..\\evil.lnk"), L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\..\\..\\evil.lnk"},
      {"a tree entry with a drive", MenuTree("C:\\evil.lnk"), L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\C:\\evil.lnk"},
      {"a tree entry from the root", MenuTree("\\evil.lnk"), L"C:\\ProgramData\\Start Menu\\Programs\\Sylv\\\\evil.lnk"},
      {"a path with \"..\"", Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\..\\victim.txt"}),
       L"C:\\Program Files\\Sylv\\..\\victim.txt"},
      {"a path with \".\"", Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\.\\x.dll"}), L"C:\\Program Files\\Sylv\\.\\x.dll"},
      {"a relative path", Step(StepKind::NewFile, {L"Sylv\\victim.txt"}), L"Sylv\\victim.txt"},
      {"a path of the current drive", Step(StepKind::NewFile, {L"\\Program Files\\Sylv\\x.dll"}),
       L"\\Program Files\\Sylv\\x.dll"},
      {"a device path", Step(StepKind::NewFile, {L"\\\\?\\C:\\Program Files\\Sylv\\x.dll"}),
       L"\\\\?\\C:\\Program Files\\Sylv\\x.dll"},
      {"a stream of the folder", Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv:x"}), L"C:\\Program Files\\Sylv:x"},
      {"\"/\" as a separator", Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\../victim.txt"}),
       L"C:\\Program Files\\Sylv\\../victim.txt"},
      {"a folder beside the journal's", Step(StepKind::NewFile, {L"C:\\Program Files\\Sylvan\\x.dll"}),
       L"C:\\Program Files\\Sylvan\\x.dll"},
      {"the folder itself as a file", Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\"}), L"C:\\Program Files\\Sylv\\"},
      {"a kept copy outside", Step(StepKind::Replace, {L"C:\\Program Files\\Sylv\\bass.dll", L"C:\\Program Files\\Sylv\\~bass.dll",
                                                         L"C:\\Windows\\bass.dll"}), L"C:\\Windows\\bass.dll"},
      {"a shortcut file in the run's folder replaced", Step(StepKind::Replace, {L"C:\\Users\\Public\\Desktop\\Sylv.lnk",
                                                         L"C:\\Program Files\\Sylv\\~a", L"C:\\Program Files\\Sylv\\~a.kept"}),
       L"C:\\Users\\Public\\Desktop\\Sylv.lnk"},
      {"a file set aside elsewhere", Step(StepKind::Aside, {L"C:\\victim.txt", L"C:\\~victim.txt.kept"}), L"C:\\victim.txt"},
      {"a shortcut set aside to another name", Step(StepKind::Aside, {L"C:\\Users\\Public\\Desktop\\Sylv.lnk",
                                                                   L"C:\\Windows\\explorer.exe"}),
       L"C:\\Windows\\explorer.exe"},
      {"another folder emptied", Step(StepKind::Emptied, {L"C:\\Users\\Public\\Desktop\\"}), L"C:\\Users\\Public\\Desktop\\"},
      {"a pointer elsewhere", Step(StepKind::Pointer, {L"E:\\Other\\~setup.journal"}), L"E:\\Other\\~setup.journal"},
      {"a pointer to another file", Step(StepKind::Pointer, {L"D:\\Apps\\Sylv\\Sylv.exe"}), L"D:\\Apps\\Sylv\\Sylv.exe"},
      {"a pointer to the journal's own folder", Step(StepKind::Pointer, {L"C:\\Program Files\\Sylv\\~setup.journal"}),
       L"C:\\Program Files\\Sylv\\~setup.journal"},
      {"another key", Step(StepKind::RegKey, {L"Software\\VictimKey"}, {"absent"}), L"Software\\VictimKey"},
      {"a key below the entry", Step(StepKind::RegKey, {L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv\\x"},
                                     {"absent"}), L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv\\x"},
      {"another value of the compatibility key", Compatibility("C:\\Windows\\explorer.exe"),
       L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Layers\\C:\\Windows\\explorer.exe"},
      {"another value in another key", Step(StepKind::RegValue, {L"Software\\Run"}, {Hex("C:\\Program Files\\Sylv\\Sylv.exe"), "absent"}),
       L"Software\\Run"},
  };
  for (const auto& c : cases) {
    // All rows share the same expectations, so the trace is what tells which row failed.
    SCOPED_TRACE(c.what);
    // The good step before the bad one has already added a path to `below` when the judgement
    // fails; the good one after it must not turn the verdict back.
    const std::vector<JournalStep> steps = {Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\Sylv.exe"}), c.step,
                                            Step(StepKind::NewFile, {L"C:\\Program Files\\Sylv\\bass.dll"})};
    install::JournalVerdict verdict = install::JudgeJournal(steps, Places());
    EXPECT_FALSE(verdict.own);
    // Both sides are turned into UTF-8, so a mismatch is printed as narrow text.
    EXPECT_EQ(text::NarrowToCodePage(verdict.outside, CP_UTF8), text::NarrowToCodePage(c.outside, CP_UTF8));
    // The path of the first good step must not come through: a foreign journal hands on nothing to
    // act on.
    EXPECT_TRUE(verdict.below.empty());
  }
}

// The judge applies this rule to the paths of every step but the registry ones before it compares
// any place, so a path failing here is refused wherever it leads.
TEST(IsPlainFullPath, OnlyFullPathsOfPlainNames) {
  // "C:\" passes with no part at all, since the check of the parts starts behind it. A share needs
  // some text after the server's "\", which "\\server\share" has.
  for (const wchar_t* path : {L"C:\\", L"C:\\Sylv", L"C:\\Sylv\\", L"\\\\server\\share\\Sylv\\x.dll", L"\\\\server\\share"})
    EXPECT_TRUE(install::IsPlainFullPath(path)) << text::NarrowToCodePage(path, CP_UTF8);
  // "\\server" has no "\" after the server and "\\server\" nothing behind it. "\\?\" and "\\.\"
  // look like shares but fail on their first part, and "C:\Sylv\\x" fails on an empty one.
  for (const wchar_t* path : {L"", L"C:", L"C:Sylv", L"Sylv", L"\\Sylv", L"\\\\server", L"\\\\server\\", L"\\\\?\\C:\\Sylv",
                              L"\\\\.\\C:\\Sylv", L"C:\\Sylv\\\\x", L"C:\\a\\..\\b", L"C:\\a\\.", L"C:\\a/b", L"C:\\a:b",
                              L"C:\\a*", L"C:\\a\"b", L"C:\\a<b", L"C:\\a|b"})
    EXPECT_FALSE(install::IsPlainFullPath(path)) << text::NarrowToCodePage(path, CP_UTF8);
}

}  // namespace
