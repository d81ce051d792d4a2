// Test fixture: sends HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and HKEY_USERS of this process to scratch keys.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class RegistrySandbox {
 public:
  // Creates fresh scratch keys and redirects the three roots to them for this process.
  RegistrySandbox();
  // Restores the real roots and deletes the scratch keys.
  ~RegistrySandbox();
  RegistrySandbox(const RegistrySandbox&) = delete;
  RegistrySandbox& operator=(const RegistrySandbox&) = delete;

  // Writes a REG_SZ (or `type`) value under root\path, creating the key; root is a redirected root.
  static void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& value,
                        DWORD type = REG_SZ);
  // Writes a REG_DWORD value under root\path, creating the key.
  static void SetDword(HKEY root, const std::string& path, const std::string& name, DWORD value);
  // Reads a string value; `found` tells whether it was there.
  static std::string GetString(HKEY root, const std::string& path, const std::string& name, bool* found = nullptr);
  // True when root\path can be opened.
  static bool KeyExists(HKEY root, const std::string& path);

 private:
  std::string base_;
  HKEY machine_ = nullptr, user_ = nullptr, users_ = nullptr;
};

}  // namespace testing_support
