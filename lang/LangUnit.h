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

// Who is told of a faulty module: the language unit finds the faults, the one that speaks to the user
// says them.
class FaultTeller {
 public:
  // The fallback module `fileName` (a text of the system's code page) is missing.
  virtual void TellMissing(const std::string& fileName) const = 0;
  // The module `fileName` (a text of the system's code page) holds errors.
  virtual void TellFaulty(const std::string& fileName) const = 0;
  // A module whose file `fileName` (a text of the system's code page) cannot be read.
  virtual void TellUnreadable(const std::string& fileName) const = 0;

 protected:
  ~FaultTeller() = default;
};

// Makes `teller` the one told of the faults that the loading and the lookups meet from now on; while it
// is null (at the start and after ResetLanguageState) nobody is. Never fails; `teller` must outlive its use.
void TellFaultsTo(const FaultTeller* teller);

// Lists, checks and selects the module for the user's locale (or the remembered one), telling `teller` of
// the faults it meets and later lookups meet (TellFaultsTo); false after `teller` was told of a fault.
bool LoadLanguage(const FaultTeller& teller);
// Chooses the module as LoadLanguage does, but tells nobody and creates no product key; false, with
// nothing selected and every lookup yielding an empty text, at the first fault. Lookups after it stay silent.
bool LoadLanguageSilently();
// Makes ModuleList[index] the selected module and takes its caption, character set and box language.
void SelectModule(int index);
// Closes the selected module's file when it is open.
void CloseSelectedModule();
// Puts the language state back to its start: no module listed or selected (as a failed LoadLanguage
// leaves it), nobody told of faults. Tests use it between cases. Never fails.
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

// Tells the teller (TellFaultsTo) that the module `fileName` cannot be read; nothing when nobody is told.
void ReportModuleError(const std::string& fileName);

}  // namespace lang
