// Tests of the record's judge: a record of the product's installation is taken; one path outside the
// folder and the product's shortcut places, or not plainly written, makes the whole record another's.
#include "install/RecordRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using install::InstallationRecord;

// The final backslash matters: the judge refuses a folder without one, and the paths below are
// made by appending names straight to it.
const std::wstring kFolder = L"C:\\Users\\Ann\\Documents\\Sylv\\";
const std::wstring kMenu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Sylv\\";
const std::wstring kDesktop = L"C:\\Users\\Public\\Desktop\\";
const std::wstring kEntry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Sylv";
const install::RecordPlaces kPlaces{{kMenu, kDesktop}, kEntry};

// The fields follow the record's order: folder, files, modules, folders, shortcuts, entry. The
// installation folder itself may stand only among the folders; the same path listed as a file is
// refused.
InstallationRecord Sound() {
  return {kFolder,
          {kFolder + L"Sylv.exe", kFolder + L"uninstall.exe"},
          {kFolder + L"language\\english.lng"},
          {kFolder + L"language\\", kFolder},
          {kMenu + L"Sylv.lnk", kMenu + L"Uninstall the program.lnk", kDesktop + L"Sylv.lnk"},
          kEntry};
}

TEST(IsProductsRecord, TakesTheProductsRecordAndNoOtherWhateverOnePathIsWrong) {
  EXPECT_TRUE(install::IsProductsRecord(Sound(), kFolder, kPlaces));
  // Paths are compared without regard to letter case, so a record found through a differently
  // typed folder is still accepted.
  EXPECT_TRUE(install::IsProductsRecord(Sound(), L"c:\\users\\ann\\DOCUMENTS\\sylv\\", kPlaces));
  // Empty lists leave the judge's loops nothing to refuse, and an empty entry counts as none, so
  // the matching folder alone is enough.
  InstallationRecord bare{kFolder, {}, {}, {}, {}, L""};
  EXPECT_TRUE(install::IsProductsRecord(bare, kFolder, kPlaces));

  // Each case spoils one thing in an otherwise accepted record, so a refusal can come only from
  // that change. For example, "a/../../x" is split at backslashes only and stays one name, refused
  // for its "/". For "Extras\Sylv.lnk" the last backslash lies seven characters beyond the menu
  // folder's own, so the link is not directly in that folder.
  struct Case {
    const char* what;
    std::function<void(InstallationRecord&)> change;
  } cases[] = {
      {"another folder's record", [](InstallationRecord& r) { r.folder = L"C:\\Users\\Ann\\Documents\\"; }},
      {"a file outside", [](InstallationRecord& r) { r.files.push_back(L"C:\\Users\\Ann\\Documents\\mix1.txt"); }},
      {"a file in a folder of a like name", [](InstallationRecord& r) { r.files.push_back(L"C:\\Users\\Ann\\Documents\\Sylv2\\x"); }},
      {"a way up", [](InstallationRecord& r) { r.files.push_back(kFolder + L"..\\..\\Desktop\\notes.txt"); }},
      {"a dot", [](InstallationRecord& r) { r.modules.push_back(kFolder + L".\\bass.dll"); }},
      {"an empty name", [](InstallationRecord& r) { r.files.push_back(kFolder + L"language\\\\x.lng"); }},
      {"a forward slash", [](InstallationRecord& r) { r.files.push_back(kFolder + L"a/../../x"); }},
      {"a stream", [](InstallationRecord& r) { r.files.push_back(kFolder + L"Sylv.exe:data"); }},
      {"a wildcard", [](InstallationRecord& r) { r.files.push_back(kFolder + L"*.dll"); }},
      {"a name Windows shortens", [](InstallationRecord& r) { r.files.push_back(kFolder + L"x. "); }},
      {"the folder as a file", [](InstallationRecord& r) { r.files.push_back(kFolder); }},
      {"a folder above", [](InstallationRecord& r) { r.folders.push_back(L"C:\\Users\\Ann\\Documents\\"); }},
      {"a drive", [](InstallationRecord& r) { r.folders.push_back(L"C:\\"); }},
      {"a shortcut elsewhere", [](InstallationRecord& r) { r.shortcuts.push_back(kFolder + L"Sylv.lnk"); }},
      {"a shortcut below a place", [](InstallationRecord& r) { r.shortcuts.push_back(kMenu + L"Extras\\Sylv.lnk"); }},
      {"no shortcut file", [](InstallationRecord& r) { r.shortcuts.push_back(kMenu + L"notes.txt"); }},
      {"a shortcut's way up", [](InstallationRecord& r) { r.shortcuts.push_back(kDesktop + L"..\\x.lnk"); }},
      {"another entry", [](InstallationRecord& r) { r.entry = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run"; }},
  };
  for (const Case& c : cases) {
    // A fresh record for each case keeps one change from hiding behind an earlier one.
    InstallationRecord record = Sound();
    c.change(record);
    EXPECT_FALSE(install::IsProductsRecord(record, kFolder, kPlaces)) << c.what;
  }
  // The record is sound here; the folder passed in lacks its final backslash, which is refused
  // before any listed path is looked at.
  EXPECT_FALSE(install::IsProductsRecord(Sound(), L"C:\\Users\\Ann\\Documents\\Sylv", kPlaces));
}

}  // namespace
