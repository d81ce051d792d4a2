// The line and key rules of language modules.
#include "lang/ModuleText.h"

#include "runtime/Text.h"

namespace lang {

// Holds the rules that turn module bytes into lines, match lines to keys and end blocks. RoleOf
// sorts each byte for TakeLine, which can be fed a file in pieces because it appends to the line
// and reports how much it used. SplitBlock and ParseCodeList work on blocks already joined by CR
// LF.
ByteRole RoleOf(char c) {
  if (c == '\r') return ByteRole::Drop;
  if (c == '\n') return ByteRole::EndLine;
  if (c == '\x1A') return ByteRole::EndFile;
  return ByteRole::Keep;
}

LineEnd TakeLine(std::string_view data, std::string& line, size_t& used) {
  for (used = 0; used < data.size(); ++used) {
    switch (RoleOf(data[used])) {
      case ByteRole::Keep: line.push_back(data[used]); break;
      case ByteRole::Drop: break;
      case ByteRole::EndLine: ++used; return LineEnd::Line;
      case ByteRole::EndFile: return LineEnd::File;
    }
  }
  return LineEnd::None;
}

std::vector<std::string> SplitModuleLines(std::string_view data) {
  std::vector<std::string> lines;
  while (!data.empty()) {
    std::string line;
    size_t used = 0;
    LineEnd end = TakeLine(data, line, used);
    // A 0x1A right after a line end adds no empty line, but text before it still counts.
    if (end != LineEnd::File || !line.empty()) lines.push_back(line);
    if (end == LineEnd::File) break;
    data.remove_prefix(used);
  }
  return lines;
}

bool IsKeyLine(std::string_view line) { return !line.empty() && line[0] == '['; }

bool AnswersToKey(std::string_view line, std::string_view key) {
  if (!IsKeyLine(line)) return false;
  std::string wanted(1, '[');
  wanted.append(text::AsciiLower(key)).push_back(']');
  return text::AsciiLower(line.substr(0, wanted.size())) == wanted;
}

bool EndsBlock(std::string_view line) { return text::TrimControls(line).empty(); }

std::vector<std::string> SplitBlock(std::string_view block) {
  std::vector<std::string> lines;
  // Without this an empty block would yield one empty line.
  if (block.empty()) return lines;
  for (size_t pos = 0;;) {
    size_t hit = block.find("\r\n", pos);
    lines.emplace_back(block.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos));
    if (hit == std::string_view::npos) return lines;
    pos = hit + 2;
  }
}

std::optional<std::vector<int>> ParseCodeList(std::string_view block) {
  std::vector<int> codes;
  for (const std::string& line : SplitBlock(block)) {
    std::optional<int32_t> code = text::ParseInteger(line);
    // One bad line voids the whole list: "1111" and "abc" give no codes at all.
    if (!code) return std::nullopt;
    codes.push_back(*code);
  }
  return codes;
}

namespace {

template <class S>
S Filled(S text, const std::vector<S>& args) {
  using Char = typename S::value_type;
  // Stops at the first number that is absent from the text or has no argument, so a text with %2
  // but no %1 stays unfilled. The rounds build on each other: a "%2" inside the first argument is
  // replaced by the second.
  for (size_t n = 1; n <= 4; ++n) {
    const S placeholder{Char('%'), static_cast<Char>('0' + n)};
    // A placeholder without an argument stays as written rather than vanishing.
    if (text.find(placeholder) == S::npos || n > args.size()) break;
    text = text::ReplaceAll(text, placeholder, args[n - 1]);
  }
  return text;
}

}  // namespace

std::string FillPlaceholders(std::string text, const std::vector<std::string>& args) { return Filled(text, args); }

std::wstring FillPlaceholders(std::wstring text, const std::vector<std::wstring>& args) { return Filled(text, args); }

}  // namespace lang
