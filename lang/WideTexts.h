// The interface's texts as UTF-16: module texts in the selected module's code page, built-in Cyrillic
// texts in Windows-1251. Lookups return bytes; these convert where a text meets Windows.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace lang {

// The code page of the selected module's texts: its character set's; when that names none (1, 255, a
// locale number), the ANSI code page of its first [LangCode]; the system's when neither gives one or
// no module is selected.
UINT ModuleCodePage();
// The font character set of the selected module's texts: LangCharSet's low 8 bits when it names a code
// page, else the character set of ModuleCodePage(); the low 8 bits when that has none either.
BYTE ModuleFontCharSet();
// A text of the selected module (a lookup's result) as UTF-16.
std::wstring ModuleWide(std::string_view text);
// The selected module's block of `key` (as LangFormatBlock) as UTF-16, "%1".."%4" filled from `args`
// after the decoding, so that a path keeps letters the module's code page lacks.
std::wstring ModuleWideFormatBlock(const std::string& key, const std::vector<std::wstring>& args, bool skipFirst);
// A built-in Cyrillic text as UTF-16.
std::wstring CyrillicWide(std::string_view text);
// A text in the system's code page (paths, file names) as UTF-16.
std::wstring SystemWide(std::string_view text);
// The interface caption ProgCaptionRus as UTF-16: the built-in Cyrillic one until a module is
// selected, then the selected module's product name.
std::wstring CaptionWide();

}  // namespace lang
