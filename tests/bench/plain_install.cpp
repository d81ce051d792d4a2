// plain_install: the floor of an unattended installation, as a process of its own: every file of both
// manifests written from the program's resources with one WriteFile each, nothing else.
// Usage: plain_install.exe FOLDER (ending with "\")
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "install/Manifest.h"
#include "tests/bench/PlainWrite.h"

namespace {

void WriteAll(const std::string& manifest, const std::wstring& folder) {
  size_t start = 0;
  for (size_t end; (end = manifest.find(';', start)) != std::string::npos; start = end + 1)
    WritePlainly(install::SplitItem(manifest.substr(start, end - start), folder));
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 2;
  const std::wstring folder = argv[1];
  ::CreateDirectoryW(folder.c_str(), nullptr);
  ::CreateDirectoryW((folder + L"language").c_str(), nullptr);
  WriteAll(install::LanguageFileList, folder);
  WriteAll(install::MainFileList, folder);
  return 0;
}
