// The journal's lines and its file: a line is a checksum, a word and tab-separated fields, so that a
// line cut short by a power loss is told from a line as it was written.
#include "transaction/Journal.h"

#include "runtime/Win32.h"
#include "transaction/ChecksummedLines.h"

namespace install {

namespace {

constexpr char kHeaderWord[] = "journal";
constexpr char kFormat[] = "1";
constexpr char kSeeWord[] = "see";

struct KindName {
  StepKind kind;
  const char* word;
  size_t paths;  // how many of the fields are paths; the rest are data
  size_t minimumData;
};

constexpr KindName kKinds[] = {
    {StepKind::Folder, "folder", 1, 0},  {StepKind::NewFile, "new", 1, 0},   {StepKind::Replace, "replace", 3, 0},
    {StepKind::Pointer, "pointer", 1, 0}, {StepKind::RegKey, "regkey", 1, 1}, {StepKind::RegValue, "regvalue", 1, 2},
    {StepKind::Tree, "tree", 1, 1},       {StepKind::File, "file", 1, 1},     {StepKind::Commit, "commit", 0, 0},
    {StepKind::Aside, "aside", 2, 0},     {StepKind::Emptied, "emptied", 1, 0},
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

std::optional<JournalStep> StepOf(const std::vector<std::string>& fields) {
  const KindName* kind = KindOf(fields[0]);
  if (!kind || fields.size() < 1 + kind->paths + kind->minimumData) return std::nullopt;
  JournalStep step{kind->kind, {}, {}};
  for (size_t i = 1; i < fields.size(); ++i) {
    if (i <= kind->paths) step.paths.push_back(PathOfField(fields[i]));
    else step.data.push_back(fields[i]);
  }
  return step;
}

}  // namespace

std::string EncodeStep(const JournalStep& step) {
  std::vector<std::string> fields{KindOf(step.kind)->word};
  for (const std::wstring& path : step.paths) fields.push_back(PathField(path));
  fields.insert(fields.end(), step.data.begin(), step.data.end());
  return ChecksummedLine(fields);
}

std::string JournalHeader() { return ChecksummedLine({kHeaderWord, kFormat}); }

std::string PointerJournal(const std::wstring& journal) {
  return JournalHeader() + ChecksummedLine({kSeeWord, PathField(journal)});
}

ParsedJournal ParseJournal(std::string_view text) {
  ParsedJournal parsed;
  std::vector<std::vector<std::string>> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // cut short before its step was taken
    std::optional<std::vector<std::string>> fields = ChecksummedFields(text.substr(start, end - start));
    // A line not as written ends the journal: each step before it reached the disk before it was taken.
    if (!fields) break;
    lines.push_back(std::move(*fields));
    start = end + 1;
  }
  // A journal cut short within its header has recorded nothing yet; one whose whole first line is
  // not the header as a run writes it cannot be read at all.
  if (lines.empty()) return parsed.readable = text.find('\n') == std::string_view::npos, parsed;
  if (lines[0] != std::vector<std::string>{kHeaderWord, kFormat}) return parsed;
  if (lines.size() >= 2 && lines[1][0] == kSeeWord) {
    if (lines.size() != 2 || lines[1].size() != 2) return parsed;
    parsed.pointsTo = PathOfField(lines[1][1]);
    return parsed.readable = true, parsed;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    std::optional<JournalStep> step = StepOf(lines[i]);
    if (!step) break;
    parsed.steps.push_back(std::move(*step));
  }
  parsed.readable = true;
  return parsed;
}

bool JournalFile::Create(const std::wstring& path) {
  Close();
  broken_ = false;
  file_.Reset(win::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
  path_ = path;
  if (!file_.Valid()) return false;
  if (WriteThrough(JournalHeader())) return true;
  // A journal without its header records nothing: it is not left behind.
  const DWORD error = win::GetLastError();
  Close();
  win::DeleteFileW(path.c_str());
  win::SetLastError(error);
  return false;
}

bool JournalFile::Append(const JournalStep& step) { return WriteThrough(EncodeStep(step)); }

bool JournalFile::Append(const std::vector<JournalStep>& steps) {
  std::string lines;
  for (const JournalStep& step : steps) lines += EncodeStep(step);
  return WriteThrough(lines);
}

bool JournalFile::WriteThrough(const std::string& bytes) {
  if (broken_ || !file_.Valid()) return false;
  DWORD written = 0;
  bool ok = win::WriteFile(file_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size() && win::FlushFileBuffers(file_.Get());
  broken_ = !ok;
  return ok;
}

void JournalFile::Close() { file_.Reset(); }

std::wstring JournalPathIn(const std::wstring& folder) { return folder + L"~setup.journal"; }

std::wstring AsidePathFor(const std::wstring& path) {
  const size_t name = path.rfind(L'\\') + 1;
  return path.substr(0, name) + L"~" + path.substr(name) + L".kept";
}

}  // namespace install
