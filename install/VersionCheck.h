// Whether a packaged copy is older than the installed file it would replace, by the kind's version field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace install {

// The answer for one item: `older` and both versions as text for the question (empty when not read).
struct VersionVerdict {
  bool older = false;
  std::string packaged, installed;
};

// Compares the packaged copy at `tempPath` with the installed file at `targetPath` by the reader of
// `kind` (packaged copy read first); kinds without a version field, and the code table, are never older.
VersionVerdict IsPackagedOlder(const std::string& kind, const std::wstring& tempPath, const std::wstring& targetPath);

// The "FileVersion" string of the file's first listed translation; empty when the file is not an
// executable or has no such string.
std::string ReadFileVersionText(const std::wstring& path);

// The unsigned little-endian value of `width` bytes (1 or 2) at `offset`; 0 when the file is missing,
// cannot be opened or is too short.
uint32_t ReadHeaderVersion(const std::wstring& path, long offset, int width);

// The line whose integer is a language module's version: the line after the first key line "[LangVer]",
// else the last line; empty when the content has no line.
std::string LangVerLine(std::string_view content);

// The [LangVer] number of a language module; 0 when the file is missing, and 0 after an error message
// when it cannot be read or the number is not an integer.
int32_t ReadLangVer(const std::wstring& path);

// True when `packaged` is an older version than `installed`, compared numerically component by component
// (installed side parsed first): an unparsable installed component gives false, a packaged one true.
bool IsOlderVersionText(const std::string& packaged, const std::string& installed);

}  // namespace install
