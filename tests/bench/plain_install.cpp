// plain_install: the floor of an unattended installation, as a process of its own: every file of both
// manifests written from the program's resources with one WriteFile each, nothing else.
// Usage: plain_install.exe FOLDER (ending with "\")
#include <windows.h>

#include <string>

#include "install/Manifest.h"

namespace {

void WriteAll(const std::string& manifest, const std::string& folder) {
  size_t start = 0;
  for (size_t end; (end = manifest.find(';', start)) != std::string::npos; start = end + 1) {
    install::PayloadItem parts = install::SplitItem(manifest.substr(start, end - start), folder);
    HRSRC found = ::FindResourceA(nullptr, parts.resourceName.c_str(), parts.kind.c_str());
    HGLOBAL loaded = ::LoadResource(nullptr, found);
    HANDLE file = ::CreateFileA(parts.targetPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, ::LockResource(loaded), ::SizeofResource(nullptr, found), &written, nullptr);
    ::CloseHandle(file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  ::CreateDirectoryA(folder.c_str(), nullptr);
  ::CreateDirectoryA((folder + "language").c_str(), nullptr);
  WriteAll(install::LanguageFileList, folder);
  WriteAll(install::MainFileList, folder);
  return 0;
}
