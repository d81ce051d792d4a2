// Folders and files as they were before a run (the Start-menu folders, the desktop shortcut), recorded
// as journal steps and put back byte for byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "transaction/Journal.h"

namespace install {

// The folder (ending with "\") with every folder and file below it and their bytes, or that it is
// absent; nothing when something in it cannot be read. Folder links below it are not followed.
std::optional<JournalStep> SnapshotTree(const std::wstring& folder);

// The file with its bytes, or that it is absent; nothing when it exists but cannot be read.
std::optional<JournalStep> SnapshotFile(const std::wstring& path);

// The paths (relative to its folder) of the entries of a snapshot of a folder as SnapshotTree wrote it;
// nothing for any other step. Never fails.
std::optional<std::vector<std::wstring>> SnapshotEntryPaths(const JournalStep& step);

// True when the step is a snapshot as SnapshotTree or SnapshotFile wrote it. Never fails.
bool IsFolderSnapshot(const JournalStep& step);

// Makes again every folder and file the step recorded, with the recorded bytes; what was absent is
// left to the steps that made it. False when any of it could not be written.
bool RestoreFolderSnapshot(const JournalStep& step);

}  // namespace install
