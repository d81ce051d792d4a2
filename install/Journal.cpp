// The journal's lines and its file: a line is a checksum, a word and tab-separated fields, so that a
// line cut short by a power loss is told from a line as it was written.
#include "install/Journal.h"


#include "runtime/Checksum.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace install {

namespace {

constexpr char kHeaderWord[] = "journal";
constexpr char kFormat[] = "1";
constexpr char kSeeWord[] = "see";
// The checksum has 64 bits, which are eight bytes of two hex digits each.
constexpr size_t kChecksumDigits = 16;

struct KindName {
  StepKind kind;
  const char* word;
  size_t paths;  // how many of the fields are paths; the rest are data
  size_t minimumData;
};

// Every StepKind needs a row here: EncodeStep uses the row it looks up without a check, and a word
// that has none makes the whole journal unreadable.
constexpr KindName kKinds[] = {
    {StepKind::Folder, "folder", 1, 0},  {StepKind::NewFile, "new", 1, 0},   {StepKind::Replace, "replace", 3, 0},
    {StepKind::Pointer, "pointer", 1, 0}, {StepKind::RegKey, "regkey", 1, 1}, {StepKind::RegValue, "regvalue", 1, 2},
    {StepKind::Tree, "tree", 1, 1},       {StepKind::File, "file", 1, 1},     {StepKind::Commit, "commit", 0, 0},
};

const KindName* KindOf(StepKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

const KindName* KindOf(std::string_view word) {
  for (const KindName& k : kKinds)
    if (word == k.word) return &k;
  return nullptr;
}

std::string Utf8(const std::wstring& path) { return text::NarrowToCodePage(path, CP_UTF8); }
std::wstring FromUtf8(std::string_view path) { return text::WideFromCodePage(path, CP_UTF8); }

// The bytes are taken from the highest down, shift 56 to 0, so the text does not depend on the
// byte order in memory.
std::string ChecksumOf(std::string_view body) {
  uint64_t sum = checksum::Xxh3Of(body.data(), body.size());
  std::string bytes;
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(sum >> shift);
  return text::HexOf(bytes);
}

// Nothing is escaped, so a field must hold neither a tab nor a line feed. The first field must not
// be empty, or the tab after it would be left out.
std::string Line(const std::vector<std::string>& fields) {
  std::string body;
  for (const std::string& field : fields) body += (body.empty() ? "" : "\t") + field;
  return ChecksumOf(body) + "\t" + body + "\n";
}

// Empty fields are kept, so "a\t\tb" gives three, and even an empty body gives one: callers may
// read the first field unchecked.
std::vector<std::string> Split(std::string_view body) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t end = body.find('\t', start);
    fields.emplace_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// The fields of a line as it was written (without its "\n"); nothing when its checksum disagrees.
std::optional<std::vector<std::string>> FieldsOf(std::string_view line) {
  // The shortest line has 16 digits, the tab and one byte of body, 18 in all.
  if (line.size() < kChecksumDigits + 2 || line[kChecksumDigits] != '\t') return std::nullopt;
  std::string_view body = line.substr(kChecksumDigits + 1);
  if (ChecksumOf(body) != line.substr(0, kChecksumDigits)) return std::nullopt;
  return Split(body);
}

std::optional<JournalStep> StepOf(const std::vector<std::string>& fields) {
  const KindName* kind = KindOf(fields[0]);
  // The word counts as a field too: "replace" needs 1 + 3 + 0 = 4 and "regvalue" 1 + 1 + 2 = 4.
  // Fields beyond the minimum are taken as data.
  if (!kind || fields.size() < 1 + kind->paths + kind->minimumData) return std::nullopt;
  JournalStep step{kind->kind, {}, {}};
  for (size_t i = 1; i < fields.size(); ++i) {
    if (i <= kind->paths) step.paths.push_back(FromUtf8(fields[i]));
    else step.data.push_back(fields[i]);
  }
  return step;
}

}  // namespace

std::string EncodeStep(const JournalStep& step) {
  std::vector<std::string> fields{KindOf(step.kind)->word};
  for (const std::wstring& path : step.paths) fields.push_back(Utf8(path));
  fields.insert(fields.end(), step.data.begin(), step.data.end());
  return Line(fields);
}

std::string JournalHeader() { return Line({kHeaderWord, kFormat}); }

std::string PointerJournal(const std::wstring& journal) { return JournalHeader() + Line({kSeeWord, Utf8(journal)}); }

ParsedJournal ParseJournal(std::string_view text) {
  ParsedJournal parsed;
  std::vector<std::vector<std::string>> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // cut short before its step was taken
    std::optional<std::vector<std::string>> fields = FieldsOf(text.substr(start, end - start));
    // A line that has its line feed was written to its end, so a wrong checksum here refuses the
    // whole journal, even on the last line.
    if (!fields) return parsed;
    lines.push_back(std::move(*fields));
    start = end + 1;
  }
  // A journal cut short within its header has recorded nothing yet.
  if (lines.empty()) return parsed.readable = true, parsed;
  if (lines[0] != std::vector<std::string>{kHeaderWord, kFormat}) return parsed;
  // A pointer journal is the header and this one line; a step after it makes it unreadable.
  if (lines.size() >= 2 && lines[1][0] == kSeeWord) {
    if (lines.size() != 2 || lines[1].size() != 2) return parsed;
    parsed.pointsTo = FromUtf8(lines[1][1]);
    return parsed.readable = true, parsed;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    std::optional<JournalStep> step = StepOf(lines[i]);
    // A fresh result, so that the steps already read do not go out with an unreadable journal.
    if (!step) return ParsedJournal{};
    parsed.steps.push_back(std::move(*step));
  }
  parsed.readable = true;
  return parsed;
}

bool JournalFile::Create(const std::wstring& path) {
  Close();
  broken_ = false;
  // CREATE_NEW fails when the file exists, so a journal left by an earlier run is not overwritten.
  // While it is open, others may read it but not write or delete it.
  file_.Reset(win::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
  if (!file_.Valid()) return false;
  path_ = path;
  return WriteThrough(JournalHeader());
}

bool JournalFile::Append(const JournalStep& step) { return WriteThrough(EncodeStep(step)); }

// All the lines go out in one write and one flush. If that is cut short, the lines that arrived
// whole still read as steps.
bool JournalFile::Append(const std::vector<JournalStep>& steps) {
  std::string lines;
  for (const JournalStep& step : steps) lines += EncodeStep(step);
  return WriteThrough(lines);
}

// After a failed write, part of a line may be in the file. A further line would join onto it and
// fail its checksum, so broken_ refuses everything until the next Create, and the fragment stays
// last, where ParseJournal drops it.
bool JournalFile::WriteThrough(const std::string& bytes) {
  if (broken_ || !file_.Valid()) return false;
  DWORD written = 0;
  bool ok = win::WriteFile(file_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && win::FlushFileBuffers(file_.Get());
  broken_ = !ok;
  return ok;
}

void JournalFile::Close() { file_.Reset(); }

// The folder must end with a backslash, as the name is simply appended.
std::wstring JournalPathIn(const std::wstring& folder) { return folder + L"~setup.journal"; }

}  // namespace install
