// The product's name of a module, read from the module's bytes with the key rules of every lookup.
#include "lang/ProductNames.h"

#include <optional>
#include <vector>

#include "lang/ModuleText.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"

namespace lang {

namespace {

// The first line of the key's value; nothing when the key is missing.
std::optional<std::string> FirstValueLine(const std::vector<std::string>& lines, std::string_view key) {
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (AnswersToKey(lines[i], key)) return lines[i + 1];
  return std::nullopt;
}

UINT CodePageOf(const std::vector<std::string>& lines) {
  std::optional<int32_t> charSet = text::ParseInteger(FirstValueLine(lines, "langcharset").value_or(""));
  if (charSet && text::CodePageOfCharSet(*charSet) != CP_ACP) return text::CodePageOfCharSet(*charSet);
  std::optional<int32_t> code = text::ParseInteger(FirstValueLine(lines, "langcode").value_or(""));
  return code ? text::AnsiCodePageOfLocale(static_cast<LCID>(*code)) : CP_ACP;
}

}  // namespace

std::wstring ProductNameOfModule(std::string_view module) {
  const std::vector<std::string> lines = SplitModuleLines(module);
  std::optional<std::string> name = FirstValueLine(lines, "progname");
  if (!name || EndsBlock(*name)) return L"";
  return text::WideFromCodePage(*name, CodePageOf(lines));
}

}  // namespace lang
