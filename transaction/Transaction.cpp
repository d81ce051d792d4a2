// The run's transaction over the journal: every change is recorded before it is made, and settled one
// way or the other by the same steps whether the run is still here or an earlier one was cut short.
#include "transaction/Transaction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "context/SetupContext.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/PathRule.h"
#include "runtime/Random.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "transaction/FolderSnapshot.h"
#include "transaction/JournalTrust.h"
#include "transaction/RecoveryDecision.h"
#include "transaction/RegistrySnapshot.h"

namespace install {

namespace {

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// The installed file's place while its replacement is on trial: beside the copy, never a payload name.
std::wstring KeptPathFor(const std::wstring& temp) { return temp + L".kept"; }

bool Move(const std::wstring& from, const std::wstring& to) {
  return win::MoveFileExW(from.c_str(), to.c_str(), kMoveFlags) != 0;
}

// A file in use (a running program) cannot be deleted but can be renamed, and go when Windows next
// starts. It leaves its name first, for a name of its own in the same folder: the deletion at the
// restart then takes only this file, never one that a later run installs under the old name. A file
// that cannot even be renamed (held without leave to be deleted) is left to the restart as it is.
// The name that goes at the restart; nothing when none could be given.
std::optional<std::wstring> RemoveAtRestart(const std::wstring& path) {
  constexpr int kAttempts = 8;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::wstring mark = text::WideFromCodePage(text::Digits(rnd::NextRandom(), 16), CP_ACP);
    const std::wstring aside = path + L"." + mark + L".gone";
    if (!win::MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
      if (win::GetLastError() == ERROR_ALREADY_EXISTS || win::GetLastError() == ERROR_FILE_EXISTS) continue;
      break;
    }
    if (win::MoveFileExW(aside.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return aside;
    win::MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);  // it cannot go: it stays as it was
    return std::nullopt;
  }
  if (win::MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return path;
  return std::nullopt;
}

// The files left to the next start of Windows go into `leftForRestart` when it is given.
using RestartList = std::vector<std::wstring>*;

bool Remove(const std::wstring& path, RestartList leftForRestart) {
  if (fs::DeleteFileForGood(path)) return true;
  std::optional<std::wstring> goes = RemoveAtRestart(path);
  if (!goes) return false;
  setup::NoteWide(L"Left for the next start of Windows: " + path + (*goes == path ? L"" : L", as " + *goes));
  if (leftForRestart) leftForRestart->push_back(*goes);
  return true;
}

bool Apply(FileMove move, const JournalStep& step, RestartList left) {
  const std::wstring &target = step.paths[0], &temp = step.paths[1], &kept = step.paths[2];
  switch (move) {
    case FileMove::TargetToTemp: return Move(target, temp);
    case FileMove::KeptToTarget: return Move(kept, target);
    case FileMove::TempToTarget: return Move(temp, target);
    case FileMove::DeleteTemp: return Remove(temp, left);
    case FileMove::DeleteKept: return Remove(kept, left);
  }
  return false;
}

// A file set aside goes back by its name alone, or goes for good once the run has completed.
bool SettleAside(const JournalStep& step, Outcome outcome, RestartList left) {
  const std::wstring &path = step.paths[0], &kept = step.paths[1];
  if (outcome == Outcome::RollForward) return Remove(kept, left);
  return !fs::PathExists(kept) || Move(kept, path);
}

bool SettleReplacedFile(const JournalStep& step, Outcome outcome, RestartList left) {
  ReplacedState state{fs::PathExists(step.paths[0]), fs::PathExists(step.paths[1]), fs::PathExists(step.paths[2])};
  for (FileMove move : SettleReplaced(state, outcome))
    if (!Apply(move, step, left)) return false;
  return true;
}

bool SettleStep(const JournalStep& step, Outcome outcome, RestartList left) {
  const bool back = outcome == Outcome::RollBack;
  switch (step.kind) {
    case StepKind::NewFile: return !back || Remove(step.paths[0], left);
    case StepKind::Replace: return SettleReplacedFile(step, outcome, left);
    case StepKind::RegKey:
    case StepKind::RegValue: return !back || RestoreRegistry(step);
    case StepKind::Tree:
    case StepKind::File: return !back || RestoreFolderSnapshot(step);
    case StepKind::Aside: return SettleAside(step, outcome, left);
    case StepKind::Folder:
    case StepKind::Pointer:  // removed once the journal is gone
    case StepKind::Emptied:
    case StepKind::Commit: return true;
  }
  return false;
}

// Only an empty folder goes: what others put there keeps it. A never-removed folder stays in any case.
void RemoveFolderWhenEmpty(const std::wstring& folder, const ProtectedFolders* kept) {
  const std::wstring path = fs::WithoutTrailingBackslash(folder);
  if (kept && !MayRemoveFolder(path, *kept)) return;
  win::RemoveDirectoryW(path.c_str());
}

// How the journal is let go of at the end of a settlement: the hold on it closed first, and the
// never-removed folders that no roll-back removes (none for a run's own roll-back); and where the files
// left to the next start of Windows are listed (only a run's own commit keeps them).
struct JournalEnd {
  win::KernelHandle* hold = nullptr;
  const ProtectedFolders* kept = nullptr;
  RestartList leftForRestart = nullptr;
};

// Latest step first, so that each finds the state its own step left. The journal goes once every step
// is settled, then the pointers that lead to it (a pointer left alone is settled by the next run that
// finds it, its journal gone), and the folders last, once the journals they hold are gone: those the run
// made when it is undone, those it emptied of its shortcuts when it completed.
bool Settle(const std::vector<JournalStep>& steps, Outcome outcome, const std::wstring& journal, JournalEnd end = {}) {
  bool ok = true;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (step->kind == StepKind::Pointer || SettleStep(*step, outcome, end.leftForRestart)) continue;
    ok = false;
    setup::NoteWide(L"Not put back: " + (step->paths.empty() ? std::wstring(L"the run's commit") : step->paths[0]));
  }
  if (end.hold) end.hold->Reset();
  if (!ok || !fs::DeleteFileForGood(journal)) return false;
  for (const JournalStep& step : steps)
    if (step.kind == StepKind::Pointer && !Remove(step.paths[0], end.leftForRestart)) setup::NoteWide(L"Not removed: " + step.paths[0]);
  const StepKind emptiedNow = outcome == Outcome::RollBack ? StepKind::Folder : StepKind::Emptied;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    if (step->kind == emptiedNow) RemoveFolderWhenEmpty(step->paths[0], end.kept);
  return true;
}

bool IsWellFormed(const JournalStep& step) {
  switch (step.kind) {
    case StepKind::Replace: return step.paths.size() == 3;
    case StepKind::Aside: return step.paths.size() == 2;
    case StepKind::RegKey:
    case StepKind::RegValue: return IsRegistrySnapshot(step);
    case StepKind::Tree:
    case StepKind::File: return IsFolderSnapshot(step);
    default: return true;
  }
}

// The steps of a journal's text as far as a run wrote them; nothing when it has no header.
std::optional<ParsedJournal> JournalOfText(const std::string& text) {
  ParsedJournal parsed = ParseJournal(text);
  if (!parsed.readable) return std::nullopt;
  // A step not as a run records it ends the journal as a line not as written does.
  auto bad = std::find_if_not(parsed.steps.begin(), parsed.steps.end(), IsWellFormed);
  parsed.steps.erase(bad, parsed.steps.end());
  return parsed;
}

Recovery Settled(Outcome outcome) { return outcome == Outcome::RollBack ? Recovery::Undone : Recovery::Completed; }

// A journal found on the machine, held open so that no other run writes or removes it meanwhile.
struct FoundJournal {
  Recovery refused = Recovery::None;  // InUse or Unreadable when it could not be held and read
  win::KernelHandle hold;
  ParsedJournal parsed;
};

// Opens the journal for this run alone: a run that is still going holds its journal open for writing,
// and then it is not settled.
FoundJournal HoldJournal(const std::wstring& path) {
  FoundJournal found;
  found.hold.Reset(win::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!found.hold.Valid()) {
    found.refused = win::GetLastError() == ERROR_SHARING_VIOLATION ? Recovery::InUse : Recovery::Unreadable;
    return found;
  }
  std::optional<std::string> text = fs::ReadOpenFile(found.hold.Get());
  std::optional<ParsedJournal> parsed = text ? JournalOfText(*text) : std::nullopt;
  if (!parsed) found.refused = Recovery::Unreadable;
  else found.parsed = std::move(*parsed);
  return found;
}

std::wstring FolderOfPath(const std::wstring& path) { return path.substr(0, path.rfind(L'\\') + 1); }

bool IsJournalPath(const std::wstring& path) {
  return IsPlainFullPath(path) && fs::IsSamePath(path, JournalPathIn(FolderOfPath(path)));
}

bool IsAmongFolders(const std::wstring& folder, const std::vector<std::wstring>& folders) {
  return std::any_of(folders.begin(), folders.end(), [&](const std::wstring& f) { return fs::IsSamePath(f, folder); });
}

// True when the file at `pointer` is a pointer's journal that leads to `journal`: only the run that
// wrote the journal left it there.
bool PointsBackTo(const std::wstring& pointer, const std::wstring& journal) {
  std::optional<std::string> text = fs::ReadWholeFile(pointer);
  if (!text) return false;
  ParsedJournal parsed = ParseJournal(*text);
  return parsed.readable && fs::IsSamePath(parsed.pointsTo, journal);
}

// The run's places for the journal at `journal`: its folder, and each folder its pointers name that the
// Uninstall entry or this run names, or whose pointer leads back to this journal.
RunPlaces PlacesOf(const std::wstring& journal, const std::vector<JournalStep>& steps, const ProductPlaces& product) {
  RunPlaces places = product.fixed;
  places.journalFolder = FolderOfPath(journal);
  for (const JournalStep& step : steps) {
    if (step.kind != StepKind::Pointer || !IsJournalPath(step.paths[0])) continue;
    const std::wstring folder = FolderOfPath(step.paths[0]);
    if (fs::IsSamePath(folder, places.journalFolder)) continue;
    if (IsAmongFolders(folder, product.namedFolders) || PointsBackTo(step.paths[0], journal))
      places.pointerFolders.push_back(folder);
  }
  return places;
}

// True when nothing on the way from `folder` down to `path` is a link (a folder link would lead the
// step out of the folder); a part that does not exist ends the way.
bool ReachedWithoutLink(const std::wstring& folder, const std::wstring& path) {
  const std::wstring whole = fs::WithoutTrailingBackslash(path);
  for (size_t at = folder.size(); at <= whole.size(); ++at) {
    if (at < whole.size() && whole[at] != L'\\') continue;
    const std::wstring part = whole.substr(0, at);
    if (!fs::PathExists(part)) return true;
    if (fs::IsLink(part)) return false;
  }
  return true;
}

// Settles a journal found on the machine when every step of it is the product's own; one that is not
// is left as it is, and `report` names what lies outside.
Recovery SettleFound(const std::wstring& journal, FoundJournal& found, const ProductPlaces& product,
                     RecoveryReport* report) {
  if (report) report->journal = journal;
  const std::vector<JournalStep>& steps = found.parsed.steps;
  JournalVerdict verdict = JudgeJournal(steps, PlacesOf(journal, steps, product));
  if (verdict.own)
    for (const PathBelow& below : verdict.below)
      if (!ReachedWithoutLink(below.folder, below.path)) {
        verdict = {false, below.path, {}};
        break;
      }
  if (!verdict.own) {
    if (report) report->outside = verdict.outside;
    return Recovery::Foreign;
  }
  const Outcome outcome = OutcomeOf(steps);
  return Settle(steps, outcome, journal, {&found.hold, &product.neverRemoved}) ? Settled(outcome) : Recovery::Incomplete;
}

// The root of a full path: "X:\\" or "\\\\server\\share\\".
std::wstring RootOf(const std::wstring& path) {
  if (path.rfind(L"\\\\", 0) != 0) return path.substr(0, 3);
  const size_t share = path.find(L'\\', 2);
  const size_t end = share == std::wstring::npos ? std::wstring::npos : path.find(L'\\', share + 1);
  return end == std::wstring::npos ? path + L"\\" : path.substr(0, end + 1);
}

// Whether a journal that is not there was settled, or lies on a drive or share that is not attached.
bool CanBeReached(const std::wstring& journal) {
  if (win::GetFileAttributesW(journal.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  const DWORD error = win::GetLastError();
  return (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && fs::FolderExists(RootOf(journal));
}

// The journal of a move's new folder only leads to the run's journal in the old one. That journal must
// be the journal of a folder that the Uninstall entry or this run names, or name this pointer itself.
Recovery RecoverPointedRun(const std::wstring& pointer, const std::wstring& journal, const ProductPlaces& product,
                           RecoveryReport* report) {
  if (report) report->journal = journal;
  if (!IsJournalPath(journal)) {
    if (report) report->outside = journal;
    return Recovery::Foreign;
  }
  if (!fs::PathExists(journal)) {
    // A journal already settled left only its pointer; one on a drive that is not attached is not settled.
    if (!CanBeReached(journal)) return Recovery::Unreachable;
    return fs::DeleteFileForGood(pointer) ? Recovery::Undone : Recovery::Incomplete;
  }
  FoundJournal found = HoldJournal(journal);
  if (found.refused != Recovery::None) return found.refused;
  if (!found.parsed.pointsTo.empty()) return Recovery::Unreadable;
  const std::vector<JournalStep>& steps = found.parsed.steps;
  const bool namesPointer = std::any_of(steps.begin(), steps.end(), [&](const JournalStep& step) {
    return step.kind == StepKind::Pointer && fs::IsSamePath(step.paths[0], pointer);
  });
  if (!namesPointer && !IsAmongFolders(FolderOfPath(journal), product.namedFolders)) {
    if (report) report->outside = journal;
    return Recovery::Foreign;
  }
  const Recovery settled = SettleFound(journal, found, product, report);
  if (settled != Recovery::Undone && settled != Recovery::Completed) return settled;
  return fs::DeleteFileForGood(pointer) ? settled : Recovery::Incomplete;
}

uint64_t SizeOf(const std::wstring& path) {
  HANDLE file = win::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD high = 0, low = win::GetFileSize(file, &high);
  win::CloseHandle(file);
  return low == INVALID_FILE_SIZE && win::GetLastError() != NO_ERROR ? 0 : (uint64_t{high} << 32 | low);
}

// A file the run wrote without waiting for the disk, made to reach it now; one that is not there has
// nothing to write.
bool FlushToDisk(const std::wstring& path, Run& run) {
  win::KernelHandle file(win::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
  if (file.Valid() ? win::FlushFileBuffers(file.Get()) != 0 : !fs::PathExists(path)) return true;
  // The run fails at this file: the log and the run's one box name it.
  run.NoteFailure(L"Failed: " + path + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                  setup::CantWriteFile(path));
  return false;
}

}  // namespace

Run& Run::operator=(Run&& other) noexcept {
  active_ = std::exchange(other.active_, false);
  journal_ = std::move(other.journal_);
  steps_ = std::move(other.steps_);
  replaced_ = std::exchange(other.replaced_, false);
  leftForRestart_ = std::move(other.leftForRestart_);
  keptAside_ = std::move(other.keptAside_);
  failure_ = std::exchange(other.failure_, std::nullopt);
  return *this;
}

// The journal is what failed: the log and the run's box name it, not the step that was to follow.
bool Run::JournalFailed() {
  const DWORD error = win::GetLastError();
  const std::wstring journal = journal_.Path();
  NoteFailure(L"Failed: " + journal + L": " + lang::SystemWide(setup::ErrorText(error)), setup::CantWriteFile(journal));
  return false;
}

bool Run::Record(const JournalStep& step) {
  if (!active_) return true;
  if (!journal_.Append(step)) return JournalFailed();
  steps_.push_back(step);
  return true;
}

bool Run::KeptByRun(const std::wstring& kept) const {
  return std::any_of(keptAside_.begin(), keptAside_.end(), [&](const std::wstring& path) { return fs::IsSamePath(path, kept); });
}

bool Run::MadeByRun(const std::wstring& path) const {
  for (const JournalStep& step : steps_)
    if (step.kind == StepKind::NewFile && fs::IsSamePath(step.paths[0], path)) return true;
  return false;
}

void Run::End() {
  journal_.Close();
  steps_.clear();
  leftForRestart_.clear();
  keptAside_.clear();
  active_ = replaced_ = false;
  failure_.reset();
}

std::optional<Run> BeginRun(const std::wstring& folder, bool createdFolder) {
  Run run;
  if (!run.journal_.Create(JournalPathIn(folder))) {
    run.JournalFailed();
    return std::nullopt;
  }
  run.active_ = true;
  if (createdFolder && !run.RecordFolder(folder)) {
    std::wstring journal = run.journal_.Path();
    run.End();
    fs::DeleteFileForGood(journal);
    return std::nullopt;
  }
  return run;
}

bool Run::RecordFolder(const std::wstring& folder) { return Record({StepKind::Folder, {folder}, {}}); }
bool Run::RecordNewFile(const std::wstring& path) { return MadeByRun(path) || Record({StepKind::NewFile, {path}, {}}); }

bool Run::RecordNewFiles(const std::vector<std::wstring>& paths) {
  if (!active_) return true;
  std::vector<JournalStep> steps;
  for (const std::wstring& path : paths)
    if (!fs::PathExists(path) && !MadeByRun(path)) steps.push_back({StepKind::NewFile, {path}, {}});
  if (steps.empty()) return true;
  if (!journal_.Append(steps)) return JournalFailed();
  steps_.insert(steps_.end(), steps.begin(), steps.end());
  return true;
}

bool Run::RecordReplacement(const std::wstring& temp, const std::wstring& target) {
  return Record({StepKind::Replace, {target, temp, KeptPathFor(temp)}, {}});
}

bool Run::RecordSnapshot(const std::optional<JournalStep>& snapshot) { return snapshot && Record(*snapshot); }

bool Run::RecordEmptied(const std::wstring& folder) { return Record({StepKind::Emptied, {folder}, {}}); }

bool Run::KeepAside(const std::wstring& path) {
  const std::wstring kept = AsidePathFor(path);
  if (!active_) return win::DeleteFileW(path.c_str()) != 0;
  return Record({StepKind::Aside, {path, kept}, {}}) && Move(path, kept);
}

void Run::NoteFailure(const std::wstring& event, const setup::BuiltInText& reason) {
  if (active_ && failure_) return;  // a later failure follows from the first
  setup::NoteFailureWide(event);
  if (active_) failure_ = reason;
}

bool Run::PointToRunFrom(const std::wstring& folder) {
  if (!active_) return true;
  const std::wstring pointer = JournalPathIn(folder);
  // A journal already there belongs to another run and is never written over.
  if (fs::PathExists(pointer) || !Record({StepKind::Pointer, {pointer}, {}})) return false;
  if (fs::WriteWholeFile(pointer, PointerJournal(journal_.Path()))) return true;
  NoteFailure(L"Failed: " + pointer + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
              setup::CantCreateFile(pointer));
  return false;
}

bool Run::ReplaceKeeping(const std::wstring& temp, const std::wstring& target) {
  if (!active_) return Move(temp, target);
  const std::wstring kept = KeptPathFor(temp);
  // A file in use or read-only could be renamed aside, but not replaced: it stays as it is, as before.
  HANDLE probe = win::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  win::CloseHandle(probe);
  // Replaced once already in this run (the uninstaller is installed before the wizard and after it):
  // the file kept then is the installed one, and the target is only this run's own copy. A file this
  // run made itself (the uninstaller of the prepare step) has nothing to keep either: undoing the run
  // removes it whatever it holds, and the commit then has no kept file to remove. A kept file that was
  // there before the run is no copy of this run's: the installed file takes its place.
  if (KeptByRun(kept) || MadeByRun(target)) return Move(temp, target);
  if (!Move(target, kept)) return false;
  if (!Move(temp, target)) return Move(kept, target), false;
  replaced_ = true;
  keptAside_.push_back(kept);
  return true;
}

uint64_t Run::FileBytesBelow(const std::wstring& below) const {
  if (!active_) return 0;
  std::vector<std::wstring> own{journal_.Path()};
  for (const JournalStep& step : steps_) {
    if (step.kind == StepKind::Replace) own.push_back(step.paths[2]);
    if (step.kind == StepKind::Pointer) own.push_back(step.paths[0]);
    if (step.kind == StepKind::Aside) own.push_back(step.paths[1]);
  }
  std::sort(own.begin(), own.end());
  own.erase(std::unique(own.begin(), own.end()), own.end());  // a file replaced twice keeps one copy
  uint64_t bytes = 0;
  for (const std::wstring& path : own)
    if (fs::IsInsideFolder(path, below)) bytes += SizeOf(path);
  return bytes;
}

bool Run::FoundInstallation() const {
  if (replaced_) return true;
  for (const JournalStep& step : steps_)
    if (step.kind == StepKind::RegKey && RecordedPresent(step)) return true;
  return false;
}

// Whether the run left anything that only the end of the run removes: a kept file, a pointer, a folder
// it emptied.
bool Run::LeftAnythingToRemove() const {
  for (const JournalStep& step : steps_)
    if ((step.kind == StepKind::Replace && fs::PathExists(step.paths[2])) ||
        (step.kind == StepKind::Aside && fs::PathExists(step.paths[1])) || step.kind == StepKind::Pointer ||
        step.kind == StepKind::Emptied)
      return true;
  return false;
}

// Before the commit lets what the run kept go (and, after a move, the old folder), everything the run
// made is on the disk: its new files, each flushed once here (a replacement's copy was written through
// before it took the installed file's place), and the registry keys it changed.
bool Run::MakeDurable() {
  std::vector<std::wstring> keys;
  for (const JournalStep& step : steps_) {
    if (step.kind == StepKind::NewFile && !FlushToDisk(step.paths[0], *this)) return false;
    if (step.kind != StepKind::RegKey && step.kind != StepKind::RegValue) continue;
    if (std::find(keys.begin(), keys.end(), step.paths[0]) != keys.end()) continue;
    keys.push_back(step.paths[0]);
    if (FlushRecordedKey(step)) continue;
    setup::NoteWide(L"Not written through to the disk: HKEY_LOCAL_MACHINE\\" + step.paths[0]);
    return false;
  }
  return true;
}

bool Run::Commit(std::vector<std::wstring>* leftForRestart) {
  if (!active_) return true;
  // With nothing kept, removing the journal is the whole commit, and it needs no write through: if a
  // power loss takes the removal back, the next run undoes a run that only added files.
  if (!LeftAnythingToRemove()) {
    journal_.Close();
    if (!fs::DeleteFileForGood(journal_.Path())) return false;
    End();
    return true;
  }
  if (!MakeDurable()) return false;  // still active: the caller undoes it, and the kept files stay
  const JournalStep commit{StepKind::Commit, {}, {}};
  bool recorded = journal_.Append(commit);
  journal_.Close();
  const std::wstring journal = journal_.Path();
  // Without its commit the journal would have the next run undo a complete installation: it must go.
  if (!recorded && !fs::DeleteFileForGood(journal)) return false;
  steps_.push_back(commit);
  Settle(steps_, Outcome::RollForward, journal, {nullptr, nullptr, &leftForRestart_});  // what stays is settled by the next run
  if (leftForRestart) *leftForRestart = leftForRestart_;
  End();
  return true;
}

bool Run::RollBack() {
  if (!active_) return true;
  journal_.Close();
  bool settled = Settle(steps_, Outcome::RollBack, journal_.Path(), {nullptr, nullptr, &leftForRestart_});
  End();
  return settled;
}

Recovery RecoverInterruptedRun(const std::wstring& folder, const ProductPlaces& product, RecoveryReport* report) {
  const std::wstring journal = JournalPathIn(folder);
  if (report) *report = {journal, L""};
  if (!fs::PathExists(journal)) return Recovery::None;
  FoundJournal found = HoldJournal(journal);
  if (found.refused != Recovery::None) return found.refused;
  if (found.parsed.pointsTo.empty()) return SettleFound(journal, found, product, report);
  const std::wstring pointsTo = found.parsed.pointsTo;
  found.hold.Reset();  // the pointer is this folder's own file, and goes once its journal is settled
  return RecoverPointedRun(journal, pointsTo, product, report);
}

std::wstring JournalPathOf(const std::wstring& folder) { return JournalPathIn(folder); }

}  // namespace install
