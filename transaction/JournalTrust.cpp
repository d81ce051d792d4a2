// The judgement of a journal over its paths and keys as text: no file or key is looked at here.
#include "transaction/JournalTrust.h"

#include <algorithm>
#include <optional>

#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "transaction/FolderSnapshot.h"

namespace install {

namespace {

constexpr wchar_t kJournalName[] = L"~setup.journal";

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// True when the text from `start` is plain names separated by "\", a final "\" allowed.
bool ArePlainParts(const std::wstring& path, size_t start) {
  for (size_t begin = start; begin < path.size();) {
    size_t end = path.find(L'\\', begin);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring part = path.substr(begin, end - begin);
    if (part.empty() || part == L"." || part == L".." || part.find_first_of(L"/:*?\"<>|") != std::wstring::npos)
      return false;
    begin = end + 1;
  }
  return true;
}

// A plain name below a folder: no drive, no leading "\", only plain parts.
bool IsPlainRelativePath(const std::wstring& path) {
  return !path.empty() && path[0] != L'\\' && path.back() != L'\\' && ArePlainParts(path, 0);
}

std::wstring WithBackslash(std::wstring path) {
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path;
}

bool IsAmong(const std::wstring& path, const std::vector<std::wstring>& places) {
  return std::any_of(places.begin(), places.end(), [&](const std::wstring& place) { return fs::IsSamePath(path, place); });
}

// The folder of `folders` that `path` lies in, at any depth; nothing when none.
std::optional<std::wstring> FolderHolding(const std::wstring& path, const std::vector<std::wstring>& folders) {
  for (const std::wstring& folder : folders)
    if (fs::IsInsideFolder(path, folder)) return folder;
  return std::nullopt;
}

class Judge {
 public:
  explicit Judge(const RunPlaces& places) : places_(places) {
    runFolders_.push_back(places.journalFolder);
    runFolders_.insert(runFolders_.end(), places.pointerFolders.begin(), places.pointerFolders.end());
  }

  bool Step(const JournalStep& step) {
    for (const std::wstring& path : step.paths)
      if (step.kind != StepKind::RegKey && step.kind != StepKind::RegValue && !IsPlainFullPath(path))
        return Outside(path);
    switch (step.kind) {
      case StepKind::Folder: return Folder(step.paths[0]);
      case StepKind::NewFile: return File(step.paths[0], true);
      case StepKind::Replace:
        return std::all_of(step.paths.begin(), step.paths.end(), [&](const std::wstring& path) { return File(path, false); });
      case StepKind::Pointer: return Pointer(step.paths[0]);
      case StepKind::RegKey: return IsAmong(step.paths[0], places_.keys) || Outside(step.paths[0]);
      case StepKind::RegValue: return CompatibilityValue(step);
      case StepKind::Tree: return Tree(step);
      case StepKind::File: return ShortcutFile(step.paths[0]) || Outside(step.paths[0]);
      case StepKind::Aside: return Aside(step);
      case StepKind::Emptied: return IsAmong(WithBackslash(step.paths[0]), places_.menuFolders) || Outside(step.paths[0]);
      case StepKind::Commit: return true;
    }
    return Outside(L"");
  }

  JournalVerdict Verdict() && {
    JournalVerdict verdict;
    verdict.own = outside_.empty() && !failed_;
    if (verdict.own) verdict.below = std::move(below_);
    else verdict.outside = outside_;
    return verdict;
  }

 private:
  bool Outside(const std::wstring& what) {
    failed_ = true;
    outside_ = what;
    return false;
  }

  // Inside a run folder or a Start-menu folder (checked for links below it), or a shortcut file.
  bool Below(const std::wstring& path, bool menuToo) {
    std::optional<std::wstring> folder = FolderHolding(path, runFolders_);
    if (!folder && menuToo) folder = FolderHolding(path, places_.menuFolders);
    if (!folder) return false;
    below_.push_back({*folder, path});
    return true;
  }

  // One of the shortcut files, itself no link that would lead the step elsewhere.
  bool ShortcutFile(const std::wstring& path) {
    if (!IsAmong(path, places_.shortcutFiles)) return false;
    below_.push_back({path.substr(0, path.rfind(L'\\') + 1), path});
    return true;
  }

  bool File(const std::wstring& path, bool shortcutsToo) {
    if (path.back() == L'\\') return Outside(path);
    if (Below(path, shortcutsToo)) return true;
    if (shortcutsToo && ShortcutFile(path)) return true;
    return Outside(path);
  }

  // A run folder itself, a folder in one, a Start-menu folder, or a level above a run folder.
  bool Folder(const std::wstring& path) {
    const std::wstring folder = WithBackslash(path);
    if (IsAmong(folder, runFolders_) || IsAmong(folder, places_.menuFolders) || Below(folder, true)) return true;
    for (const std::wstring& run : runFolders_)
      if (fs::IsInsideFolder(run, folder)) return true;
    return Outside(path);
  }

  // A file the run removes, set aside beside itself under its own kept name: nothing else is moved.
  bool Aside(const JournalStep& step) {
    const std::wstring& path = step.paths[0];
    if (!fs::IsSamePath(step.paths[1], AsidePathFor(path))) return Outside(step.paths[1]);
    return File(path, true);
  }

  bool Pointer(const std::wstring& path) {
    for (const std::wstring& folder : places_.pointerFolders)
      if (fs::IsSamePath(path, folder + kJournalName)) return true;
    return Outside(path);
  }

  bool CompatibilityValue(const JournalStep& step) {
    if (!fs::IsSamePath(step.paths[0], places_.compatibilityKey) || step.data.empty()) return Outside(step.paths[0]);
    std::optional<std::string> name = text::BytesOfHex(step.data[0]);
    const std::wstring value = name ? text::WideFromCodePage(*name, CP_UTF8) : L"";
    for (const std::wstring& folder : runFolders_)
      if (fs::IsSamePath(value, folder + places_.playerName)) return true;
    return Outside(step.paths[0] + L"\\" + value);
  }

  bool Tree(const JournalStep& step) {
    const std::wstring& root = step.paths[0];
    if (!IsAmong(root, places_.menuFolders)) return Outside(root);
    std::optional<std::vector<std::wstring>> entries = SnapshotEntryPaths(step);
    if (!entries) return Outside(root);
    for (const std::wstring& entry : *entries) {
      if (!IsPlainRelativePath(entry)) return Outside(root + entry);
      below_.push_back({WithBackslash(root), WithBackslash(root) + entry});
    }
    return true;
  }

  const RunPlaces& places_;
  std::vector<std::wstring> runFolders_;
  std::vector<PathBelow> below_;
  std::wstring outside_;
  bool failed_ = false;
};

}  // namespace

bool IsPlainFullPath(const std::wstring& path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\') return ArePlainParts(path, 3);
  // A share: "\\server\share" and what lies below it, each a plain name.
  const size_t server = path.find(L'\\', 2);
  return path.rfind(L"\\\\", 0) == 0 && server != std::wstring::npos && server + 1 < path.size() &&
         ArePlainParts(path, 2);
}

JournalVerdict JudgeJournal(const std::vector<JournalStep>& steps, const RunPlaces& places) {
  Judge judge(places);
  for (const JournalStep& step : steps)
    if (!judge.Step(step)) break;
  return std::move(judge).Verdict();
}

}  // namespace install
