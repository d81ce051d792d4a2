// Language support: the module list, the selected module, and the lookups of texts by key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lang {

extern std::vector<std::string> ModuleList;  // file names in the language folder, in listing order
extern int RussianModule;                     // index of "russian.lng" (ASCII-folded), -1 when none
extern int EnglishModule;                     // index of "english.lng" (ASCII-folded), -1 when none
extern int SelectedModule;                    // -1 until a module is selected
extern int32_t LangMsgBoxId;                  // first [LangCode] of the selected module; -1 before
extern int32_t LangCharSet;                   // [LangCharSet] of the selected module; 255 before

// Lists, checks and selects the module for the user's locale (or the remembered one); false after
// an error message has been shown.
bool LoadLanguage();
// Chooses the module as LoadLanguage does, but shows no message and creates no product key; false, with
// nothing selected and every lookup yielding an empty text, at the first fault. Lookups after it stay silent.
bool LoadLanguageSilently();
// Makes ModuleList[index] the selected module and takes its caption, character set and box language.
void SelectModule(int index);
// Closes the selected module's file when it is open.
void CloseSelectedModule();
// Puts the language state back to its start: no module listed or selected, faults told again. A failed
// LoadLanguage leaves it so; tests use it between cases. Never fails.
void ResetLanguageState();

// The key's first value line in the selected module, else in the fallback module, else empty.
std::string LangText(const std::string& key);
// The key's value lines joined by CR LF (without the first when skipFirst); from the fallback module
// only when the selected module's first value line is empty.
std::string LangTextBlock(const std::string& key, bool skipFirst);
// LangText with "%1".."%4" filled from `args` by the placeholder chain.
std::string LangFormat(const std::string& key, const std::vector<std::string>& args);
// LangTextBlock with "%1".."%4" filled from `args` by the placeholder chain.
std::string LangFormatBlock(const std::string& key, const std::vector<std::string>& args, bool skipFirst);

// A warning in the interface language (caption ProgCaptionRus, style 0x42030, LangMsgBoxId's language).
void LangWarningBox(const std::string& text);
// The error for a module that cannot be read, naming its file (nothing after LoadLanguageSilently).
void ReportModuleError(const std::string& fileName);

}  // namespace lang
