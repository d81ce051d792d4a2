// Decoding 8-bit texts to UTF-16 with the code page they were written in.
#include "runtime/WideText.h"

#include "runtime/Text.h"
#include "runtime/Win32.h"

namespace text {

namespace {

// The UTF-16 text of `s` in `codePage`; nothing (false) when Windows cannot decode with it.
bool Decode(std::string_view s, UINT codePage, std::wstring& wide) {
  int size = static_cast<int>(s.size());
  int length = win::MultiByteToWideChar(codePage, 0, s.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(length);
  return win::MultiByteToWideChar(codePage, 0, s.data(), size, wide.data(), length) == length;
}

}  // namespace

UINT CodePageOfCharSet(int32_t charSet) {
  CHARSETINFO info{};
  // The character set travels in the pointer argument itself, as the source-charset form expects.
  auto* source = reinterpret_cast<DWORD*>(static_cast<uintptr_t>(static_cast<uint32_t>(charSet)));
  if (charSet < 0 || !win::TranslateCharsetInfo(source, &info, TCI_SRCCHARSET)) return CP_ACP;
  return info.ciACP;
}

BYTE CharSetOfCodePage(UINT codePage) {
  CHARSETINFO info{};
  auto* source = reinterpret_cast<DWORD*>(static_cast<uintptr_t>(codePage));
  if (codePage == CP_ACP || !win::TranslateCharsetInfo(source, &info, TCI_SRCCODEPAGE)) return DEFAULT_CHARSET;
  return static_cast<BYTE>(info.ciCharset);
}

UINT AnsiCodePageOfLocale(LCID locale) {
  DWORD codePage = 0;
  auto* number = reinterpret_cast<wchar_t*>(&codePage);
  int got = win::GetLocaleInfoW(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER, number,
                                sizeof codePage / sizeof(wchar_t));
  return got > 0 ? codePage : CP_ACP;
}

std::wstring WideFromCodePage(std::string_view s, UINT codePage) {
  std::wstring wide;
  if (s.empty() || Decode(s, codePage, wide) || Decode(s, CP_ACP, wide)) return wide;
  return L"";
}

std::string NarrowToCodePage(std::wstring_view s, UINT codePage) {
  int size = static_cast<int>(s.size());
  int length = win::WideCharToMultiByte(codePage, 0, s.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return "";
  std::string narrow(length, '\0');
  int written = win::WideCharToMultiByte(codePage, 0, s.data(), size, narrow.data(), length, nullptr, nullptr);
  return written == length ? narrow : "";
}

std::optional<std::string> ExactlyInCodePage(std::wstring_view s, UINT codePage) {
  if (s.empty()) return std::string();
  // UTF-8 has every character; the other code pages say when one was replaced.
  if (codePage == CP_UTF8) return Utf8Of(s);
  int size = static_cast<int>(s.size());
  BOOL replaced = FALSE;
  int length = win::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, s.data(), size, nullptr, 0, nullptr, &replaced);
  if (length <= 0 || replaced) return std::nullopt;
  std::string narrow(length, '\0');
  if (win::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, s.data(), size, narrow.data(), length, nullptr,
                               &replaced) != length || replaced)
    return std::nullopt;
  // A code page without a default character to report still cannot give back what it did not keep.
  if (WideFromCodePage(narrow, codePage) != s) return std::nullopt;
  return narrow;
}

std::string Utf8Of(std::wstring_view s) { return NarrowToCodePage(s, CP_UTF8); }

std::optional<std::wstring> WideOfUtf8(std::string_view s) {
  if (s.empty()) return std::wstring();
  int size = static_cast<int>(s.size());
  int length = win::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(length, L'\0');
  if (win::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), size, wide.data(), length) != length)
    return std::nullopt;
  return wide;
}

bool ContainsAsciiFolded(std::wstring_view s, std::wstring_view part) {
  return AsciiLower(s).find(AsciiLower(part)) != std::wstring::npos;
}

std::wstring TrimControls(std::wstring_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && s[begin] <= 0x20) ++begin;
  while (end > begin && s[end - 1] <= 0x20) --end;
  return std::wstring(s.substr(begin, end - begin));
}

}  // namespace text
