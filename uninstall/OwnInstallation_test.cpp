// Tests of the uninstaller's own folder: an installation of the product only where one may lie, and
// only with the product's files in it or named by the Uninstall entry.
#include "uninstall/OwnInstallation.h"

#include <windows.h>
#include <knownfolders.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "context/KnownFolders.h"
#include "context/Registry.h"
#include "install/InstallationRecord.h"
#include "lang/WideTexts.h"
#include "runtime/WideText.h"
#include "transaction/Transaction.h"

#include "context/SetupContext.h"
#include "tests/unit/RegistrySandbox.h"
#include "tests/unit/ScratchFolder.h"

namespace {

using testing_support::RegistrySandbox;

// Folders of this prefix's C: drive, outside every folder of the system and the user.
class OwnInstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup::SetProductIdentity();
    ::CreateDirectoryA(root_.c_str(), nullptr);
  }
  void TearDown() override { testing_support::RemoveFolderTree(root_); }
  // A folder below the root holding the given files (paths inside it).
  std::string Folder(const std::string& name, std::initializer_list<const char*> files) {
    const std::string folder = root_ + name + "\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA((folder + "language").c_str(), nullptr);
    for (const char* file : files) testing_support::WriteAll(folder + file, "x");
    return folder;
  }
  const std::string root_ = "C:\\OwnInstallation" + std::to_string(::GetCurrentProcessId()) + "\\";
  RegistrySandbox sandbox_;
};

TEST_F(OwnInstallationTest, TheProductsFilesOrTheEntryMakeAnInstallationWhereOneMayLie) {
  const install::ProtectedFolders kept = install::NeverRemovedFolders();
  const std::string documents = text::NarrowToCodePage(install::KnownFolderPath(FOLDERID_Documents), CP_ACP) + "\\";
  testing_support::WriteAll(documents + "Sylv.exe", "the user's own program");
  const std::string entryFolder = Folder("Named Sylv", {"uninstall.exe"});
  RegistrySandbox::SetString(HKEY_LOCAL_MACHINE, std::string(setup::WindowsCurrentVersionKey) + "Uninstall\\Sylv",
                             "UninstallString", entryFolder + "uninstall.exe");
  struct Case {
    std::string folder;
    bool installation;
  } cases[] = {
      {Folder("Sylv", {"Sylv.exe", "uninstall.exe"}), true},
      {Folder("Prepared Sylv", {"uninstall.exe", "language\\!codes.lng"}), true},  // left by a setup for another folder
      {entryFolder, true},
      {Folder("Leftover Sylv", {"uninstall.exe", "bass.dll", "language\\english.lng"}), false},
      {Folder("Other", {"Sylv.exe", "uninstall.exe"}), false},  // not the product's name
      {documents, false},                                        // the user's own, whatever it holds
      {Folder("Sylv Player", {"Sylv.exe\\keep.txt"}), false},    // a folder of that name is no player
  };
  for (const Case& c : cases) EXPECT_EQ(uninstall::IsProductInstallation(testing_support::Wide(c.folder), kept), c.installation) << c.folder;
  ::DeleteFileA((documents + "Sylv.exe").c_str());
}

// With its record an installation is what the record lists, also inside Documents; a record that lists a
// path of someone else's is not used, and the folder is then judged as one without a record.
TEST_F(OwnInstallationTest, ARecordOfTheProductsTellsWhatTheInstallationIsAndNoOtherRecordDoes) {
  const install::ProtectedFolders kept = install::NeverRemovedFolders();
  const std::string documents = text::NarrowToCodePage(install::KnownFolderPath(FOLDERID_Documents), CP_ACP) + "\\";
  const std::string inDocuments = documents + "Sylv " + std::to_string(::GetCurrentProcessId()) + "\\";
  ::CreateDirectoryA(inDocuments.c_str(), nullptr);
  const std::string player = Folder("Player Sylv", {"Sylv.exe", "uninstall.exe"});
  auto write = [](const std::string& folder, const std::wstring& extra) {
    const std::wstring wide = lang::SystemWide(folder);
    install::InstallationRecord record{wide, {wide + L"Sylv.exe"}, {wide + L"language\\english.lng"},
                                       {wide + L"language\\", wide}, {}, L""};
    if (!extra.empty()) record.files.push_back(extra);
    install::Run none;  // outside a run the record is written as it is
    ASSERT_TRUE(install::WriteRecord(none, record));
  };
  write(inDocuments, L"");
  std::optional<uninstall::Removable> found = uninstall::FindOwnInstallation(lang::SystemWide(inDocuments), kept);
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->recorded);
  EXPECT_EQ(found->files, (std::vector<std::wstring>{lang::SystemWide(inDocuments + "Sylv.exe"),
                                                      lang::SystemWide(inDocuments + "language\\english.lng")}));
  EXPECT_EQ(found->folders, (std::vector<std::wstring>{lang::SystemWide(inDocuments + "language\\"),
                                                        lang::SystemWide(inDocuments)}));
  EXPECT_FALSE(found->entry);

  const std::wstring usersFile = lang::SystemWide(documents + "mix1.txt");
  write(inDocuments, usersFile);
  EXPECT_FALSE(uninstall::FindOwnInstallation(lang::SystemWide(inDocuments), kept));
  write(player, usersFile);
  found = uninstall::FindOwnInstallation(lang::SystemWide(player), kept);
  ASSERT_TRUE(found);
  EXPECT_FALSE(found->recorded);
  EXPECT_EQ(std::count(found->files.begin(), found->files.end(), usersFile), 0);
  testing_support::RemoveFolderTree(inDocuments);
}

}  // namespace
