// The installation folder: the shell's folder dialog, the folder rules, and what the chosen folder means.
// Folders are UTF-16 throughout: a folder of any letters is the folder the user named.
#pragma once

#include <string>
#include <vector>

namespace install {
class Run;
}

namespace setup {

// What the folder rule says of a typed or requested installation folder.
enum class FolderVerdict {
  Accepted,       // a full path that contains "sylv", and it exists now
  NoProductWord,  // its path does not contain "sylv"
  Unusable,       // not an absolute path, or it cannot be created
  Kept,           // a folder that no installation may be: a never-removed folder itself (Documents, a
                  // profile, Program Files, ...) or one above it, or a folder inside Windows
};

// The folder rule: `folder` becomes its full path with a final "\", then must contain "sylv", be a folder
// an installation may be (MayHoldRecordedInstallation, so that its uninstaller finds and removes it) and
// exist or be created with every missing level (as MakeFolderWithParents, within `run`, which receives
// `programFiles` and `made`). Nothing is created for a folder it refuses.
FolderVerdict AcceptFolder(install::Run& run, std::wstring& folder, const std::wstring& programFiles,
                           std::vector<std::wstring>* made = nullptr);

// True when the two folders are different places: by their identity on disk when both exist, else
// by their texts, letter case aside (fs::IsSamePath). Never fails.
bool IsOtherFolder(const std::wstring& initial, const std::wstring& chosen);

// True when the path, with the ASCII letters folded, contains the product word "sylv".
bool PathHasProductWord(const std::wstring& path);
// The folders to make, outermost first, for `path` to exist: each level of the path without its
// final "\" (a drive level keeps it, "C:\"); the server of a UNC path is no level.
std::vector<std::wstring> FolderLevels(const std::wstring& path);
// True when `path` is a folder now, creating each missing level in turn (outside the program files folder
// `programFiles` with rights of its own, as CreateInstallationFolder); false when a level cannot be made
// (levels made before stay). While `run` is active each level is recorded in it before it is made, so
// that undoing the run removes it again; `made`, when given, receives the levels it made.
bool MakeFolderWithParents(install::Run& run, const std::wstring& path, const std::wstring& programFiles,
                           std::vector<std::wstring>* made = nullptr);

// Shows the shell's folder dialog with `title`, opening at `folder`; true when the user chose a
// folder, which is then in `folder`. A `folder` that names no existing folder is emptied first;
// false without a dialog when the shell's allocator is unavailable.
bool BrowseForFolder(const std::wstring& title, std::wstring& folder);

}  // namespace setup
