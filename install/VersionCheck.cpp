// Version readers for executables, sound archives and language modules, and the comparison of versions.
#include "install/VersionCheck.h"

#include <cstring>
#include <optional>
#include <vector>

#include "context/SetupContext.h"
#include "lang/ModuleText.h"
#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"

namespace install {

namespace {

// Header field of each numeric archive kind: offset and width in bytes.
struct HeaderField {
  const char* kind;
  long offset;
  int width;
};
// A kind listed here is compared through CompareHeaders. The whole field must lie in the file, so
// "pak" needs at least 8 bytes (offset 6 plus 2), and a width outside 1 to 4 would make
// ReadHeaderVersion give 0 for both copies.
constexpr HeaderField kHeaderFields[] = {{"pak", 6, 2}, {"3bs", 6, 1}, {"cok", 5, 2}};

// Gives a pointer into the constant table, valid for the whole run, or null for an unlisted kind.
// The match is exact, so "3BS" finds nothing although "3bs" does.
const HeaderField* HeaderFieldOf(const std::string& kind) {
  for (const HeaderField& field : kHeaderFields)
    if (kind == field.kind) return &field;
  return nullptr;
}


// Searches only behind the last backslash, so a "!" in a folder's name does not count:
// "C:\a!\english.lng" gives false, "C:\a\!codes.lng" true. A path without a backslash is searched
// from its start.
bool FileNameHasBang(const std::wstring& path) {
  size_t slash = path.rfind(L'\\');
  return path.find(L'!', slash == std::wstring::npos ? 0 : slash + 1) != std::wstring::npos;
}

// Equal numbers are not older. Both texts are always filled, so a file whose version could not be
// read shows as "0", not as empty.
VersionVerdict NumericVerdict(int32_t packaged, int32_t installed) {
  return {installed > packaged, std::to_string(packaged), std::to_string(installed)};
}

VersionVerdict CompareExecutables(const std::wstring& tempPath, const std::wstring& targetPath) {
  VersionVerdict verdict;
  verdict.packaged = ReadFileVersionText(tempPath);
  verdict.installed = ReadFileVersionText(targetPath);
  verdict.older = !verdict.installed.empty() && verdict.packaged != verdict.installed &&
                  IsOlderVersionText(verdict.packaged, verdict.installed);
  return verdict;
}

VersionVerdict CompareHeaders(const HeaderField& field, const std::wstring& tempPath, const std::wstring& targetPath) {
  auto packaged = static_cast<int32_t>(ReadHeaderVersion(tempPath, field.offset, field.width));
  auto installed = static_cast<int32_t>(ReadHeaderVersion(targetPath, field.offset, field.width));
  return NumericVerdict(packaged, installed);
}

VersionVerdict CompareLanguageModules(const std::wstring& tempPath, const std::wstring& targetPath) {
  // Two statements rather than two arguments of one call: C++ leaves the order of arguments open,
  // and each read can show an error box, so the packaged copy's box must come first.
  int32_t packaged = ReadLangVer(tempPath);
  int32_t installed = ReadLangVer(targetPath);
  return NumericVerdict(packaged, installed);
}

// The bracket is looked for before trimming, so a line that starts with a blank or tab is no key
// line. Only the eight characters after it are compared, in lower case: "[LANGVER]" and "[LangVer]
// comment" match, "[LangVerX]" does not.
bool IsLangVerKeyLine(const std::string& line) {
  if (line.empty() || line[0] != '[') return false;
  return text::AsciiLower(text::TrimControls(line)).compare(1, 8, "langver]") == 0;
}

// Takes the next "."-separated component off `rest`; a text without a further "." (after at least
// one character) is taken whole, so a missing component reads as the empty text and fails to parse.
std::optional<int32_t> TakeComponent(std::string& rest) {
  // The search starts at the second character, so a leading "." stays in the component and spoils
  // it: "2..7.4" yields "2", then ".7", which is no integer.
  size_t dot = rest.empty() ? std::string::npos : rest.find('.', 1);
  std::string part = dot == std::string::npos ? rest : rest.substr(0, dot);
  rest.erase(0, dot == std::string::npos ? rest.size() : dot + 1);
  return text::ParseInteger(part);
}

// The "FileVersion" string under the first translation of a version block; empty when either is missing.
// The block is the one GetFileVersionInfoW read; its texts are UTF-16, and a version's are ASCII.
std::string FileVersionOfBlock(void* block) {
  void* translation = nullptr;
  UINT length = 0;
  // One translation entry is a pair of 16-bit words, language and code page; fewer than 4 bytes
  // hold no complete entry.
  if (!win::VerQueryValueW(block, L"\\VarFileInfo\\Translation", &translation, &length) || length < 4) return "";
  DWORD first = *static_cast<const DWORD*>(translation);
  // The language stands in the low word and comes first in the path: 0x04E40409 gives the digits
  // of 0409 followed by those of 04E4.
  std::string subBlock = "\\StringFileInfo\\" + text::Digits(LOWORD(first), 16, 4, false) +
                         text::Digits(HIWORD(first), 16, 4, false) + "\\FileVersion";
  void* value = nullptr;
  if (!win::VerQueryValueW(block, std::wstring(subBlock.begin(), subBlock.end()).c_str(), &value, &length) || !value)
    return "";
  const auto* wide = static_cast<const wchar_t*>(value);
  // The value lies inside the block, so it is copied out before the caller frees that buffer. The
  // length bounds the search for the terminator.
  return text::NarrowToCodePage(std::wstring(wide, wcsnlen(wide, length)), CP_ACP);
}

}  // namespace

VersionVerdict IsPackagedOlder(const std::string& kind, const std::wstring& tempPath, const std::wstring& targetPath) {
  if (kind == "exe") return CompareExecutables(tempPath, targetPath);
  if (const HeaderField* field = HeaderFieldOf(kind)) return CompareHeaders(*field, tempPath, targetPath);
  // The "!" is tested before any reading, because ReadLangVer would show an error box for a table
  // without a number. Only the target's name decides, not the temporary one's.
  if (kind == "lng" && !FileNameHasBang(targetPath)) return CompareLanguageModules(tempPath, targetPath);
  return {};
}

std::string ReadFileVersionText(const std::wstring& path) {
  SHFILEINFOW info{};
  if (win::SHGetFileInfoW(path.c_str(), 0, &info, sizeof info, SHGFI_EXETYPE) == 0) return "";
  DWORD ignored = 0;
  DWORD size = win::GetFileVersionInfoSizeW(path.c_str(), &ignored);
  // Zero means there is no version data. The signed cast also turns sizes from 0x80000000 up into
  // negative ones, which are refused before the buffer is allocated.
  if (static_cast<int32_t>(size) <= 0) return "";
  std::vector<char> block(size);
  if (!win::GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return "";
  return FileVersionOfBlock(block.data());
}

uint32_t ReadHeaderVersion(const std::wstring& path, long offset, int width) {
  // The width limit protects the four-byte buffer below.
  if (!fs::PathExists(path) || width < 1 || width > 4) return 0;
  win::KernelHandle file(win::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return 0;
  unsigned char bytes[4] = {};
  DWORD got = 0;
  // Moving behind the end of a file succeeds, so a file that is too short is noticed only by the
  // count of bytes read. A partly read field counts as 0, not as its first byte.
  if (win::SetFilePointer(file.Get(), offset, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !win::ReadFile(file.Get(), bytes, static_cast<DWORD>(width), &got, nullptr) || got != static_cast<DWORD>(width))
    return 0;
  uint32_t value = 0;
  // Runs from the last byte to the first, so that the first ends up lowest: bytes 34 12 give 0x12,
  // then 0x1234.
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

std::string LangVerLine(std::string_view content) {
  std::vector<std::string> lines = lang::SplitModuleLines(content);
  // The first key line decides. If nothing follows it the result is empty; the last line is the
  // answer only when no key line exists.
  for (size_t i = 0; i < lines.size(); ++i)
    if (IsLangVerKeyLine(lines[i])) return i + 1 < lines.size() ? lines[i + 1] : std::string();  // the value line
  return lines.empty() ? std::string() : lines.back();
}

int32_t ReadLangVer(const std::wstring& path) {
  if (!fs::PathExists(path)) return 0;
  std::optional<std::string> content = fs::ReadWholeFile(path);
  // Unreadable content and a line that is no integer both end as an empty optional, and so share
  // the one error message below.
  std::optional<int32_t> version = content ? text::ParseInteger(LangVerLine(*content)) : std::nullopt;
  if (version) return *version;
  setup::ErrorBox(setup::BuiltIn(setup::TextId::CantHandleLanguageFile, {.path = path}));
  return 0;
}

bool IsOlderVersionText(const std::string& packaged, const std::string& installed) {
  std::string packagedRest = packaged, installedRest = installed;
  for (int component = 0; component < 3; ++component) {
    // The installed side has to be parsed first: when both components are unparsable, the answer
    // is then false.
    std::optional<int32_t> installedPart = TakeComponent(installedRest);
    if (!installedPart) return false;
    std::optional<int32_t> packagedPart = TakeComponent(packagedRest);
    if (!packagedPart) return true;
    if (*installedPart != *packagedPart) return *installedPart > *packagedPart;
  }
  // What follows the third "." is parsed whole, so a fifth component makes it fail: "2.8.7.4.1"
  // leaves "4.1", which is no integer.
  std::optional<int32_t> installedLast = text::ParseInteger(installedRest);
  if (!installedLast) return false;
  std::optional<int32_t> packagedLast = text::ParseInteger(packagedRest);
  if (!packagedLast) return true;
  return *installedLast > *packagedLast;
}

}  // namespace install
