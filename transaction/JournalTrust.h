// Whether a journal found on the machine is the product's own, as a pure function: a recovery runs
// with an administrator's rights over a folder that others may write, so it carries out a journal only
// when every step of it names the run's own places.
#pragma once

#include <string>
#include <vector>

#include "transaction/Journal.h"

namespace install {

// The places a journal's steps may name; folders end with "\".
struct RunPlaces {
  std::wstring journalFolder;               // the folder the journal lies in
  std::vector<std::wstring> pointerFolders;  // other folders of the run: a pointer step may name their journal
  std::vector<std::wstring> menuFolders;     // the product's Start-menu folders
  std::vector<std::wstring> shortcutFiles;   // the product's desktop and Startup shortcut files
  std::vector<std::wstring> keys;            // the product's own keys of HKEY_LOCAL_MACHINE
  std::wstring compatibilityKey;             // the key of the player's compatibility value
  std::wstring playerName;                   // the player's file name, as that value names it
};

// A path that a step reaches below one of the run's folders: nothing on the way from `folder` to
// `path` may be a link, or the step would act on a place outside the folder.
struct PathBelow {
  std::wstring folder, path;
};

// What JudgeJournal found.
struct JournalVerdict {
  bool own = true;
  std::wstring outside;          // when not own: the first path or key that is none of the run's places
  std::vector<PathBelow> below;  // when own: every path the steps reach inside a folder, to be checked for links
};

// Own exactly when every step names only the run's places: a path in the journal's folder or in a
// pointer folder (any depth), in a Start-menu folder, or a shortcut file; a folder step may also name
// a level above the run's folders, which the run made for them; a pointer names the journal of a
// pointer folder; a registry step names one of the keys, or the compatibility value of a run folder's
// player; a snapshot of a folder is of a Start-menu folder and its entries are plain names below it;
// a snapshot of a file is of a shortcut file; a file set aside is one a new file step may name, kept
// beside itself under "~" + its name + ".kept"; a folder emptied of its shortcuts is a Start-menu folder. A path must be full (a drive or a share), without a "."
// or ".." part, an empty part, "/", a stream's ":" or a wildcard. Never fails.
JournalVerdict JudgeJournal(const std::vector<JournalStep>& steps, const RunPlaces& places);

// True when `path` names a place a path may name: full, and no part of it is ".", "..", empty (a final
// "\" aside) or holds "/", ":" (after the drive's), "*", "?", "\"", "<", ">" or "|". Never fails.
bool IsPlainFullPath(const std::wstring& path);

}  // namespace install
