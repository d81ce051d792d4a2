// The line and key rules of language modules, as pure functions over bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// What one byte of a module does to the line being read.
enum class ByteRole {
  Keep,     // belongs to the line
  Drop,     // a CR: never part of a line, whether or not LF follows
  EndLine,  // LF
  EndFile,  // 0x1A: nothing after it is read
};

// The role of byte `c` in a module; never fails.
ByteRole RoleOf(char c);

// How far one call of TakeLine got.
enum class LineEnd {
  None,  // the bytes ran out inside the line: feed more, or end of data ends it
  Line,  // LF reached
  File,  // 0x1A reached
};

// Appends the bytes of `data` to `line` up to the end of the line; `used` tells how many bytes it took
// (the LF included, the 0x1A not). Never fails.
LineEnd TakeLine(std::string_view data, std::string& line, size_t& used);

// The lines of a whole module in memory (for tests and checks); a final line without LF counts.
std::vector<std::string> SplitModuleLines(std::string_view data);

// True when `line` is a key line: its first byte is "[".
bool IsKeyLine(std::string_view line);
// True when `line` is a key line that, ASCII letters folded, begins with "[" + key + "]".
bool AnswersToKey(std::string_view line, std::string_view key);
// True when `line` ends a value block: empty, or only bytes up to 0x20.
bool EndsBlock(std::string_view line);

// The lines of a block split at CR LF; an empty block has none.
std::vector<std::string> SplitBlock(std::string_view block);
// The integers of a [LangCode] block, one per line; nothing when a line does not convert.
std::optional<std::vector<int>> ParseCodeList(std::string_view block);

// The text with "%1".."%4" filled by the placeholder chain: each placeholder is replaced only when the
// text still holds it and an argument for it was given; the chain stops at the first one that is not.
std::string FillPlaceholders(std::string text, const std::vector<std::string>& args);
// The same for a text already decoded to UTF-16, with arguments of any letters (paths).
std::wstring FillPlaceholders(std::wstring text, const std::vector<std::wstring>& args);

}  // namespace lang
