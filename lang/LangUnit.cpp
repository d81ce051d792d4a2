// Language support: listing, checking and selecting modules, and the lookups of texts by key.
#include "lang/LangUnit.h"

#include <optional>

#include "context/SetupContext.h"
#include "lang/ModuleChoice.h"
#include "lang/ModuleFile.h"
#include "lang/ModuleText.h"
#include "lang/WideTexts.h"
#include "runtime/HandleOwner.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace lang {

std::vector<std::string> ModuleList;
int RussianModule = -1;
int EnglishModule = -1;
int SelectedModule = -1;
int32_t LangMsgBoxId = -1;
int32_t LangCharSet = 255;

namespace {

// The selected module's file stays open between lookups; each lookup goes back to its start.
ModuleFile selectedFile;
// The folder the modules were selected from: later changes of InstallDir do not move them.
std::wstring moduleFolder;
// Who is told of a faulty module: the setup's teller tells its user of every one; the uninstaller has
// none, only sees its lookups yield nothing and speaks its built-in texts instead.
const FaultTeller* teller = nullptr;

int FallbackModule() { return setup::UseRussian ? RussianModule : EnglishModule; }

bool IsListed(int index) { return index >= 0 && index < static_cast<int>(ModuleList.size()); }

std::wstring PathOf(int index) { return moduleFolder + SystemWide(ModuleList[index]); }

// The first value line of `key` in module `index`; nothing (after the error message) when unreadable.
std::optional<std::string> FirstLineIn(ModuleFile& file, int index, const std::string& key) {
  std::string first;
  if (FindFirstLine(file, PathOf(index), key, first)) return first;
  ReportModuleError(ModuleList[index]);
  return std::nullopt;
}

// The block of `key` in module `index` once its first line is known to be there.
std::string BlockIn(ModuleFile& file, int index, const std::string& first, bool skipFirst) {
  std::string block;
  if (ReadBlockRest(file, first, skipFirst, block)) return block;
  ReportModuleError(ModuleList[index]);
  return "";
}

// The fallback module's first line of `key`, its file open only for this lookup.
std::string FallbackText(const std::string& key) {
  if (!IsListed(FallbackModule())) return "";
  ModuleFile file;
  return FirstLineIn(file, FallbackModule(), key).value_or("");
}

std::string FallbackBlock(const std::string& key, bool skipFirst) {
  if (!IsListed(FallbackModule())) return "";
  ModuleFile file;
  std::optional<std::string> first = FirstLineIn(file, FallbackModule(), key);
  if (!first || first->empty()) return "";
  return BlockIn(file, FallbackModule(), *first, skipFirst);
}

// Selects module `index`; false when its character set or first code does not convert. The steps run
// in order and stop at the first failed conversion, so a faulty character set leaves the code unread.
bool SelectAndConvert(int index) {
  CloseSelectedModule();
  SelectedModule = index;
  moduleFolder = setup::InstallDir + L"language\\";
  setup::ProgCaptionRus = LangText("progname");
  std::optional<int32_t> charSet = text::ParseInteger(LangText("langcharset"));
  LangCharSet = charSet.value_or(255);
  if (!charSet) return false;
  std::optional<int32_t> firstCode = text::ParseInteger(LangText("langcode"));
  LangMsgBoxId = firstCode.value_or(-1);
  return firstCode.has_value();
}

void ListModules() {
  ModuleList.clear();
  RussianModule = EnglishModule = -1;
  WIN32_FIND_DATAW found{};
  win::SearchHandle search(win::FindFirstFileW((setup::InstallDir + L"language\\*.lng").c_str(), &found));
  if (!search.Valid()) return;
  do {
    // The modules' names are the system's texts in every message; a name no code page form can hold
    // exactly is no module of the product (theirs are ASCII), and a look-alike would name another file.
    std::optional<std::string> name = text::ExactlyInCodePage(found.cFileName, CP_ACP);
    if (name && IsModuleName(*name)) NoteModule(ModuleList, *name, RussianModule, EnglishModule);
  } while (win::FindNextFileW(search.Get(), &found));
}

bool FallbackPresent() {
  std::string missing = MissingFallback(setup::UseRussian, RussianModule, EnglishModule);
  if (missing.empty()) return true;
  if (teller) teller->TellMissing(missing);
  return false;
}

// Selects module `index` and reads its version and codes; `matching` becomes `index` when it lists the locale.
bool ModuleIsSound(int index, int& matching) {
  if (!SelectAndConvert(index)) return false;
  if (!text::ParseInteger(LangText("langver"))) return false;
  std::optional<std::vector<int>> codes = ParseCodeList(LangTextBlock("langcode", false));
  if (!codes) return false;
  for (int code : *codes)
    if (static_cast<LCID>(code) == setup::UserLCID) matching = index;
  return true;
}

// Checks every module in listing order; -2 after the error message, else the last matching index or -1.
int CheckModules() {
  int matching = -1;
  for (int i = 0; i < static_cast<int>(ModuleList.size()); ++i) {
    bool sound = ModuleIsSound(i, matching);
    if (!sound && teller) teller->TellFaulty(ModuleList[i]);
    CloseSelectedModule();
    if (!sound) return -2;
  }
  return matching;
}

// The "LangFile" value of the product key; empty when absent or not a string. Only the setup creates the key.
std::string RememberedFileName() {
  const setup::RegKey product = setup::ProductKey(teller != nullptr);
  // A value of another type is passed over: the choice by locale stands.
  return product.ValueExists("LangFile") ? product.ReadString("LangFile").value_or("") : "";
}

void HonourRememberedChoice() {
  std::string remembered = RememberedFileName();
  if (remembered.empty()) return;
  int index = RememberedModule(ModuleList, SelectedModule, remembered);
  if (index >= 0) SelectModule(index);
}

// Lists and checks the modules and selects one; false at the first fault.
bool ChooseModule() {
  ListModules();
  if (!FallbackPresent()) return false;
  int matching = CheckModules();
  if (matching == -2) return false;
  SelectModule(matching >= 0 ? matching : FallbackModule());
  HonourRememberedChoice();
  return true;
}

}  // namespace

void TellFaultsTo(const FaultTeller* told) { teller = told; }

bool LoadLanguage(const FaultTeller& told) {
  teller = &told;
  return ChooseModule();
}

bool LoadLanguageSilently() {
  teller = nullptr;
  if (ChooseModule()) return true;
  ResetLanguageState();
  return false;
}

void SelectModule(int index) { SelectAndConvert(index); }

void CloseSelectedModule() { selectedFile.Close(); }

void ResetLanguageState() {
  CloseSelectedModule();
  ModuleList.clear();
  moduleFolder.clear();
  RussianModule = EnglishModule = SelectedModule = -1;
  LangMsgBoxId = -1;
  LangCharSet = 255;
  teller = nullptr;
}

std::string LangText(const std::string& key) {
  if (!IsListed(SelectedModule)) return "";
  std::optional<std::string> first = FirstLineIn(selectedFile, SelectedModule, key);
  if (!first) return "";
  return first->empty() ? FallbackText(key) : *first;
}

std::string LangTextBlock(const std::string& key, bool skipFirst) {
  if (!IsListed(SelectedModule)) return "";
  std::optional<std::string> first = FirstLineIn(selectedFile, SelectedModule, key);
  if (!first) return "";
  if (first->empty()) return FallbackBlock(key, skipFirst);
  return BlockIn(selectedFile, SelectedModule, *first, skipFirst);
}

std::string LangFormat(const std::string& key, const std::vector<std::string>& args) {
  return FillPlaceholders(LangText(key), args);
}

std::string LangFormatBlock(const std::string& key, const std::vector<std::string>& args, bool skipFirst) {
  return FillPlaceholders(LangTextBlock(key, skipFirst), args);
}

void ReportModuleError(const std::string& fileName) {
  if (teller) teller->TellUnreadable(fileName);
}

}  // namespace lang
