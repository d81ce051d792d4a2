// Registry keys that their callers own: each is opened where it is used, handed to what needs it, and
// closed when its owner goes; no key is shared between callers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/HandleOwner.h"

namespace setup {

// One open registry key, or none. Every read and write goes to this key alone; a key that is not open
// reads as missing and refuses every write.
class RegKey {
 public:
  RegKey() = default;

  // `path` under `root`, opened with `access` (which carries the registry view, KEY_WOW64_64KEY or
  // KEY_WOW64_32KEY, where one is asked for); a key that is not open on failure.
  static RegKey Open(HKEY root, const std::string& path, REGSAM access);
  // The same, created when missing; a key that is not open on failure.
  static RegKey Create(HKEY root, const std::string& path, REGSAM access);

  bool IsOpen() const { return key_.Valid(); }
  // The handle for a Windows call; null when not open. It stays this owner's.
  HKEY Get() const { return key_.Get(); }

  // True when the key has the value; false when it is not open.
  bool ValueExists(const std::string& name) const;
  bool ValueExists(const std::wstring& name) const;
  // Deletes the value; false when the key is not open or the value cannot be deleted.
  bool DeleteValue(const std::string& name);
  bool DeleteValue(const std::wstring& name);
  // The text up to its first NUL; empty when missing or empty; nothing for a value that is neither
  // REG_SZ nor REG_EXPAND_SZ. REG_EXPAND_SZ is not expanded.
  std::optional<std::string> ReadString(const std::string& name) const;
  // The same text as UTF-16, as Windows keeps it (a path of any letters).
  std::optional<std::wstring> ReadWideString(const std::string& name) const;
  // Writes a REG_SZ; false on failure.
  [[nodiscard]] bool WriteString(const std::string& name, const std::string& text);
  // The REG_DWORD value; nothing when it is missing or of another type.
  std::optional<int32_t> ReadInteger(const std::string& name) const;
  // Writes a REG_SZ of UTF-16 text (texts of any code page); false on failure.
  [[nodiscard]] bool WriteWideString(const std::string& name, const std::wstring& text);
  // The same under a value name of any letters (a path); false on failure.
  [[nodiscard]] bool WriteWideString(const std::wstring& name, const std::wstring& text);
  // Writes a REG_DWORD; false on failure.
  [[nodiscard]] bool WriteInteger(const std::string& name, int32_t value);
  // Reads up to `size` bytes of the value's data into a zero-filled buffer of that size; false on failure.
  bool ReadBinary(const std::string& name, std::vector<uint8_t>& data) const;
  // Writes a REG_BINARY; false on failure.
  [[nodiscard]] bool WriteBinary(const std::string& name, const std::vector<uint8_t>& data);
  // The value names in enumeration order (the default value is ""); empty when the key is not open.
  std::vector<std::string> ValueNames() const;
  // The names of the sub-keys in enumeration order; empty when the key is not open.
  std::vector<std::string> SubKeyNames() const;
  // The type and data size of a value; false when it cannot be queried.
  bool ValueTypeAndSize(const std::string& name, DWORD& type, DWORD& size) const;

 private:
  explicit RegKey(HKEY key) : key_(key) {}

  win::RegistryKey key_;
};

// True when `path` under `root` can be opened with `access`: a key that opens only for reading could not
// be worked on afterwards, and is not there for a caller that would.
bool KeyExists(HKEY root, const std::string& path, REGSAM access);

// Deletes `path` under `root` with all its sub-keys, deepest first, each opened with `access` and deleted
// in its view; true when the key itself went.
bool DeleteKeyTree(HKEY root, const std::string& path, REGSAM access);

}  // namespace setup
