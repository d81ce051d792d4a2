// The folder rules over paths alone; no Windows calls but the comparison of names.
#include "install/FolderRules.h"

#include <initializer_list>

#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"

namespace install {

namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The number of characters of a full path's drive or share part with its "\" ("C:\", "\\host\share\");
// 0 for a path that is not full, and for the device forms "\\?\" and "\\.\", which name folders in
// another spelling than the protected ones.
size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') return 3;
  if (path.rfind("\\\\", 0) != 0) return 0;
  size_t host = path.find('\\', 2);
  if (host == std::string::npos || host == 2 || path.substr(2, host - 2) == "?" || path.substr(2, host - 2) == ".")
    return 0;
  size_t share = path.find('\\', host + 1);
  return share == std::string::npos || share == host + 1 ? 0 : share + 1;
}

// True when the path is written the one way the protected folders are: no "/", no empty, "." or ".." part.
bool IsPlainlyWritten(const std::string& path, size_t root) {
  if (path.find('/') != std::string::npos) return false;
  for (size_t start = root, end; start < path.size(); start = end + 1) {
    end = path.find('\\', start);
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}

// The folder holding `folder`, with its "\"; empty for a root.
std::string ParentOf(const std::string& folder) {
  size_t slash = folder.rfind('\\', folder.size() - 2);
  return slash == std::string::npos ? "" : folder.substr(0, slash + 1);
}

// A full path below its drive or share, written the one way the protected folders are.
bool IsPlainFullFolder(const std::string& candidate) {
  size_t root = RootLength(candidate);
  return root != 0 && candidate.size() > root && IsPlainlyWritten(candidate, root);
}

}  // namespace

bool MayRemoveFolder(const std::string& folder, const ProtectedFolders& kept) {
  std::string candidate = fs::EndingWithBackslash(folder);
  if (!IsPlainFullFolder(candidate)) return false;
  for (const std::vector<std::string>* list : {&kept.folders, &kept.trees})
    for (const std::string& other : *list)
      if (fs::IsSameOrInsideFolder(other, candidate)) return false;
  for (const std::string& profiles : kept.profileRoots)
    if (fs::IsSameOrInsideFolder(profiles, candidate) || fs::IsSamePath(ParentOf(candidate), fs::EndingWithBackslash(profiles))) return false;
  return true;
}

namespace {

bool LiesInsideAny(const std::string& folder, const std::vector<std::string>& trees) {
  for (const std::string& tree : trees)
    if (fs::IsInsideFolder(folder, tree)) return true;
  return false;
}

}  // namespace

bool MayHoldInstallation(const std::string& folder, const ProtectedFolders& kept) {
  return text::ContainsAsciiFolded(folder, "sylv") && MayRemoveFolder(folder, kept) && !LiesInsideAny(folder, kept.trees);
}

bool MayHoldRecordedInstallation(const std::string& folder, const ProtectedFolders& kept) {
  return text::ContainsAsciiFolded(folder, "sylv") && MayRemoveFolder(folder, kept) &&
         !LiesInsideAny(folder, kept.systemTrees);
}

bool IsSoundShellFolder(const std::string& value, const std::string& knownFolder, const std::string& installDir,
                        const ProtectedFolders& kept) {
  std::string candidate = fs::EndingWithBackslash(value);
  if (!IsPlainFullFolder(candidate) || fs::IsSameOrInsideFolder(candidate, installDir)) return false;
  bool isItsKnownFolder = fs::IsSamePath(candidate, fs::EndingWithBackslash(knownFolder));
  return isItsKnownFolder || MayRemoveFolder(candidate, kept);
}

}  // namespace install
