// Installation folders made with the rights of Program Files, given as the folder is made: no moment
// passes in which another user could write into it.
#include "install/FolderRights.h"

#include "runtime/PathRule.h"
#include "runtime/SecurityDescriptor.h"
#include "runtime/Win32.h"

namespace install {

namespace {

// Protected (P): nothing inherited from the parent. Each entry for the folder, its sub-folders (CI) and
// its files (OI): Administrators (BA) and SYSTEM (SY) all access, Users (BU) read and execute.
constexpr wchar_t kProgramFilesRights[] = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";

}  // namespace

bool NeedsOwnRights(const std::wstring& folder, const std::wstring& programFiles) {
  return programFiles.empty() || !fs::IsSameOrInsideFolder(folder, programFiles);
}

bool CreateInstallationFolder(const std::wstring& folder, const std::wstring& programFiles) {
  if (!NeedsOwnRights(folder, programFiles)) return win::CreateDirectoryW(folder.c_str(), nullptr) != 0;
  win::SecurityDescriptor rights(kProgramFilesRights);
  return win::CreateDirectoryW(folder.c_str(), rights.Attributes()) != 0;
}

}  // namespace install
