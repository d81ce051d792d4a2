// Journey support: registry and file helpers over the journey's own prefix.
#include "tests/driver/JourneySupport.h"

#include <shlobj.h>

namespace journey {

namespace {

// Reads and writes registry values, files, folders and shell links directly, so that a journey can
// prepare a state and check what a program left behind. Registry access goes through kView, the
// 64-bit view, and only SetWideStringInBothViews writes the 32-bit one too. Folder arguments that
// are joined with a name must end in a backslash. A registry text that cannot be read, or a file
// that cannot be opened, comes back as "<missing>", which keeps it apart from an empty one. The
// link readers need COM initialised on the calling thread.
constexpr REGSAM kView = KEY_WOW64_64KEY;

}  // namespace

// Missing keys on the path are created. The stored size counts the ending null: "abc" is written
// as 4 bytes.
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
  // One byte less than the zeroed buffer, so a value stored without its ending null still ends
  // there. A value over 4095 bytes does not fit and counts as missing.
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

bool WaitUntilHolding(const Process& holder) {
  const std::string ready = "file_holder_" + std::to_string(holder.Id());
  auto said = [&] {
    HANDLE event = ::OpenEventA(SYNCHRONIZE, FALSE, ready.c_str());
    if (event) ::CloseHandle(event);
    return event != nullptr;
  };
  // The wait ends when the event is there, the holder has ended or the time is over. Asking again
  // afterwards leaves true only for a holder that has its file open and still runs.
  return holder.Started() && WaitUntil([&] { return said() || !holder.Running(); }) && said() && holder.Running();
}

bool FileExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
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

std::wstring WideLinkTarget(const std::wstring& path) {
  IShellLinkW* shell = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shell))))
    return L"";
  // The item list names the target in UTF-16; Wine keeps the path text beside it in the system's code page.
  wchar_t target[MAX_PATH * 2] = {};
  PIDLIST_ABSOLUTE items = nullptr;
  if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(path.c_str(), STGM_READ)) && SUCCEEDED(shell->GetIDList(&items)) && items) {
    ::SHGetPathFromIDListW(items, target);
    ::CoTaskMemFree(items);
  }
  if (file) file->Release();
  shell->Release();
  return target;
}

std::wstring GetWideString(HKEY root, const std::string& path, const std::wstring& name) {
  HKEY key = nullptr;
  wchar_t data[4096] = {};
  // The size is in bytes, so a whole wchar_t is kept back for the ending null: 8192 - 2 = 8190.
  DWORD size = sizeof data - sizeof(wchar_t), type = 0;
  bool found = ::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | kView, &key) == ERROR_SUCCESS &&
               ::RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) ==
                   ERROR_SUCCESS && type == REG_SZ;
  if (key) ::RegCloseKey(key);
  return found ? std::wstring(data) : L"<missing>";
}

void SetWideStringInBothViews(HKEY root, const std::string& path, const std::wstring& name, const std::wstring& value) {
  for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
    HKEY key = nullptr;
    // A view that fails is skipped, so that the other one is still written.
    if (::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr)) continue;
    ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
  }
}

bool ReadLink(const std::string& path, Link& link) {
  IShellLinkA* shell = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shell))))
    return false;
  std::wstring wide(path.size() + 1, L'\0');
  // With a length of -1 the call also converts and counts the ending null: an ASCII path of 10
  // characters gives 11, and the string is cut back to 10.
  wide.resize(::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1);
  bool ok = SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
            SUCCEEDED(file->Load(wide.c_str(), STGM_READ));
  if (ok) {
    char text[MAX_PATH * 2] = {};
    // The getters share one buffer, so each text is copied into link before the next call
    // overwrites it. SLGP_RAWPATH leaves environment variables in the target unexpanded.
    shell->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH), link.target = text;
    shell->GetWorkingDirectory(text, sizeof text), link.folder = text;
    shell->GetDescription(text, sizeof text), link.description = text;
    shell->GetArguments(text, sizeof text), link.arguments = text;
    shell->GetIconLocation(text, sizeof text, &link.icon), link.iconPath = text;
    std::string bytes = ReadBytes(path);
    // The field takes 4 bytes from 0x3C, so at least 0x40 bytes must be there. The 9 characters of
    // "<missing>" fall short, and showCommand then keeps its value.
    if (bytes.size() >= 0x40) link.showCommand = *reinterpret_cast<const DWORD*>(bytes.data() + 0x3C);
  }
  if (file) file->Release();
  shell->Release();
  return ok;
}

std::vector<RegValue> ValuesOf(HKEY root, const std::string& path) {
  std::vector<RegValue> values;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ | kView, &key) != ERROR_SUCCESS) return values;
  for (DWORD i = 0;; ++i) {
    char name[256] = {};
    BYTE data[4096] = {};
    // The call overwrites both lengths with what it stored, so they are set anew for each value.
    DWORD nameLength = sizeof name, type = 0, size = sizeof data - 1;
    if (::RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    RegValue value{name, type, "", 0};
    if (type == REG_SZ) value.text = reinterpret_cast<char*>(data);
    if (type == REG_DWORD) value.number = *reinterpret_cast<DWORD*>(data);
    values.push_back(value);
  }
  ::RegCloseKey(key);
  return values;
}

std::string ShellFolder(HKEY root, const std::string& name) {
  std::string folder = GetString(root, std::string(kCurrentVersionKey) + "\\Explorer\\Shell Folders", name);
  return folder + "\\";
}

unsigned long long FolderBytes(const std::string& folder) {
  unsigned long long total = 0;
  WIN32_FIND_DATAA entry;
  HANDLE find = ::FindFirstFileA((folder + "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    std::string name = entry.cFileName;
    // Following these two would lead back to the same folder or its parent, and the recursion
    // would not end.
    if (name == "." || name == "..") continue;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) total += FolderBytes(folder + name + "\\");
    else total += (static_cast<unsigned long long>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
  } while (::FindNextFileA(find, &entry));
  ::FindClose(find);
  return total;
}

namespace {

// The path from folder downwards is carried in below, which is empty or ends in a backslash, and
// it forms the key, such as sub\a.txt. Folders get no entry of their own, so an empty one leaves
// no trace.
void CollectFiles(const std::string& folder, const std::string& below, Files& files) {
  for (const std::string& name : FolderEntries(folder + below)) {
    std::string path = below + name;
    if (FolderExists(folder + path)) CollectFiles(folder, path + "\\", files);
    else files[path] = ReadBytes(folder + path);
  }
}

}  // namespace

Files FilesBelow(const std::string& folder) {
  Files files;
  CollectFiles(folder, "", files);
  return files;
}

std::string ReadBytes(const std::string& path) {
  // Sharing for writing lets the open succeed while another program still has the file open to
  // write, provided that program shares reading.
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes(::GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(file);
  return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

std::string Today() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  char text[16];
  wsprintfA(text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
  return text;
}

std::vector<Box> RunToEndAnsweringOk(Process& setup, DWORD timeoutMs) {
  std::vector<Box> boxes;
  DWORD start = ::GetTickCount();
  while (setup.Running() && ::GetTickCount() - start < timeoutMs) {
    // Waits a second at a time, so that the caller's time limit is looked at between boxes that do
    // not come.
    Box box = setup.WaitForBox(1000);
    if (!box.hwnd) continue;
    // Stored before the press, so a box without an OK button, which ends the loop, is still the
    // last one in the list.
    boxes.push_back(box);
    if (!Press(box, IDOK)) break;
  }
  return boxes;
}

}  // namespace journey
