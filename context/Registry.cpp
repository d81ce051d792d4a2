// Registry keys over the advapi32 functions of the seam.
#include "context/Registry.h"

#include "runtime/Win32.h"

namespace setup {

namespace {

// The names of `count` values or sub-keys, each at most `longest` characters, as `enumerate` gives them by
// index; a name that cannot be read is passed over.
template <class Enumerate>
std::vector<std::string> EnumeratedNames(DWORD count, DWORD longest, Enumerate enumerate) {
  std::vector<std::string> names;
  std::string buffer(longest + 1, '\0');
  for (DWORD i = 0; i < count; ++i) {
    DWORD length = static_cast<DWORD>(buffer.size());
    if (enumerate(i, buffer.data(), &length) == ERROR_SUCCESS) names.emplace_back(buffer.data(), length);
  }
  return names;
}

const BYTE* Bytes(const void* p) { return static_cast<const BYTE*>(p); }
BYTE* Writable(void* p) { return static_cast<BYTE*>(p); }

std::wstring WideName(const std::string& name) { return std::wstring(name.begin(), name.end()); }  // ASCII names

std::vector<std::string> ChildKeyNames(HKEY key) {
  DWORD count = 0, longest = 0;
  if (win::RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, &longest, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr) != ERROR_SUCCESS)
    return {};
  return EnumeratedNames(count, longest, [key](DWORD i, char* name, DWORD* length) {
    return win::RegEnumKeyExA(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

}  // namespace

RegKey RegKey::Open(HKEY root, const std::string& path, REGSAM access) {
  HKEY opened = nullptr;
  if (win::RegOpenKeyExA(root, path.c_str(), 0, access, &opened) != ERROR_SUCCESS) return RegKey();
  return RegKey(opened);
}

RegKey RegKey::Create(HKEY root, const std::string& path, REGSAM access) {
  HKEY opened = nullptr;
  if (win::RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &opened,
                           nullptr) != ERROR_SUCCESS)
    return RegKey();
  return RegKey(opened);
}

bool RegKey::ValueExists(const std::string& name) const {
  return IsOpen() && win::RegQueryValueExA(Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegKey::ValueExists(const std::wstring& name) const {
  return IsOpen() && win::RegQueryValueExW(Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool RegKey::DeleteValue(const std::string& name) {
  return IsOpen() && win::RegDeleteValueA(Get(), name.c_str()) == ERROR_SUCCESS;
}

bool RegKey::DeleteValue(const std::wstring& name) {
  return IsOpen() && win::RegDeleteValueW(Get(), name.c_str()) == ERROR_SUCCESS;
}

bool RegKey::ValueTypeAndSize(const std::string& name, DWORD& type, DWORD& size) const {
  size = 0;
  return IsOpen() && win::RegQueryValueExA(Get(), name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

std::optional<std::string> RegKey::ReadString(const std::string& name) const {
  DWORD type = 0, size = 0;
  if (!ValueTypeAndSize(name, type, size)) return "";
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::string data(size, '\0');
  if (size && win::RegQueryValueExA(Get(), name.c_str(), nullptr, &type, Writable(data.data()), &size) !=
                  ERROR_SUCCESS)
    return "";
  return data.substr(0, data.find('\0'));
}

std::optional<std::wstring> RegKey::ReadWideString(const std::string& name) const {
  const std::wstring wideName = WideName(name);
  DWORD type = 0, size = 0;
  if (!IsOpen() || win::RegQueryValueExW(Get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return L"";
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  DWORD room = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (size && win::RegQueryValueExW(Get(), wideName.c_str(), nullptr, &type, Writable(data.data()), &room) !=
                  ERROR_SUCCESS)
    return L"";
  return data.substr(0, data.find(L'\0'));
}

bool RegKey::WriteString(const std::string& name, const std::string& text) {
  return IsOpen() && win::RegSetValueExA(Get(), name.c_str(), 0, REG_SZ, Bytes(text.c_str()),
                                         static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool RegKey::WriteWideString(const std::string& name, const std::wstring& text) {
  return WriteWideString(WideName(name), text);
}

bool RegKey::WriteWideString(const std::wstring& name, const std::wstring& text) {
  return IsOpen() && win::RegSetValueExW(Get(), name.c_str(), 0, REG_SZ, Bytes(text.c_str()),
                                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::optional<int32_t> RegKey::ReadInteger(const std::string& name) const {
  DWORD type = 0, value = 0, size = sizeof value;
  if (!IsOpen() || win::RegQueryValueExA(Get(), name.c_str(), nullptr, &type, Writable(&value), &size) !=
                       ERROR_SUCCESS || type != REG_DWORD)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

bool RegKey::WriteInteger(const std::string& name, int32_t value) {
  return IsOpen() &&
         win::RegSetValueExA(Get(), name.c_str(), 0, REG_DWORD, Bytes(&value), sizeof value) == ERROR_SUCCESS;
}

bool RegKey::ReadBinary(const std::string& name, std::vector<uint8_t>& data) const {
  DWORD type = 0, size = static_cast<DWORD>(data.size());
  return IsOpen() && win::RegQueryValueExA(Get(), name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
}

bool RegKey::WriteBinary(const std::string& name, const std::vector<uint8_t>& data) {
  return IsOpen() && win::RegSetValueExA(Get(), name.c_str(), 0, REG_BINARY, data.data(),
                                         static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

std::vector<std::string> RegKey::ValueNames() const {
  DWORD count = 0, longest = 0;
  if (!IsOpen() || win::RegQueryInfoKeyA(Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                                         &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return {};
  HKEY key = Get();
  return EnumeratedNames(count, longest, [key](DWORD i, char* name, DWORD* length) {
    return win::RegEnumValueA(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::string> RegKey::SubKeyNames() const {
  return IsOpen() ? ChildKeyNames(Get()) : std::vector<std::string>();
}

bool KeyExists(HKEY root, const std::string& path, REGSAM access) { return RegKey::Open(root, path, access).IsOpen(); }

bool DeleteKeyTree(HKEY root, const std::string& path, REGSAM access) {
  {
    // The key is closed before it is deleted.
    const RegKey key = RegKey::Open(root, path, access);
    if (!key.IsOpen()) return false;
    for (const std::string& child : key.SubKeyNames()) DeleteKeyTree(key.Get(), child, access);
  }
  // RegDeleteKeyA would delete in the program's own (32-bit) view; the Ex form takes the view bit.
  REGSAM view = access & (KEY_WOW64_64KEY | KEY_WOW64_32KEY);
  if (win::RegDeleteKeyExA.Available()) return win::RegDeleteKeyExA(root, path.c_str(), view, 0) == ERROR_SUCCESS;
  return win::RegDeleteKeyA(root, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace setup
