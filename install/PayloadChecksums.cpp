// The payload's checksum table: the resource CHECKSUMS/PAYLOAD, read from the own module's image.
#include "install/PayloadChecksums.h"

#include "runtime/Text.h"
#include "runtime/Win32.h"

namespace install {

namespace {

constexpr char kTableType[] = "CHECKSUMS";
constexpr char kTableName[] = "PAYLOAD";
constexpr size_t kDigits = 16;

std::string Upper(std::string_view s) {
  std::string upper(s);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::optional<uint64_t> ParseHex(std::string_view digits) {
  std::optional<std::string> bytes = digits.size() == kDigits ? text::BytesOfHex(digits) : std::nullopt;
  if (!bytes) return std::nullopt;
  uint64_t value = 0;
  for (unsigned char byte : *bytes) value = value << 8 | byte;
  return value;
}

// The table's text as the module image holds it; empty when the resource is missing.
std::string_view TableText() {
  HMODULE self = win::GetModuleHandleA(nullptr);
  HRSRC found = win::FindResourceA(self, kTableName, kTableType);
  if (!found) return {};
  HGLOBAL handle = win::LoadResource(self, found);
  const void* data = handle ? win::LockResource(handle) : nullptr;
  // A resource of the own module stays mapped while the program runs: the view needs no release.
  return data ? std::string_view(static_cast<const char*>(data), win::SizeofResource(self, found)) : std::string_view();
}

}  // namespace

std::optional<uint64_t> ChecksumInTable(std::string_view table, const std::string& resourceName,
                                        const std::string& kind) {
  const std::string prefix = Upper(kind) + " " + Upper(resourceName) + " ";
  for (size_t start = 0; start < table.size();) {
    size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(start, end - start);
    if (line.size() > prefix.size() && Upper(line.substr(0, prefix.size())) == prefix)
      return ParseHex(line.substr(prefix.size()));
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<uint64_t> ExpectedChecksum(const std::string& resourceName, const std::string& kind) {
  return ChecksumInTable(TableText(), resourceName, kind);
}

}  // namespace install
