// Texts handed to Windows as UTF-16: 8-bit texts decoded with the code page they were written in.
#pragma once

#include <windows.h>

#include <cstdint>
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

}  // namespace text
