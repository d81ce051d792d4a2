// File-system questions through the seam, so that tests can answer them.
#include "runtime/FileSystem.h"

#include "runtime/Win32.h"

namespace fs {

bool PathExists(const std::string& path) { return win::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool FolderExists(const std::string& path) {
  DWORD attributes = win::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  HANDLE file = win::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string content;
  char chunk[4096];
  DWORD got = 0;
  bool ok = true;
  while ((ok = win::ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0) content.append(chunk, got);
  win::CloseHandle(file);
  if (!ok) return std::nullopt;
  return content;
}

}  // namespace fs
