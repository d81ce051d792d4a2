// Conversion of the interface's texts to UTF-16, each with the code page it is written in.
#include "lang/WideTexts.h"

#include "lang/LangUnit.h"
#include "runtime/WideText.h"
#include "setup/SetupContext.h"

namespace lang {

UINT ModuleCodePage() { return SelectedModule < 0 ? CP_ACP : text::CodePageOfCharSet(LangCharSet); }

std::wstring ModuleWide(std::string_view text) { return text::WideFromCodePage(text, ModuleCodePage()); }

std::wstring CyrillicWide(std::string_view text) { return text::WideFromCodePage(text, text::kCyrillicCodePage); }

std::wstring SystemWide(std::string_view text) { return text::WideFromCodePage(text, CP_ACP); }

std::wstring CaptionWide() {
  return SelectedModule < 0 ? CyrillicWide(setup::ProgCaptionRus) : ModuleWide(setup::ProgCaptionRus);
}

}  // namespace lang
