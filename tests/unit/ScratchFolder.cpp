// Scratch folders of the unit tests and the small file helpers that go with them.
#include "tests/unit/ScratchFolder.h"

#include "runtime/WideText.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  // Wine hands out process ids again within minutes: a folder of this name can only be a leftover of an
  // earlier test process that ended without its clean-up, and goes before this test makes its own. The
  // count keeps two scratch folders of one prefix in one process apart.
  static unsigned made = 0;
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + prefix + std::to_string(::GetCurrentProcessId()) + "_" + std::to_string(made++) + "\\";
  RemoveFolderTree(path_);
  created_ = ::CreateDirectoryA(path_.c_str(), nullptr) != FALSE;
}

ScratchFolder::~ScratchFolder() { RemoveFolderTree(path_); }

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) const {
  WriteAll(path_ + name, bytes);
  return path_ + name;
}

void RemoveFolderTree(const std::wstring& folder) {
  const std::wstring named = folder.empty() || folder.back() != L'\\' ? folder : folder.substr(0, folder.size() - 1);
  const DWORD attributes = named.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(named.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    ::RemoveDirectoryW(named.c_str()) || ::DeleteFileW(named.c_str());
    return;
  }
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileW((named + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = named + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        ::RemoveDirectoryW(path.c_str()) || ::DeleteFileW(path.c_str());
      else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveFolderTree(path);
      else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(named.c_str());
}

void RemoveFolderTree(const std::string& folder) {
  const int length = ::MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, folder.data(), static_cast<int>(folder.size()), wide.data(), length);
  RemoveFolderTree(wide);
}

std::wstring Wide(const std::string& path) { return text::WideFromCodePage(path, CP_ACP); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteAll(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace testing_support
