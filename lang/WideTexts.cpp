// Conversion of the interface's texts to UTF-16, each with the code page it is written in.
#include "lang/WideTexts.h"

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "lang/ModuleText.h"
#include "runtime/WideText.h"

namespace lang {

namespace {

bool CharSetNamesCodePage() { return text::CodePageOfCharSet(LangCharSet) != CP_ACP; }

}  // namespace

// Translators who did not know their character set wrote 1, 255 or a locale number there: their texts
// are still in their own language's code page, which the module's first [LangCode] names.
UINT ModuleCodePage() {
  if (SelectedModule < 0) return CP_ACP;
  if (CharSetNamesCodePage()) return text::CodePageOfCharSet(LangCharSet);
  return LangMsgBoxId < 0 ? CP_ACP : text::AnsiCodePageOfLocale(static_cast<LCID>(LangMsgBoxId));
}

BYTE ModuleFontCharSet() {
  auto declared = static_cast<BYTE>(LangCharSet & 0xFF);
  if (CharSetNamesCodePage()) return declared;
  UINT codePage = ModuleCodePage();
  return codePage == CP_ACP ? declared : text::CharSetOfCodePage(codePage);
}

std::wstring ModuleWide(std::string_view text) { return text::WideFromCodePage(text, ModuleCodePage()); }

std::wstring ModuleWideFormatBlock(const std::string& key, const std::vector<std::wstring>& args, bool skipFirst) {
  return FillPlaceholders(ModuleWide(LangTextBlock(key, skipFirst)), args);
}

std::wstring CyrillicWide(std::string_view text) { return text::WideFromCodePage(text, text::kCyrillicCodePage); }

std::wstring SystemWide(std::string_view text) { return text::WideFromCodePage(text, CP_ACP); }

std::wstring CaptionWide() {
  return SelectedModule < 0 ? CyrillicWide(setup::ProgCaptionRus) : ModuleWide(setup::ProgCaptionRus);
}

}  // namespace lang
