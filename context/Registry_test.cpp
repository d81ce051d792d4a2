// Tests of the registry accessor in a sandbox, and of its 64-bit view in the real machine hive.
#include "context/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/RegistrySandbox.h"

namespace {

using testing_support::RegistrySandbox;

class RegistryTest : public ::testing::Test {
 protected:
  RegistrySandbox sandbox_;
  setup::Registry reg_{KEY_ALL_ACCESS};
};

TEST_F(RegistryTest, OpensCreatesAndKeepsTheOldKeyOnFailure) {
  EXPECT_FALSE(reg_.OpenKey("Software\\Missing", false));
  EXPECT_EQ(reg_.CurrentKey(), nullptr);
  ASSERT_TRUE(reg_.OpenKey("Software\\A\\B", true));
  HKEY opened = reg_.CurrentKey();
  EXPECT_FALSE(reg_.OpenKey("Software\\Missing", false));
  EXPECT_EQ(reg_.CurrentKey(), opened);  // a failed open leaves the key opened before
  reg_.SetRoot(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg_.CurrentKey(), nullptr);  // another root closes it
}

TEST_F(RegistryTest, StringsIntegersAndBinaryRoundTrip) {
  ASSERT_TRUE(reg_.OpenKey("Software\\Values", true));
  EXPECT_TRUE(reg_.WriteString("Text", "Силв"));
  EXPECT_TRUE(reg_.WriteInteger("Number", -5));
  EXPECT_TRUE(reg_.WriteBinary("Bytes", {1, 2, 3}));
  EXPECT_TRUE(reg_.WriteBinary("Empty", {}));
  EXPECT_EQ(reg_.ReadString("Text"), "\xD1\xE8\xEB\xE2");
  EXPECT_EQ(reg_.ReadString("Missing"), "");
  EXPECT_EQ(reg_.ReadInteger("Number"), -5);
  std::vector<uint8_t> bytes(3);
  EXPECT_TRUE(reg_.ReadBinary("Bytes", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  DWORD type = 0, size = 99;
  EXPECT_TRUE(reg_.ValueTypeAndSize("Empty", type, size));
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(reg_.ValueExists("Text"));
  EXPECT_FALSE(reg_.ValueExists("Missing"));
}

TEST_F(RegistryTest, ReadStringStopsAtNulAndRefusesOtherTypes) {
  RegistrySandbox::SetString(HKEY_CURRENT_USER, "Software\\Typed", "Expand", "%TEMP%\\x", REG_EXPAND_SZ);
  RegistrySandbox::SetDword(HKEY_CURRENT_USER, "Software\\Typed", "Dword", 7);
  HKEY key = nullptr;
  ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Typed", 0, KEY_ALL_ACCESS, &key);
  ::RegSetValueExA(key, "Nul", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab\0cd"), 6);
  ::RegCloseKey(key);
  ASSERT_TRUE(reg_.OpenKey("Software\\Typed", false));
  EXPECT_EQ(reg_.ReadString("Expand"), "%TEMP%\\x");  // not expanded
  EXPECT_EQ(reg_.ReadString("Nul"), "ab");
  EXPECT_EQ(reg_.ReadString("Dword"), std::nullopt);
}

// A path outside the system's code page keeps its letters, as data and as a value's name.
TEST_F(RegistryTest, WideTextsAndNamesKeepEveryLetter) {
  const std::wstring path = L"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv\\Sylv.exe";
  ASSERT_TRUE(reg_.OpenKey("Software\\Wide", true));
  EXPECT_TRUE(reg_.WriteWideString("Path", path));
  EXPECT_TRUE(reg_.WriteWideString(path, L"DisableNXShowUI"));
  EXPECT_EQ(reg_.ReadWideString("Path"), path);
  EXPECT_EQ(reg_.ReadWideString("Missing"), L"");
  EXPECT_TRUE(reg_.ValueExists(path));
  EXPECT_FALSE(reg_.ValueExists(L"C:\\Lodz Zolw\\Sylv\\Sylv.exe"));
  EXPECT_TRUE(reg_.DeleteValue(path));
  EXPECT_FALSE(reg_.ValueExists(path));
  RegistrySandbox::SetDword(HKEY_CURRENT_USER, "Software\\Wide", "Dword", 7);
  EXPECT_EQ(reg_.ReadWideString("Dword"), std::nullopt);
}

// A write that fails says so, and its message names the value in both languages.
TEST_F(RegistryTest, AFailedWriteIsFalseAndItsMessageNamesTheValueInBothLanguages) {
  EXPECT_FALSE(reg_.WriteString("Orphan", "x"));  // no key open
  EXPECT_FALSE(reg_.WriteInteger("Orphan", 1));
  EXPECT_FALSE(reg_.WriteBinary("Orphan", {1}));
  EXPECT_FALSE(reg_.WriteWideString("Orphan", L"x"));
  EXPECT_EQ(reg_.ReadInteger("Orphan"), std::nullopt);
  const setup::RegistryError error = setup::FailedToSetData("Orphan");
  EXPECT_EQ(error.english, "Failed to set data for 'Orphan'");
  EXPECT_EQ(error.cyrillic, "\xCD\xE5 \xF3\xE4\xE0\xB8\xF2\xF1\xFF \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC "
                            "\xE4\xE0\xED\xED\xFB\xE5 'Orphan'");  // Windows-1251
  EXPECT_EQ(setup::FailedToSetData(L"C:\\\u0141\u00F3d\u017A").english, "Failed to set data for 'C:\\?\?d?'");
}

// Gives the key a DACL that lets everyone have `rights` only; no DACL at all (everything allowed)
// when `rights` is 0. The owner may always change it.
void AllowOnly(const char* path, REGSAM rights) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, WRITE_DAC, &key), ERROR_SUCCESS);
  SECURITY_DESCRIPTOR descriptor;
  ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
  alignas(DWORD) BYTE buffer[256];
  PACL acl = reinterpret_cast<PACL>(buffer);
  ::InitializeAcl(acl, sizeof buffer, ACL_REVISION);
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone);
  ::AddAccessAllowedAce(acl, ACL_REVISION, rights, everyone);
  ::SetSecurityDescriptorDacl(&descriptor, TRUE, rights ? acl : nullptr, FALSE);
  EXPECT_EQ(::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);
  ::FreeSid(everyone);
  ::RegCloseKey(key);
}

// A key that opens for reading only could not be worked on: it does not count as there.
TEST_F(RegistryTest, AKeyThatOpensOnlyForReadingIsNotThere) {
  const char* const path = "Software\\ReadOnly";
  ASSERT_TRUE(reg_.OpenKey(path, true));
  reg_.CloseKey();
  EXPECT_TRUE(reg_.KeyExists(path));
  AllowOnly(path, KEY_READ);
  HKEY probe = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &probe), ERROR_SUCCESS);
  ::RegCloseKey(probe);
  EXPECT_FALSE(reg_.KeyExists(path));
  EXPECT_FALSE(reg_.OpenKey(path, false));  // what the caller would do next
  AllowOnly(path, 0);
  EXPECT_TRUE(reg_.KeyExists(path));
}

TEST_F(RegistryTest, ListsValueNamesWithTheDefaultValue) {
  ASSERT_TRUE(reg_.OpenKey("Software\\Names", true));
  EXPECT_TRUE(reg_.WriteString("", "default"));
  EXPECT_TRUE(reg_.WriteString("First", "1"));
  EXPECT_TRUE(reg_.WriteInteger("Second", 2));
  auto names = reg_.ValueNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "First", "Second"}));
}

TEST_F(RegistryTest, DeletesAKeyWithAllItsSubKeys) {
  RegistrySandbox::SetString(HKEY_USERS, ".DEFAULT\\Tree\\A\\Deep", "v", "1");
  RegistrySandbox::SetString(HKEY_USERS, ".DEFAULT\\Tree\\B", "v", "2");
  reg_.SetRoot(HKEY_USERS);
  EXPECT_TRUE(reg_.KeyExists(".DEFAULT\\Tree"));
  EXPECT_TRUE(reg_.DeleteKey(".DEFAULT\\Tree"));
  EXPECT_FALSE(reg_.KeyExists(".DEFAULT\\Tree"));
  EXPECT_FALSE(reg_.DeleteKey(".DEFAULT\\Tree"));
}

// The real machine hive: a 32-bit program writing with the 64-bit view bit lands outside WOW6432Node.
TEST(RegistryView, SixtyFourBitMaskWritesTheNativeView) {
  const std::string path = "Software\\SylvViewTest" + std::to_string(::GetCurrentProcessId());
  setup::Registry reg(KEY_ALL_ACCESS | KEY_WOW64_64KEY);
  reg.SetRoot(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(reg.OpenKey(path, true));
  EXPECT_TRUE(reg.WriteString("Probe", "64"));
  reg.CloseKey();
  HKEY key = nullptr;
  EXPECT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key), ERROR_SUCCESS);
  if (key) ::RegCloseKey(key);
  EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key), ERROR_SUCCESS);
  EXPECT_TRUE(reg.DeleteKey(path));
  EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key), ERROR_SUCCESS);
}

}  // namespace
