// Byte-string helpers: texts are 8-bit strings in an ANSI code page, never converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The text with only the ASCII letters A to Z folded to lower case; every other byte stays.
std::string AsciiLower(std::string_view s);
// The same for a UTF-16 text (a path as Windows folds its ASCII letters); every other character stays.
std::wstring AsciiLower(std::wstring_view s);

// True when `s` contains `part` after both are folded by AsciiLower.
bool ContainsAsciiFolded(std::string_view s, std::string_view part);

// The text without the bytes up to 0x20 (blanks and control characters) at both ends.
std::string TrimControls(std::string_view s);

// The integer of a text: leading blanks, an optional sign, decimal digits, or hexadecimal after
// "$", "x" or "0x". Empty text, a trailing character or a value outside 32 bits gives nothing.
std::optional<int32_t> ParseInteger(std::string_view s);

// Number of times `c` occurs in `s`.
size_t CountOf(std::string_view s, char c);

// Every `from` in `s` replaced, left to right, by `to`; the replacements are not searched again.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
// The same for UTF-16 text.
std::wstring ReplaceAll(std::wstring_view s, std::wstring_view from, std::wstring_view to);

// The digits of `value` in `base` (10 or 16; hexadecimal in upper or lower case), at least `width` of
// them with leading zeros. Never fails.
std::string Digits(uint32_t value, uint32_t base, int width = 1, bool upperCase = true);

// The bytes as lower-case hexadecimal digits, two for each byte. Never fails.
std::string HexOf(std::string_view bytes);

// The bytes that HexOf gave `hex` (either letter case); nothing for an odd length or a non-digit.
std::optional<std::string> BytesOfHex(std::string_view hex);

}  // namespace text
