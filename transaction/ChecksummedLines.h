// Lines that carry an XXH3 checksum of themselves, so that a line cut short or changed is told from a
// line as it was written: the journal of a run and the installation record are written in them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace install {

// The line of `fields`: the checksum of the rest, then the fields, tab-separated, closed by "\n". A field
// holds no tab and no "\n". Never fails.
std::string ChecksummedLine(const std::vector<std::string>& fields);

// The fields of one line as ChecksummedLine wrote it (without its "\n"); nothing when its checksum
// disagrees or it has none.
std::optional<std::vector<std::string>> ChecksummedFields(std::string_view line);

// A text of such lines as read back: `lines` holds the fields of every complete line; a last line without
// its "\n" is left out and `cutShort` says so; `readable` is false as soon as a complete line is not as
// written (and `lines` is then empty).
struct ChecksummedText {
  bool readable = false;
  bool cutShort = false;
  std::vector<std::vector<std::string>> lines;
};
ChecksummedText ReadChecksummedLines(std::string_view text);

// A path as a field, in UTF-8, and back. Never fail: what cannot be converted becomes what the code
// page's conversion makes of it.
std::string PathField(const std::wstring& path);
std::wstring PathOfField(std::string_view field);

}  // namespace install
