// The checksummed lines: a checksum of 16 hexadecimal digits, a tab and the fields, tab-separated.
#include "transaction/ChecksummedLines.h"

#include <windows.h>

#include <cstdint>

#include "runtime/Checksum.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"

namespace install {

namespace {

constexpr size_t kChecksumDigits = 16;

std::string ChecksumOf(std::string_view body) {
  uint64_t sum = checksum::Xxh3Of(body.data(), body.size());
  std::string bytes;
  for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>(sum >> shift);
  return text::HexOf(bytes);
}

std::vector<std::string> Split(std::string_view body) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t end = body.find('\t', start);
    fields.emplace_back(body.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

std::string ChecksummedLine(const std::vector<std::string>& fields) {
  std::string body;
  for (const std::string& field : fields) body += (body.empty() ? "" : "\t") + field;
  return ChecksumOf(body) + "\t" + body + "\n";
}

std::optional<std::vector<std::string>> ChecksummedFields(std::string_view line) {
  if (line.size() < kChecksumDigits + 2 || line[kChecksumDigits] != '\t') return std::nullopt;
  std::string_view body = line.substr(kChecksumDigits + 1);
  if (ChecksumOf(body) != line.substr(0, kChecksumDigits)) return std::nullopt;
  return Split(body);
}

ChecksummedText ReadChecksummedLines(std::string_view text) {
  ChecksummedText read;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      read.cutShort = true;
      break;
    }
    std::optional<std::vector<std::string>> fields = ChecksummedFields(text.substr(start, end - start));
    if (!fields) return ChecksummedText{};
    read.lines.push_back(std::move(*fields));
    start = end + 1;
  }
  read.readable = true;
  return read;
}

std::string PathField(const std::wstring& path) { return text::Utf8Of(path); }
std::wstring PathOfField(std::string_view field) { return text::WideFromCodePage(field, CP_UTF8); }

}  // namespace install
