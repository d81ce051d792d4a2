// Tests of the registry keys in a sandbox, and of the 64-bit view in the real machine hive.
#include "context/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/RegistrySandbox.h"

namespace {

using setup::RegKey;
using testing_support::RegistrySandbox;

class RegistryTest : public ::testing::Test {
 protected:
  // A key of the user's sandbox, in the program's own view.
  static RegKey Open(const char* path) { return RegKey::Open(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS); }
  static RegKey Create(const char* path) { return RegKey::Create(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS); }

  RegistrySandbox sandbox_;
};

// Two keys of the same path are two owners: each closes its own handle and the other stays usable.
TEST_F(RegistryTest, EachKeyIsItsOwnersAlone) {
  EXPECT_FALSE(Open("Software\\Missing").IsOpen());
  EXPECT_EQ(Open("Software\\Missing").Get(), nullptr);
  RegKey first = Create("Software\\A\\B");
  ASSERT_TRUE(first.IsOpen());
  {
    RegKey second = Open("Software\\A\\B");
    ASSERT_TRUE(second.IsOpen());
    EXPECT_NE(second.Get(), first.Get());
    EXPECT_TRUE(second.WriteInteger("Second", 2));
  }
  EXPECT_TRUE(first.WriteInteger("First", 1));  // the other owner's end closed only its own key
  EXPECT_EQ(first.ReadInteger("Second"), 2);
  RegKey moved = std::move(first);
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(moved.ReadInteger("First"), 1);
}

TEST_F(RegistryTest, StringsIntegersAndBinaryRoundTrip) {
  RegKey key = Create("Software\\Values");
  ASSERT_TRUE(key.IsOpen());
  EXPECT_TRUE(key.WriteString("Text", "Силв"));
  EXPECT_TRUE(key.WriteInteger("Number", -5));
  EXPECT_TRUE(key.WriteBinary("Bytes", {1, 2, 3}));
  EXPECT_TRUE(key.WriteBinary("Empty", {}));
  EXPECT_EQ(key.ReadString("Text"), "\xD1\xE8\xEB\xE2");
  EXPECT_EQ(key.ReadString("Missing"), "");
  EXPECT_EQ(key.ReadInteger("Number"), -5);
  std::vector<uint8_t> bytes(3);
  EXPECT_TRUE(key.ReadBinary("Bytes", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
  DWORD type = 0, size = 99;
  EXPECT_TRUE(key.ValueTypeAndSize("Empty", type, size));
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(key.ValueExists("Text"));
  EXPECT_FALSE(key.ValueExists("Missing"));
}

TEST_F(RegistryTest, ReadStringStopsAtNulAndRefusesOtherTypes) {
  RegistrySandbox::SetString(HKEY_CURRENT_USER, "Software\\Typed", "Expand", "%TEMP%\\x", REG_EXPAND_SZ);
  RegistrySandbox::SetDword(HKEY_CURRENT_USER, "Software\\Typed", "Dword", 7);
  HKEY raw = nullptr;
  ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Typed", 0, KEY_ALL_ACCESS, &raw);
  ::RegSetValueExA(raw, "Nul", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab\0cd"), 6);
  ::RegCloseKey(raw);
  const RegKey key = Open("Software\\Typed");
  ASSERT_TRUE(key.IsOpen());
  EXPECT_EQ(key.ReadString("Expand"), "%TEMP%\\x");  // not expanded
  EXPECT_EQ(key.ReadString("Nul"), "ab");
  EXPECT_EQ(key.ReadString("Dword"), std::nullopt);
}

// A path outside the system's code page keeps its letters, as data and as a value's name.
TEST_F(RegistryTest, WideTextsAndNamesKeepEveryLetter) {
  const std::wstring path = L"C:\\\u0141\u00F3d\u017A \u017B\u00F3\u0142w\\Sylv\\Sylv.exe";
  RegKey key = Create("Software\\Wide");
  ASSERT_TRUE(key.IsOpen());
  EXPECT_TRUE(key.WriteWideString("Path", path));
  EXPECT_TRUE(key.WriteWideString(path, L"DisableNXShowUI"));
  EXPECT_EQ(key.ReadWideString("Path"), path);
  EXPECT_EQ(key.ReadWideString("Missing"), L"");
  EXPECT_TRUE(key.ValueExists(path));
  EXPECT_FALSE(key.ValueExists(L"C:\\Lodz Zolw\\Sylv\\Sylv.exe"));
  EXPECT_TRUE(key.DeleteValue(path));
  EXPECT_FALSE(key.ValueExists(path));
  RegistrySandbox::SetDword(HKEY_CURRENT_USER, "Software\\Wide", "Dword", 7);
  EXPECT_EQ(key.ReadWideString("Dword"), std::nullopt);
}

// A write that fails says so.
TEST_F(RegistryTest, AFailedWriteIsFalse) {
  RegKey key;
  EXPECT_FALSE(key.WriteString("Orphan", "x"));  // no key open
  EXPECT_FALSE(key.WriteInteger("Orphan", 1));
  EXPECT_FALSE(key.WriteBinary("Orphan", {1}));
  EXPECT_FALSE(key.WriteWideString("Orphan", L"x"));
  EXPECT_EQ(key.ReadInteger("Orphan"), std::nullopt);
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
  ASSERT_TRUE(Create(path).IsOpen());
  EXPECT_TRUE(setup::KeyExists(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS));
  AllowOnly(path, KEY_READ);
  HKEY probe = nullptr;
  ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &probe), ERROR_SUCCESS);
  ::RegCloseKey(probe);
  EXPECT_FALSE(setup::KeyExists(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS));
  EXPECT_FALSE(Open(path).IsOpen());  // what the caller would do next
  AllowOnly(path, 0);
  EXPECT_TRUE(setup::KeyExists(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS));
}

TEST_F(RegistryTest, ListsValueNamesWithTheDefaultValue) {
  RegKey key = Create("Software\\Names");
  ASSERT_TRUE(key.IsOpen());
  EXPECT_TRUE(key.WriteString("", "default"));
  EXPECT_TRUE(key.WriteString("First", "1"));
  EXPECT_TRUE(key.WriteInteger("Second", 2));
  auto names = key.ValueNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"", "First", "Second"}));
}

TEST_F(RegistryTest, DeletesAKeyWithAllItsSubKeys) {
  RegistrySandbox::SetString(HKEY_USERS, ".DEFAULT\\Tree\\A\\Deep", "v", "1");
  RegistrySandbox::SetString(HKEY_USERS, ".DEFAULT\\Tree\\B", "v", "2");
  EXPECT_EQ(RegKey::Open(HKEY_USERS, ".DEFAULT\\Tree", KEY_ALL_ACCESS).SubKeyNames().size(), 2u);
  EXPECT_TRUE(setup::KeyExists(HKEY_USERS, ".DEFAULT\\Tree", KEY_ALL_ACCESS));
  EXPECT_TRUE(setup::DeleteKeyTree(HKEY_USERS, ".DEFAULT\\Tree", KEY_ALL_ACCESS));
  EXPECT_FALSE(setup::KeyExists(HKEY_USERS, ".DEFAULT\\Tree", KEY_ALL_ACCESS));
  EXPECT_FALSE(setup::DeleteKeyTree(HKEY_USERS, ".DEFAULT\\Tree", KEY_ALL_ACCESS));
}

// The real machine hive: a 32-bit program writing with the 64-bit view bit lands outside WOW6432Node.
TEST(RegistryView, SixtyFourBitMaskWritesTheNativeView) {
  const std::string path = "Software\\SylvViewTest" + std::to_string(::GetCurrentProcessId());
  constexpr REGSAM kNative = KEY_ALL_ACCESS | KEY_WOW64_64KEY;
  {
    RegKey key = RegKey::Create(HKEY_LOCAL_MACHINE, path, kNative);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_TRUE(key.WriteString("Probe", "64"));
  }
  HKEY key = nullptr;
  EXPECT_EQ(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key), ERROR_SUCCESS);
  if (key) ::RegCloseKey(key);
  EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key), ERROR_SUCCESS);
  EXPECT_TRUE(setup::DeleteKeyTree(HKEY_LOCAL_MACHINE, path, kNative));
  EXPECT_NE(::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key), ERROR_SUCCESS);
}

}  // namespace
