// The installation record's lines, its file in the installation folder and its write within the run.
#include "install/InstallationRecord.h"

#include <initializer_list>
#include <utility>

#include "runtime/FileSystem.h"
#include "transaction/ChecksummedLines.h"
#include "transaction/Transaction.h"

namespace install {

namespace {

constexpr char kHeaderWord[] = "record";
constexpr char kFormat[] = "1";
constexpr char kFolderWord[] = "installation";
constexpr char kEntryWord[] = "entry";

// The words of the lines that list paths, and where each goes.
struct ListWord {
  const char* word;
  std::vector<std::wstring> InstallationRecord::*list;
};
constexpr ListWord kLists[] = {
    {"file", &InstallationRecord::files},
    {"module", &InstallationRecord::modules},
    {"folder", &InstallationRecord::folders},
    {"shortcut", &InstallationRecord::shortcuts},
};

const ListWord* ListOf(std::string_view word) {
  for (const ListWord& list : kLists)
    if (word == list.word) return &list;
  return nullptr;
}

// One line's fields into the record; false for a line EncodeRecord never writes.
bool TakeLine(const std::vector<std::string>& fields, InstallationRecord& record) {
  if (fields.size() != 2) return false;
  if (fields[0] == kEntryWord && record.entry.empty()) return record.entry = PathOfField(fields[1]), true;
  const ListWord* list = ListOf(fields[0]);
  if (!list) return false;
  (record.*list->list).push_back(PathOfField(fields[1]));
  return true;
}

}  // namespace

std::string EncodeRecord(const InstallationRecord& record) {
  std::string text = ChecksummedLine({kHeaderWord, kFormat}) + ChecksummedLine({kFolderWord, PathField(record.folder)});
  for (const ListWord& list : kLists)
    for (const std::wstring& path : record.*list.list) text += ChecksummedLine({list.word, PathField(path)});
  if (!record.entry.empty()) text += ChecksummedLine({kEntryWord, PathField(record.entry)});
  return text;
}

std::optional<InstallationRecord> ParseRecord(std::string_view text) {
  // A record is written whole before it takes its place: a line cut short is damage, not a step not yet taken.
  ChecksummedText read = ReadChecksummedLines(text);
  if (!read.readable || read.cutShort || read.lines.size() < 2) return std::nullopt;
  if (read.lines[0] != std::vector<std::string>{kHeaderWord, kFormat}) return std::nullopt;
  if (read.lines[1].size() != 2 || read.lines[1][0] != kFolderWord) return std::nullopt;
  InstallationRecord record;
  record.folder = PathOfField(read.lines[1][1]);
  for (size_t i = 2; i < read.lines.size(); ++i)
    if (!TakeLine(read.lines[i], record)) return std::nullopt;
  return record;
}

std::wstring RecordPathIn(const std::wstring& folder) { return folder + L"install.record"; }

FoundRecord ReadRecordIn(const std::wstring& folder) {
  const std::wstring path = RecordPathIn(folder);
  if (!fs::PathExists(path)) return {};
  std::optional<std::string> text = fs::ReadWholeFile(path);
  std::optional<InstallationRecord> record = text ? ParseRecord(*text) : std::nullopt;
  if (!record) return {RecordState::Unreadable, {}};
  return {RecordState::Read, std::move(*record)};
}

namespace {

std::wstring TempRecordPathIn(const std::wstring& folder) { return folder + L"~install.record"; }

}  // namespace

bool RecordRecordWrite(Run& run, const std::wstring& folder) {
  const std::wstring target = RecordPathIn(folder);
  return fs::PathExists(target) ? run.RecordReplacement(TempRecordPathIn(folder), target) : run.RecordNewFile(target);
}

bool WriteRecord(Run& run, const InstallationRecord& record) {
  const std::wstring target = RecordPathIn(record.folder);
  const std::string text = EncodeRecord(record);
  if (!fs::PathExists(target)) return run.RecordNewFile(target) && fs::WriteWholeFile(target, text, fs::Flush::No);
  // The record of the installation that this run upgrades stays whole until the new one is complete.
  const std::wstring temp = TempRecordPathIn(record.folder);
  if (fs::WriteWholeFile(temp, text, fs::Flush::No) && run.ReplaceKeeping(temp, target)) return true;
  fs::DeleteFileForGood(temp);
  return false;
}

}  // namespace install
