// Module files read through Windows: a buffered line reader and the key lookups.
#include "lang/ModuleFile.h"

#include "lang/ModuleText.h"
#include "runtime/Win32.h"

namespace lang {

namespace {

// Reads a module file in chunks of up to 4096 bytes and serves its lines to the key lookups.
// FindFirstLine goes back to the start and scans for the key; ReadBlockRest goes on from where it
// stopped, so nothing may read or restart the file between the two.
constexpr DWORD kChunk = 4096;

}  // namespace

bool ModuleFile::Restart(const std::wstring& path) {
  buffer_.clear();
  pos_ = 0;
  atEnd_ = false;
  failed_ = false;
  // The buffer is already empty, so an open file must be rewound as well, or reading would go on
  // from the old position.
  if (IsOpen()) return win::SetFilePointer(handle_.Get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
  handle_.Reset(win::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  return IsOpen();
}

void ModuleFile::Close() { handle_.Reset(); }

bool ModuleFile::Refill() {
  char chunk[kChunk];
  DWORD got = 0;
  if (!IsOpen() || !win::ReadFile(handle_.Get(), chunk, kChunk, &got, nullptr)) {
    failed_ = true;
    return false;
  }
  buffer_.assign(chunk, got);
  pos_ = 0;
  if (got == 0) atEnd_ = true;
  return got != 0;
}

bool ModuleFile::ReadLine(std::string& line) {
  line.clear();
  bool any = false;
  while (!atEnd_ && !failed_) {
    if (pos_ == buffer_.size() && !Refill()) break;
    size_t used = 0;
    // Appends to `line`, so a line cut by the end of a chunk is completed after the next refill.
    LineEnd end = TakeLine(std::string_view(buffer_).substr(pos_), line, used);
    pos_ += used;
    any = true;
    if (end == LineEnd::File) atEnd_ = true;
    if (end == LineEnd::Line) return true;
  }
  // A last line without LF still counts; what a 0x1A or the end cuts off after an LF does not.
  return any && !failed_ && !line.empty();
}

bool FindFirstLine(ModuleFile& file, const std::wstring& path, std::string_view key, std::string& first) {
  first.clear();
  if (!file.Restart(path)) return false;
  std::string line;
  while (file.ReadLine(line)) {
    if (!AnswersToKey(line, key)) continue;
    if (!file.ReadLine(first)) first.clear();
    return !file.Failed();
  }
  return !file.Failed();
}

bool ReadBlockRest(ModuleFile& file, const std::string& first, bool skipFirst, std::string& block) {
  block = skipFirst ? "" : first + "\r\n";
  std::string line;
  while (file.ReadLine(line) && !EndsBlock(line)) block += line + "\r\n";
  if (file.Failed()) return false;
  // Takes off the last CR LF: "a" and "b" become "a\r\nb".
  if (!block.empty()) block.resize(block.size() - 2);
  return true;
}

}  // namespace lang
