// Byte-string helpers shared by every module.
#include "runtime/Text.h"

#include <limits>

namespace text {

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::wstring AsciiLower(std::wstring_view s) {
  std::wstring out(s);
  for (wchar_t& c : out)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return out;
}

bool ContainsAsciiFolded(std::string_view s, std::string_view part) {
  return AsciiLower(s).find(AsciiLower(part)) != std::string::npos;
}

std::string TrimControls(std::string_view s) {
  size_t begin = 0, end = s.size();
  while (begin < end && static_cast<unsigned char>(s[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(s[end - 1]) <= 0x20) --end;
  return std::string(s.substr(begin, end - begin));
}

namespace {

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Strips the hexadecimal prefix and tells the base it selects.
int TakeBase(std::string_view& s) {
  if (!s.empty() && s[0] == '$') return s.remove_prefix(1), 16;
  if (!s.empty() && (s[0] == 'x' || s[0] == 'X')) return s.remove_prefix(1), 16;
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return s.remove_prefix(2), 16;
  return 10;
}

}  // namespace

std::optional<int32_t> ParseInteger(std::string_view s) {
  while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) negative = s[0] == '-', s.remove_prefix(1);
  int base = TakeBase(s);
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  // Hexadecimal texts may spell the full 32-bit pattern ("$FFFFFFFF" is -1), decimal ones may not overflow.
  const int64_t limit = base == 16 ? 0xFFFFFFFFLL : (negative ? 2147483648LL : 2147483647LL);
  for (char c : s) {
    int digit = DigitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

size_t CountOf(std::string_view s, char c) {
  size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

namespace {

template <class C>
std::basic_string<C> Replacing(std::basic_string_view<C> s, std::basic_string_view<C> from,
                               std::basic_string_view<C> to) {
  std::basic_string<C> out;
  size_t pos = 0;
  for (size_t hit; !from.empty() && (hit = s.find(from, pos)) != s.npos; pos = hit + from.size())
    out.append(s.substr(pos, hit - pos)).append(to);
  out.append(s.substr(pos));
  return out;
}

}  // namespace

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  return Replacing(s, from, to);
}

std::wstring ReplaceAll(std::wstring_view s, std::wstring_view from, std::wstring_view to) {
  return Replacing(s, from, to);
}

std::string Digits(uint32_t value, uint32_t base, int width, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value != 0);
  if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), '0');
  return out;
}

std::string HexOf(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
  if (hex.size() % 2) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = DigitValue(hex[i], 16), low = DigitValue(hex[i + 1], 16);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

}  // namespace text
