// Registry sandbox of the unit tests: one scratch tree per process under the real HKEY_CURRENT_USER.
#include "tests/unit/RegistrySandbox.h"

#include <vector>

namespace testing_support {

namespace {

// Points three predefined registry roots at scratch keys that live under the real
// HKEY_CURRENT_USER, so code under test reads and writes there. The constructor creates the
// scratch keys and then redirects the roots; the destructor undoes this in reverse before deleting
// the tree. The static helpers take a root handle and depend on a living sandbox: without one they
// act on the real registry.
HKEY CreateScratch(const std::string& path) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return key;
}

}  // namespace

RegistrySandbox::RegistrySandbox()
    : base_("Software\\SylvUnitTests\\" + std::to_string(::GetCurrentProcessId()) + "_" +
            std::to_string(::GetTickCount())) {
  ::RegDeleteTreeA(HKEY_CURRENT_USER, base_.c_str());
  // The three scratch keys must exist before HKEY_CURRENT_USER is redirected, because
  // CreateScratch resolves its path through that root.
  machine_ = CreateScratch(base_ + "\\HKLM");
  users_ = CreateScratch(base_ + "\\HKU");
  user_ = CreateScratch(base_ + "\\HKCU");
  ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, machine_);
  ::RegOverridePredefKey(HKEY_USERS, users_);
  ::RegOverridePredefKey(HKEY_CURRENT_USER, user_);
}

// The real roots come back first, since base_ is a path under the real HKEY_CURRENT_USER and would
// not be found through the redirected one.
RegistrySandbox::~RegistrySandbox() {
  ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
  ::RegOverridePredefKey(HKEY_USERS, nullptr);
  ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  for (HKEY key : {machine_, user_, users_})
    if (key) ::RegCloseKey(key);
  ::RegDeleteTreeA(HKEY_CURRENT_USER, base_.c_str());
  ::RegDeleteKeyA(HKEY_CURRENT_USER, base_.c_str());
}

// The stored size counts the terminating null, so "abc" takes 4 bytes. Nulls inside `value` are
// kept too.
void RegistrySandbox::SetString(HKEY root, const std::string& path, const std::string& name,
                                const std::string& value, DWORD type) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  ::RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  ::RegCloseKey(key);
}

void RegistrySandbox::SetDword(HKEY root, const std::string& path, const std::string& name, DWORD value) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  ::RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  ::RegCloseKey(key);
}

std::string RegistrySandbox::GetString(HKEY root, const std::string& path, const std::string& name, bool* found) {
  HKEY key = nullptr;
  // The zero filling ends a value that was stored without its null. A value larger than 4096 bytes
  // fails the query and counts as not found.
  std::vector<char> data(4096, '\0');
  DWORD size = static_cast<DWORD>(data.size());
  bool ok = ::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS &&
            ::RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
                ERROR_SUCCESS;
  if (key) ::RegCloseKey(key);
  if (found) *found = ok;
  return ok ? std::string(data.data()) : "";
}

bool RegistrySandbox::KeyExists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

}  // namespace testing_support
