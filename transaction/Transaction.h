// The run's transaction: what the setup changes is recorded in a journal first, replaced files are kept
// aside, and the whole either stays (commit) or goes back to how it was (roll-back), also after the
// run was cut short.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context/FolderRules.h"
#include "talk/BuiltInTexts.h"
#include "transaction/Journal.h"
#include "transaction/JournalTrust.h"

namespace install {

// One run's transaction, handed to whatever records a step of the run. A Run made by its own
// constructor, one moved from, or one that has ended, is no transaction: its Record calls do nothing and
// give true. A run that goes out of scope still active leaves its journal for the next run to settle.
class Run {
 public:
  Run() = default;
  Run(Run&& other) noexcept { *this = std::move(other); }
  Run& operator=(Run&& other) noexcept;

  // True between BeginRun and the commit or the roll-back.
  bool Active() const { return active_; }

  // Each Record call writes its step through to the disk before the caller takes it; false when the
  // step could not be recorded (then the caller must not take it). With no run active they do nothing
  // and give true.
  // A folder this run is about to create.
  bool RecordFolder(const std::wstring& folder);
  // A file this run is about to create where there is none.
  bool RecordNewFile(const std::wstring& path);
  // Of the paths, those where no file is yet, in one write through to the disk: a pass records all the
  // new files it will make before it makes the first, so that each needs no write of its own.
  bool RecordNewFiles(const std::vector<std::wstring>& paths);
  // An installed file about to be replaced from a copy written at `temp`.
  bool RecordReplacement(const std::wstring& temp, const std::wstring& target);
  // A snapshot of something before the run changes it (a registry entry, a folder); false also when
  // there is none to record (it could not be taken).
  bool RecordSnapshot(const std::optional<JournalStep>& snapshot);
  // A folder that the run is about to empty of its shortcuts: it goes when the run completes and leaves
  // it empty, and stays as it is when the run is undone.
  bool RecordEmptied(const std::wstring& folder);
  // Moves the file at `path` out of the way (beside it, under another name) until the run ends: the
  // commit removes it, the roll-back puts it back by its name alone, needing no room on the disk. False
  // when it could not be recorded or moved (the file is then where it was). With no run active it is
  // deleted.
  bool KeepAside(const std::wstring& path);
  // Leaves in `folder` a journal that names this run's, so that a run that looks there finds it; false
  // when it cannot.
  bool PointToRunFrom(const std::wstring& folder);

  // Puts the copy at `temp` in the place of `target` and keeps the installed file aside until the run
  // ends; false when the target is in use, read-only or a move fails, and the target is then as it was.
  // With no run active, or when this run made the target itself, the copy replaces it in one step.
  bool ReplaceKeeping(const std::wstring& temp, const std::wstring& target);

  // The bytes of the run's own files (kept files, journals) below `folder`, which go when the run ends;
  // never fails (a file it cannot measure counts nothing).
  uint64_t FileBytesBelow(const std::wstring& folder) const;

  // Notes `event` in the log as a failure and keeps `reason` (what failed, in the built-in texts) as what
  // made the active run fail; a run that failed already keeps its first failure and notes nothing more,
  // since the later ones follow from it. Never fails.
  void NoteFailure(const std::wstring& event, const setup::BuiltInText& reason);
  // The first failure of the active run as NoteFailure kept it; nothing when it met none (or no run is
  // active). Never fails.
  std::optional<setup::BuiltInText> FailureReason() const { return failure_; }

  // True when the run found an installation: it replaced a file or found the Uninstall entry.
  bool FoundInstallation() const;

  // Ends the run for good. When it kept files aside or moved the installation, every file it wrote and
  // every registry key it changed reach the disk first, and only then its commit record; then the kept
  // files go, then the journal (a first installation only removes its journal). A kept file still in use
  // goes when Windows next starts, and `leftForRestart`, when given, receives such files. False when the
  // end could not be made to hold (then the run is still active and must be rolled back).
  bool Commit(std::vector<std::wstring>* leftForRestart = nullptr);
  // Ends the run by putting back everything it changed; false when something could not be put back (the
  // journal then stays, for the next run to finish). True with no run active.
  bool RollBack();

 private:
  friend std::optional<Run> BeginRun(const std::wstring& folder, bool createdFolder);

  bool Record(const JournalStep& step);
  bool JournalFailed();
  bool KeptByRun(const std::wstring& kept) const;
  bool MadeByRun(const std::wstring& path) const;
  bool LeftAnythingToRemove() const;
  bool MakeDurable();
  void End();

  bool active_ = false;
  JournalFile journal_;
  std::vector<JournalStep> steps_;
  bool replaced_ = false;                     // an installed file was kept aside
  std::vector<std::wstring> leftForRestart_;  // files that Windows removes when it next starts
  std::vector<std::wstring> keptAside_;       // the kept files this run moved an installed file to
  std::optional<setup::BuiltInText> failure_;  // the first failure the run met, as its box names it
};

// Begins a run's transaction, its journal in `folder` (ending with "\"), which this run has just created
// when `createdFolder`; nothing, with nothing begun and the failure noted, when the journal cannot be
// created or the folder recorded.
std::optional<Run> BeginRun(const std::wstring& folder, bool createdFolder);

// How a journal left in a folder by an earlier run was settled.
enum class Recovery {
  None,         // no journal there
  Undone,       // the earlier run was rolled back: all it changed is as before it; its journal is gone
  Completed,    // the earlier run had completed: only what it kept was removed, then its journal
  Unreadable,   // the journal is not as a run writes it; nothing was touched
  Incomplete,   // something could not be settled; the journal stays
  Foreign,      // a step of the journal names a place that is not the product's; nothing was touched
  InUse,        // a run that is still going holds the journal; nothing was touched
  Unreachable,  // the journal a pointer leads to is on a drive or share that is not attached; nothing was touched
};

// What a journal found on the machine may name beyond its own folder, as the programs know it.
struct ProductPlaces {
  std::vector<std::wstring> namedFolders;  // the folders the Uninstall entry or this run names, ending with "\"
  RunPlaces fixed;                         // the Start-menu folders, shortcut files and keys (no folders of a run)
  ProtectedFolders neverRemoved;           // folders that no roll-back removes
};

// Which journal a recovery judged (the one a pointer leads to, when it does), and what it found outside.
struct RecoveryReport {
  std::wstring journal;
  std::wstring outside;  // for Foreign: the first path or key outside the product's places
};

// Settles the journal that a run cut short left in `folder` (ending with "\"), noting in the run's log
// what could not be put back. A journal is settled only when this run alone can open it and every step
// of it names the product's places (`product`, with the folders of the journal's run): otherwise it and
// everything else stay untouched. Fills `report` when given.
Recovery RecoverInterruptedRun(const std::wstring& folder, const ProductPlaces& product = {},
                               RecoveryReport* report = nullptr);

// The path of the journal in `folder` (ending with "\").
std::wstring JournalPathOf(const std::wstring& folder);

}  // namespace install
