// Tests of the rights the setup gives an installation folder it makes: read from the descriptor it hands
// to Windows through the seam (Wine keeps no descriptor of a file of its own: it maps one to the file's
// Unix mode, so that reading it back would show Wine's mapping, not the rights asked for).
#include "install/FolderRights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Win32.h"
#include "tests/unit/ScratchFolder.h"

namespace {

TEST(NeedsOwnRights, EveryFolderOutsideTheNativeProgramFilesFolder) {
  const std::wstring programFiles = L"C:\\Program Files\\";
  const struct {
    const wchar_t* folder;
    bool own;
  } cases[] = {{L"C:\\Program Files\\Sylv\\", false}, {L"c:\\program files\\Forest\\Sylv", false},
               {L"C:\\Program Files", false},         {L"C:\\Sylv\\", true},
               {L"D:\\Apps\\Sylv\\", true},           {L"C:\\Program Files (x86)\\Sylv\\", true},
               {L"C:\\Program FilesSylv\\", true},    {L"\\\\server\\share\\Sylv\\", true}};
  for (const auto& c : cases) EXPECT_EQ(install::NeedsOwnRights(c.folder, programFiles), c.own) << c.folder;
}

std::string Who(PSID sid) {
  const struct {
    WELL_KNOWN_SID_TYPE type;
    const char* name;
  } known[] = {{WinBuiltinAdministratorsSid, "Administrators"}, {WinLocalSystemSid, "SYSTEM"}, {WinBuiltinUsersSid, "Users"}};
  for (const auto& k : known) {
    BYTE wanted[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof wanted;
    if (::CreateWellKnownSid(k.type, nullptr, wanted, &size) && ::EqualSid(sid, wanted)) return k.name;
  }
  return "another";
}

// The folder's rights as the descriptor gives them: "protected" when nothing comes from the parent, then
// each entry as "who access inheritance", or "inherited" for a folder made without rights of its own.
std::vector<std::string> madeRights;
BOOL WINAPI RecordRights(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes) {
  madeRights.clear();
  PSECURITY_DESCRIPTOR descriptor = attributes ? attributes->lpSecurityDescriptor : nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  if (!descriptor || !::GetSecurityDescriptorControl(descriptor, &control, &revision) ||
      !::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl) {
    madeRights.push_back("inherited");
    return ::CreateDirectoryW(path, attributes);
  }
  if (control & SE_DACL_PROTECTED) madeRights.push_back("protected");
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    ACCESS_ALLOWED_ACE* ace = nullptr;
    if (!::GetAce(dacl, i, reinterpret_cast<void**>(&ace))) continue;
    char mask[16];
    std::snprintf(mask, sizeof mask, "%08lX", static_cast<unsigned long>(ace->Mask));
    const bool allowed = ace->Header.AceType == ACCESS_ALLOWED_ACE_TYPE;
    const bool below = ace->Header.AceFlags == (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
    madeRights.push_back(std::string(allowed ? "" : "denied ") + Who(&ace->SidStart) + " " + mask +
                         (below ? " and below" : " this folder only"));
  }
  return ::CreateDirectoryW(path, attributes);
}

// Outside the native program files folder a new folder has the rights of Program Files itself; inside it,
// those of its parent.
TEST(CreateInstallationFolder, OutsideProgramFilesTheFolderHasTheRightsOfProgramFiles) {
  testing_support::ScratchFolder scratch{"sylv_rights_"};
  win::Hook<decltype(&::CreateDirectoryW)> record{win::CreateDirectoryW, RecordRights};
  ASSERT_TRUE(install::CreateInstallationFolder(testing_support::Wide(scratch / "Sylv"), L"C:\\Program Files\\"));
  EXPECT_EQ(madeRights, (std::vector<std::string>{"protected", "Administrators 001F01FF and below",
                                                  "SYSTEM 001F01FF and below", "Users 001200A9 and below"}));
  ASSERT_TRUE(install::CreateInstallationFolder(testing_support::Wide(scratch / "Inside"), testing_support::Wide(scratch.Path())));
  EXPECT_EQ(madeRights, std::vector<std::string>{"inherited"});
  EXPECT_FALSE(install::CreateInstallationFolder(testing_support::Wide(scratch / "Sylv"), L"C:\\Program Files\\"))
      << "made twice";
}

}  // namespace
