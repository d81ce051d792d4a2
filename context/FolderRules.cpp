// The folder rules over paths alone; no Windows calls but the comparison of names.
#include "context/FolderRules.h"

#include <initializer_list>

#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"

namespace install {

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The number of characters of a full path's drive or share part with its "\" ("C:\", "\\host\share\");
// 0 for a path that is not full, and for the device forms "\\?\" and "\\.\", which name folders in
// another spelling than the protected ones.
size_t RootLength(const std::wstring& path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') return 3;
  if (path.rfind(L"\\\\", 0) != 0) return 0;
  size_t host = path.find(L'\\', 2);
  if (host == std::wstring::npos || host == 2 || path.substr(2, host - 2) == L"?" || path.substr(2, host - 2) == L".")
    return 0;
  size_t share = path.find(L'\\', host + 1);
  return share == std::wstring::npos || share == host + 1 ? 0 : share + 1;
}

// True when the path is written the one way the protected folders are: no "/", no empty, "." or ".." part.
bool IsPlainlyWritten(const std::wstring& path, size_t root) {
  if (path.find(L'/') != std::wstring::npos) return false;
  for (size_t start = root, end; start < path.size(); start = end + 1) {
    end = path.find(L'\\', start);
    std::wstring part = path.substr(start, end - start);
    if (part.empty() || part == L"." || part == L"..") return false;
  }
  return true;
}

// The folder holding `folder`, with its "\"; empty for a root.
std::wstring ParentOf(const std::wstring& folder) {
  size_t slash = folder.rfind(L'\\', folder.size() - 2);
  return slash == std::wstring::npos ? L"" : folder.substr(0, slash + 1);
}

// A full path below its drive or share, written the one way the protected folders are.
bool IsPlainFullFolder(const std::wstring& candidate) {
  size_t root = RootLength(candidate);
  return root != 0 && candidate.size() > root && IsPlainlyWritten(candidate, root);
}

}  // namespace

bool MayRemoveFolder(const std::wstring& folder, const ProtectedFolders& kept) {
  std::wstring candidate = fs::EndingWithBackslash(folder);
  if (!IsPlainFullFolder(candidate)) return false;
  for (const std::vector<std::wstring>* list : {&kept.folders, &kept.trees})
    for (const std::wstring& other : *list)
      if (fs::IsSameOrInsideFolder(other, candidate)) return false;
  for (const std::wstring& profiles : kept.profileRoots)
    if (fs::IsSameOrInsideFolder(profiles, candidate) || fs::IsSamePath(ParentOf(candidate), fs::EndingWithBackslash(profiles))) return false;
  return true;
}

namespace {

bool LiesInsideAny(const std::wstring& folder, const std::vector<std::wstring>& trees) {
  for (const std::wstring& tree : trees)
    if (fs::IsInsideFolder(folder, tree)) return true;
  return false;
}

}  // namespace

bool MayHoldInstallation(const std::wstring& folder, const ProtectedFolders& kept) {
  return text::ContainsAsciiFolded(folder, L"sylv") && MayRemoveFolder(folder, kept) && !LiesInsideAny(folder, kept.trees);
}

bool MayHoldRecordedInstallation(const std::wstring& folder, const ProtectedFolders& kept) {
  return text::ContainsAsciiFolded(folder, L"sylv") && MayRemoveFolder(folder, kept) &&
         !LiesInsideAny(folder, kept.systemTrees);
}

bool IsSoundShellFolder(const std::wstring& value, const std::wstring& knownFolder, const std::wstring& installDir,
                        const ProtectedFolders& kept) {
  std::wstring candidate = fs::EndingWithBackslash(value);
  if (!IsPlainFullFolder(candidate) || fs::IsSameOrInsideFolder(candidate, installDir)) return false;
  bool isItsKnownFolder = fs::IsSamePath(candidate, fs::EndingWithBackslash(knownFolder));
  return isItsKnownFolder || MayRemoveFolder(candidate, kept);
}

}  // namespace install
