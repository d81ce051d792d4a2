// The chosen installation folder: its full path and its identity against the folder found before.
#include "setup/FolderChoice.h"

#include <optional>

#include "runtime/FileSystem.h"
#include "runtime/Text.h"
#include "setup/SylvSetupForm.h"
#include "setup/SystemLocations.h"

namespace setup {

// A relative text would name a folder below whatever the current folder happens to be.
bool MakeFullFolderPath(std::string& folder) {
  if (!fs::IsAbsolutePath(folder)) return false;
  std::optional<std::string> full = fs::FullPath(folder);
  if (!full) return false;
  folder = *full;
  WithTrailingBackslash(folder);
  return true;
}

FolderVerdict AcceptFolder(std::string& folder) {
  bool absolute = MakeFullFolderPath(folder);
  WithTrailingBackslash(folder);
  if (!PathHasProductWord(folder)) return FolderVerdict::NoProductWord;
  if (!absolute || !MakeFolderWithParents(folder)) return FolderVerdict::Unusable;
  return FolderVerdict::Accepted;
}

// The same folder may be spelt in many ways (letter case, slashes, short names): only its identity
// tells a move from a new spelling.
bool IsOtherFolder(const std::string& initial, const std::string& chosen) {
  if (std::optional<bool> same = fs::SameFileIdentity(initial, chosen)) return !*same;
  return text::AsciiLower(initial) != text::AsciiLower(chosen);
}

}  // namespace setup
