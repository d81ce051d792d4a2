// The journal of a run: each step recorded, and written through to the disk, before it is taken.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/HandleOwner.h"

namespace install {

// What a step of the run does; the names are the journal's words.
enum class StepKind {
  Folder,     // "folder" path: a folder this run creates
  NewFile,    // "new" path: a file this run creates where there was none
  Replace,    // "replace" target temp kept: the installed file goes to kept, the copy at temp takes its place
  Pointer,    // "pointer" path: a journal of another folder that only names this one
  RegKey,     // "regkey" key state values...: a key of HKEY_LOCAL_MACHINE as it was before the run
  RegValue,   // "regvalue" key name state: one value of a key of HKEY_LOCAL_MACHINE as it was
  Tree,       // "tree" folder state entries...: a folder with everything below it as it was
  File,       // "file" path state bytes: one file as it was
  Commit,     // "commit": the run is complete; what it kept may go
  Aside,      // "aside" path kept: a file the run removes, moved to kept until the run ends
  Emptied,    // "emptied" path: a folder the run empties of its shortcuts; it goes at the end when empty
};

// One step: its kind and its fields (paths as UTF-16, snapshots in their encoded form).
struct JournalStep {
  StepKind kind;
  std::vector<std::wstring> paths;
  std::vector<std::string> data;
};

// The line that records a step: a checksum of the rest, the kind's word and the fields, tab-separated,
// closed by "\n". Never fails.
std::string EncodeStep(const JournalStep& step);
// The first line of every journal.
std::string JournalHeader();
// The whole text of a journal that only points to the journal at `journal`.
std::string PointerJournal(const std::wstring& journal);

// A journal's text as read back. Each step reached the disk before it was taken, so the journal is
// its beginning up to the first line that is not as EncodeStep wrote it (a last line without its "\n"
// among them): that line and all after it are left out. A first line that is not the header makes the
// whole journal unreadable, as does a pointer's journal with anything but its one line.
struct ParsedJournal {
  bool readable = false;
  std::vector<JournalStep> steps;
  std::wstring pointsTo;  // set for a journal that only points to another one
};
ParsedJournal ParseJournal(std::string_view text);

// The journal file of a run, held open from its creation until Close; one owner of the handle.
class JournalFile {
 public:
  // Creates the file (never over an existing one) with its header, written through to the disk;
  // false when it cannot, with no file of its making left and the Windows error of the failure.
  bool Create(const std::wstring& path);
  // Appends the step's line and makes it reach the disk; false when it did not, and then every
  // later Append fails too, so that no line follows a broken one.
  bool Append(const JournalStep& step);
  // Appends the lines of all the steps and makes them reach the disk at once; false as for Append.
  bool Append(const std::vector<JournalStep>& steps);
  // Closes the file; the file stays.
  void Close();
  bool IsOpen() const { return file_.Valid(); }
  const std::wstring& Path() const { return path_; }

 private:
  bool WriteThrough(const std::string& bytes);

  win::KernelHandle file_;
  std::wstring path_;
  bool broken_ = false;
};

// The journal's name in an installation folder (ending with "\").
std::wstring JournalPathIn(const std::wstring& folder);
// Where a run sets the file `path` aside until its commit: beside it, as "~NAME.kept". Never fails.
std::wstring AsidePathFor(const std::wstring& path);

}  // namespace install
