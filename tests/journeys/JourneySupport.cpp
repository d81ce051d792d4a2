// Journey support: registry and file helpers over the journey's own prefix.
#include "tests/journeys/JourneySupport.h"

namespace journey {

namespace {

// Prepares and inspects registry and files with direct Windows calls, apart from the setup under
// test. Registry access goes through this flag, so a 32-bit and a 64-bit test build see the same
// keys. Failures do not stop a test: they show as false, "<missing>", an empty list or no change.
constexpr REGSAM kView = KEY_WOW64_64KEY;

}  // namespace

void SetString(HKEY root, const std::string& path, const std::string& name, const std::string& value) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | kView, nullptr, &key, nullptr)) return;
  ::RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  ::RegCloseKey(key);
}

void DeleteValue(HKEY root, const std::string& path, const std::string& name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS | kView, &key)) return;
  ::RegDeleteValueA(key, name.c_str());
  ::RegCloseKey(key);
}

std::string GetString(HKEY root, const std::string& path, const std::string& name) {
  HKEY key = nullptr;
  char data[4096] = {};
  // One byte is held back from the zeroed buffer, so the text stays terminated even if the stored
  // value is not. A value over 4095 bytes does not fit and reads as "<missing>".
  DWORD size = sizeof data - 1;
  bool found = ::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | kView, &key) == ERROR_SUCCESS &&
               ::RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) ==
                   ERROR_SUCCESS;
  if (key) ::RegCloseKey(key);
  return found ? std::string(data) : "<missing>";
}

bool KeyExists(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | kView, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

bool FileExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  // The first test is needed: INVALID_FILE_ATTRIBUTES has all bits set, so a missing path would
  // otherwise pass for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  // The folder must end with a backslash: "C:\Work" would become "C:\Work*" and list its
  // neighbours.
  HANDLE find = ::FindFirstFileA((folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = entry.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(find, &entry));
  ::FindClose(find);
  return names;
}

bool CopyInto(const std::string& file, const std::string& folder) {
  std::string name = file.substr(file.rfind('\\') + 1);
  ::CreateDirectoryA(folder.c_str(), nullptr);
  return ::CopyFileA(file.c_str(), (folder + name).c_str(), FALSE);
}

std::vector<Box> RunToEndAnsweringOk(Process& setup, DWORD timeoutMs) {
  std::vector<Box> boxes;
  DWORD start = ::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps round to zero. On a timeout the
  // boxes so far are returned and the setup may still be running.
  while (setup.Running() && ::GetTickCount() - start < timeoutMs) {
    Box box = setup.WaitForBox(1000);
    if (!box.hwnd) continue;
    boxes.push_back(box);
    Press(box, IDOK);
  }
  return boxes;
}

}  // namespace journey
