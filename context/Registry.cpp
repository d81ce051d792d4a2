// The registry accessor over the advapi32 functions of the seam.
#include "context/Registry.h"

#include "runtime/HandleOwner.h"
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

// A value name for a message: ASCII stays, any other character becomes "?" (the name is in the log whole).
std::string ShownName(const std::wstring& name) {
  std::string shown;
  for (wchar_t c : name) shown += c < 0x80 ? static_cast<char>(c) : '?';
  return shown;
}

}  // namespace

RegistryError FailedToSetData(const std::string& name) {
  return {"Failed to set data for '" + name + "'", "Не удаётся записать данные '" + name + "'"};
}

RegistryError FailedToSetData(const std::wstring& name) { return FailedToSetData(ShownName(name)); }

Registry::Registry(REGSAM access) : access_(access) {}

Registry::~Registry() { CloseKey(); }

void Registry::SetRoot(HKEY root) {
  if (root == root_) return;
  CloseKey();
  root_ = root;
}

bool Registry::OpenKey(const std::string& path, bool create) {
  HKEY opened = nullptr;
  LONG rc = create ? win::RegCreateKeyExA(root_, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_,
                                          nullptr, &opened, nullptr)
                   : win::RegOpenKeyExA(root_, path.c_str(), 0, access_, &opened);
  if (rc != ERROR_SUCCESS) return false;
  CloseKey();
  key_ = opened;
  return true;
}

void Registry::CloseKey() {
  if (key_) win::RegCloseKey(key_);
  key_ = nullptr;
}

bool Registry::ValueExists(const std::string& name) {
  return key_ && win::RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool Registry::ValueExists(const std::wstring& name) {
  return key_ && win::RegQueryValueExW(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool Registry::DeleteValue(const std::string& name) {
  return key_ && win::RegDeleteValueA(key_, name.c_str()) == ERROR_SUCCESS;
}

bool Registry::DeleteValue(const std::wstring& name) {
  return key_ && win::RegDeleteValueW(key_, name.c_str()) == ERROR_SUCCESS;
}

bool Registry::ValueTypeAndSize(const std::string& name, DWORD& type, DWORD& size) {
  size = 0;
  return key_ && win::RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

std::optional<std::string> Registry::ReadString(const std::string& name) {
  DWORD type = 0, size = 0;
  if (!ValueTypeAndSize(name, type, size)) return "";
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::string data(size, '\0');
  if (size && win::RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                    &size) != ERROR_SUCCESS)
    return "";
  return data.substr(0, data.find('\0'));
}

std::optional<std::wstring> Registry::ReadWideString(const std::string& name) {
  const std::wstring wideName = WideName(name);
  DWORD type = 0, size = 0;
  if (!key_ || win::RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return L"";
  if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  DWORD room = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (size && win::RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, Writable(data.data()), &room) !=
                  ERROR_SUCCESS)
    return L"";
  return data.substr(0, data.find(L'\0'));
}

bool Registry::WriteString(const std::string& name, const std::string& text) {
  return key_ && win::RegSetValueExA(key_, name.c_str(), 0, REG_SZ, Bytes(text.c_str()),
                                     static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool Registry::WriteWideString(const std::string& name, const std::wstring& text) {
  return WriteWideString(WideName(name), text);
}

bool Registry::WriteWideString(const std::wstring& name, const std::wstring& text) {
  return key_ && win::RegSetValueExW(key_, name.c_str(), 0, REG_SZ, Bytes(text.c_str()),
                                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::optional<int32_t> Registry::ReadInteger(const std::string& name) {
  DWORD type = 0, value = 0, size = sizeof value;
  if (!key_ || win::RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                   ERROR_SUCCESS || type != REG_DWORD)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

bool Registry::WriteInteger(const std::string& name, int32_t value) {
  return key_ &&
         win::RegSetValueExA(key_, name.c_str(), 0, REG_DWORD, Bytes(&value), sizeof value) == ERROR_SUCCESS;
}

bool Registry::ReadBinary(const std::string& name, std::vector<uint8_t>& data) {
  DWORD type = 0, size = static_cast<DWORD>(data.size());
  return key_ && win::RegQueryValueExA(key_, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
}

bool Registry::WriteBinary(const std::string& name, const std::vector<uint8_t>& data) {
  return key_ && win::RegSetValueExA(key_, name.c_str(), 0, REG_BINARY, data.data(),
                                     static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

std::vector<std::string> Registry::ValueNames() {
  DWORD count = 0, longest = 0;
  if (!key_ || win::RegQueryInfoKeyA(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longest,
                                     nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return {};
  return EnumeratedNames(count, longest, [this](DWORD i, char* name, DWORD* length) {
    return win::RegEnumValueA(key_, i, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

namespace {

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

std::vector<std::string> Registry::SubKeyNames() { return key_ ? ChildKeyNames(key_) : std::vector<std::string>(); }

// With the accessor's own mask: a key that opens only for reading could not be worked on afterwards.
bool Registry::KeyExists(const std::string& path) {
  win::RegistryKey probe;
  return win::RegOpenKeyExA(root_, path.c_str(), 0, access_, probe.Put()) == ERROR_SUCCESS;
}

bool Registry::DeleteKey(const std::string& path) { return DeleteTree(root_, path); }

bool Registry::DeleteTree(HKEY parent, const std::string& path) {
  {
    // The key is closed before it is deleted.
    win::RegistryKey key;
    if (win::RegOpenKeyExA(parent, path.c_str(), 0, access_, key.Put()) != ERROR_SUCCESS) return false;
    for (const std::string& child : ChildKeyNames(key.Get())) DeleteTree(key.Get(), child);
  }
  // RegDeleteKeyA would delete in the program's own (32-bit) view; the Ex form takes the view bit.
  REGSAM view = access_ & (KEY_WOW64_64KEY | KEY_WOW64_32KEY);
  if (win::RegDeleteKeyExA.Available()) return win::RegDeleteKeyExA(parent, path.c_str(), view, 0) == ERROR_SUCCESS;
  return win::RegDeleteKeyA(parent, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace setup
