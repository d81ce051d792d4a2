// Folder snapshots: the entries below a folder in the order they are met, each folder before what it holds.
#include "transaction/FolderSnapshot.h"

#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace install {

namespace {

constexpr char kAbsent[] = "absent";
constexpr char kPresent[] = "present";
constexpr char kFolderEntry[] = "d:";
constexpr char kFileEntry[] = "f:";

std::string HexUtf8(const std::wstring& s) { return text::HexOf(text::Utf8Of(s)); }

std::optional<std::wstring> WideOfHex(const std::string& hex) {
  std::optional<std::string> bytes = text::BytesOfHex(hex);
  if (!bytes) return std::nullopt;
  return text::WideFromCodePage(*bytes, CP_UTF8);
}

// Appends the entries below `folder` (as paths relative to `root`); false when one cannot be read.
bool AddEntries(const std::wstring& root, const std::wstring& below, std::vector<std::string>& entries) {
  WIN32_FIND_DATAW entry{};
  win::SearchHandle find(win::FindFirstFileW((root + below + L"*").c_str(), &entry));
  if (!find.Valid()) return true;  // an empty folder lists nothing
  bool ok = true;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring relative = below + name;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;  // not ours to copy
      entries.push_back(kFolderEntry + HexUtf8(relative));
      ok = AddEntries(root, relative + L"\\", entries) && ok;
    } else {
      std::optional<std::string> bytes = fs::ReadWholeFile(root + relative);
      if (!bytes) ok = false;
      else entries.push_back(kFileEntry + HexUtf8(relative) + ":" + text::HexOf(*bytes));
    }
  } while (ok && win::FindNextFileW(find.Get(), &entry));
  return ok;
}

// The relative path and, for a file, the bytes of an entry; nothing when it is not as written.
struct Entry {
  bool folder;
  std::wstring relative;
  std::string bytes;
};

std::optional<Entry> EntryOf(const std::string& field) {
  bool folder = field.rfind(kFolderEntry, 0) == 0, file = field.rfind(kFileEntry, 0) == 0;
  if (!folder && !file) return std::nullopt;
  std::string rest = field.substr(2);
  size_t colon = rest.find(':');
  if (folder != (colon == std::string::npos)) return std::nullopt;
  std::optional<std::wstring> relative = WideOfHex(folder ? rest : rest.substr(0, colon));
  std::optional<std::string> bytes = folder ? std::string() : text::BytesOfHex(rest.substr(colon + 1));
  if (!relative || relative->empty() || !bytes) return std::nullopt;
  return Entry{folder, *relative, *bytes};
}

bool MakeFolder(const std::wstring& folder) {
  return fs::FolderExists(folder) || win::CreateDirectoryW(folder.c_str(), nullptr);
}

bool RestoreTree(const JournalStep& step) {
  const std::wstring& root = step.paths[0];
  if (step.data[0] == kAbsent) return true;
  bool ok = MakeFolder(root);
  for (size_t i = 1; i < step.data.size(); ++i) {
    Entry entry = *EntryOf(step.data[i]);
    ok = (entry.folder ? MakeFolder(root + entry.relative) : fs::WriteWholeFile(root + entry.relative, entry.bytes)) && ok;
  }
  return ok;
}

}  // namespace

std::optional<JournalStep> SnapshotTree(const std::wstring& folder) {
  JournalStep step{StepKind::Tree, {folder}, {kAbsent}};
  if (!fs::FolderExists(folder)) return fs::PathExists(folder) ? std::nullopt : std::optional(step);
  step.data = {kPresent};
  if (!AddEntries(folder, L"", step.data)) return std::nullopt;
  return step;
}

std::optional<JournalStep> SnapshotFile(const std::wstring& path) {
  JournalStep step{StepKind::File, {path}, {kAbsent}};
  if (!fs::PathExists(path)) return step;
  std::optional<std::string> bytes = fs::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  step.data = {kPresent, text::HexOf(*bytes)};
  return step;
}

std::optional<std::vector<std::wstring>> SnapshotEntryPaths(const JournalStep& step) {
  if (step.kind != StepKind::Tree || !IsFolderSnapshot(step)) return std::nullopt;
  std::vector<std::wstring> paths;
  for (size_t i = 1; i < step.data.size(); ++i) paths.push_back(EntryOf(step.data[i])->relative);
  return paths;
}

bool IsFolderSnapshot(const JournalStep& step) {
  if (step.paths.size() != 1 || step.data.empty()) return false;
  if (step.data[0] == kAbsent) return step.data.size() == 1;
  if (step.data[0] != kPresent) return false;
  if (step.kind == StepKind::File) return step.data.size() == 2 && text::BytesOfHex(step.data[1]).has_value();
  if (step.kind != StepKind::Tree) return false;
  for (size_t i = 1; i < step.data.size(); ++i)
    if (!EntryOf(step.data[i])) return false;
  return true;
}

bool RestoreFolderSnapshot(const JournalStep& step) {
  if (!IsFolderSnapshot(step)) return false;
  if (step.kind == StepKind::Tree) return RestoreTree(step);
  return step.data[0] == kAbsent || fs::WriteWholeFile(step.paths[0], *text::BytesOfHex(step.data[1]));
}

}  // namespace install
