// Texts handed to Windows as UTF-16: 8-bit texts decoded with the code page they were written in.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The code page of the built-in Cyrillic texts (Windows-1251).
constexpr UINT kCyrillicCodePage = 1251;

// The code page of a font character set (such as a module's [LangCharSet]); CP_ACP, the system's,
// when Windows knows no code page for it.
UINT CodePageOfCharSet(int32_t charSet);
// The font character set of a code page; DEFAULT_CHARSET when Windows knows none for it.
BYTE CharSetOfCodePage(UINT codePage);
// The ANSI code page of a locale (such as a module's first [LangCode]); CP_ACP when the locale is
// unknown or has none (a locale of Unicode alone).
UINT AnsiCodePageOfLocale(LCID locale);

// `s` decoded from `codePage` (CP_ACP: the system's); a code page Windows cannot decode falls back to
// the system's, and bytes without a character become the code page's default character.
std::wstring WideFromCodePage(std::string_view s, UINT codePage);

// `s` encoded in `codePage`; a character the code page lacks becomes its default character ("?").
std::string NarrowToCodePage(std::wstring_view s, UINT codePage);
// `s` encoded in `codePage` character for character; nothing when a character has no exact form there
// (Windows would put a look-alike or "?" in its place).
std::optional<std::string> ExactlyInCodePage(std::wstring_view s, UINT codePage);

// `s` as UTF-8 (the log, the journal and the installation record hold paths so); never fails.
std::string Utf8Of(std::wstring_view s);
// The UTF-16 text of UTF-8 bytes; nothing when they are not UTF-8.
std::optional<std::wstring> WideOfUtf8(std::string_view s);

// True when `s` contains `part` after both are folded by AsciiLower (runtime/Text.h).
bool ContainsAsciiFolded(std::wstring_view s, std::wstring_view part);
// The text without the characters up to 0x20 (blanks and control characters) at both ends.
std::wstring TrimControls(std::wstring_view s);

}  // namespace text
