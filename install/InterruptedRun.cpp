// Settling an interrupted run before anything else, and what the user is told when it cannot be settled.
#include "install/InterruptedRun.h"

#include "context/KnownFolders.h"
#include "context/SetupContext.h"
#include "install/Manifest.h"
#include "install/Payload.h"
#include "install/SystemLocations.h"
#include "lang/ProductNames.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"

namespace setup {

namespace {

// The product's names and keys are ASCII.
std::wstring Ascii(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The product's names that its modules give it: the desktop shortcut bears the selected module's. The
// setup reads the modules it carries; the uninstaller, which carries none, those installed beside it.
std::vector<std::wstring> ModuleProductNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  const std::string list = install::LanguageFileList;
  for (size_t start = 0, end; (end = list.find(';', start)) != std::string::npos; start = end + 1) {
    const install::PayloadItem item = install::SplitItem(list.substr(start, end - start), folder);
    install::PayloadView view;
    if (!install::LoadPayload(item.resourceName, item.kind, view)) continue;
    names.push_back(lang::ProductNameOfModule({static_cast<const char*>(view.data), view.size}));
    install::ReleasePayload(view);
  }
  if (!names.empty()) return names;
  const std::wstring modules = folder + L"language\\";
  WIN32_FIND_DATAW entry{};
  win::SearchHandle find(win::FindFirstFileW((modules + L"*.lng").c_str(), &entry));
  if (!find.Valid()) return names;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (std::optional<std::string> bytes = fs::ReadWholeFile(modules + entry.cFileName))
      names.push_back(lang::ProductNameOfModule(*bytes));
  } while (win::FindNextFileW(find.Get(), &entry));
  return names;
}

// The product's places as this run knows them: the folder looked in and the installation folder
// (which the Uninstall entry names, or this run), the Start-menu folders, the desktop shortcut under
// the product's names and the Startup shortcut of `locations`, the Uninstall entry in both views and the
// player's compatibility value.
install::ProductPlaces ProductPlaces(const std::wstring& folder, const SystemLocations& locations) {
  install::ProductPlaces places;
  places.namedFolders = {folder};
  if (!InstallDir.empty()) places.namedFolders.push_back(fs::EndingWithBackslash(InstallDir));
  install::RunPlaces& fixed = places.fixed;
  fixed.menuFolders = locations.productMenuFolders;
  for (const std::wstring* menu : {&locations.menuFolder, &locations.userMenuFolderEng, &locations.userMenuFolderRus})
    if (!menu->empty()) fixed.menuFolders.push_back(*menu);
  std::vector<std::wstring> names = ModuleProductNames(folder);
  names.insert(names.end(), {Ascii(ProgName), Ascii(ProgCaptionEng), lang::CyrillicWide(ProgCaptionRus)});
  if (!locations.commonDesktop.empty())
    for (const std::wstring& name : names)
      if (!name.empty() && name.find_first_of(L"\\/:") == std::wstring::npos)
        fixed.shortcutFiles.push_back(locations.commonDesktop + name + L".lnk");
  if (!locations.startup.empty()) fixed.shortcutFiles.push_back(locations.startup + Ascii(ProgName) + L".lnk");
  const std::string entry = std::string(WindowsCurrentVersionKey) + "Uninstall\\" + ProgName;
  std::string wow = entry;
  wow.insert(wow.find('\\') + 1, "WOW6432Node\\");
  fixed.keys = {Ascii(entry), Ascii(wow)};
  fixed.compatibilityKey = Ascii(CompatibilityKey);
  fixed.playerName = PlayerPathIn(L"");
  places.neverRemoved = install::NeverRemovedFolders();
  return places;
}

// A journal left as it is: the log says why, and a run that tells shows the box naming the journal.
bool Unsettled(bool tell, TextId box, const std::wstring& journal, const std::wstring& why) {
  NoteFailureWide(why);
  if (tell) ErrorBox(BuiltIn(box, {.path = journal}));
  return false;
}

}  // namespace

bool SettleInterruptedRun(const std::wstring& folder, const SystemLocations& locations, bool tell, bool* settled,
                          bool* running) {
  if (settled) *settled = false;
  if (running) *running = false;
  // Without a journal in the folder there is nothing to settle, nor any places to gather for judging one:
  // the known folders of every profile and the folder's modules are read only for a journal found.
  if (!fs::PathExists(install::JournalPathOf(folder))) return true;
  install::RecoveryReport report;
  install::Recovery recovery = install::RecoverInterruptedRun(folder, ProductPlaces(folder, locations), &report);
  if (settled) *settled = recovery == install::Recovery::Undone || recovery == install::Recovery::Completed;
  if (running) *running = recovery == install::Recovery::InUse;
  const std::wstring& journal = report.journal;
  switch (recovery) {
    case install::Recovery::None:
      return true;
    case install::Recovery::Undone:
      NoteWide(L"An installation cut short was undone before this run: " + install::JournalPathOf(folder) +
               L" is settled, its changes are as before it.");
      return true;
    case install::Recovery::Completed:
      NoteWide(L"An installation that had completed was settled before this run: the files it kept are removed, "
               L"and its journal " + install::JournalPathOf(folder) + L".");
      return true;
    case install::Recovery::Unreadable:
      return Unsettled(tell, TextId::JournalUnreadable, journal,
                       L"The journal " + journal + L" cannot be read; it is left as it is.");
    case install::Recovery::Incomplete:
      return Unsettled(tell, TextId::InterruptedRunNotUndone, journal,
                       L"The installation cut short could not be undone completely; its journal " + journal + L" stays.");
    case install::Recovery::Foreign:
      return Unsettled(tell, TextId::JournalForeign, journal,
                       L"The journal " + journal + L" is not the product's: it names " + report.outside +
                       L", which is none of the product's places. Nothing was changed; the journal is left as it is.");
    case install::Recovery::InUse:
      return Unsettled(tell, TextId::JournalInUse, journal,
                       L"The journal " + journal + L" is held by a run that is still going; it is left as it is.");
    case install::Recovery::Unreachable:
      return Unsettled(tell, TextId::JournalUnreachable, journal,
                       L"The journal " + journal + L" that " + install::JournalPathOf(folder) +
                       L" leads to cannot be reached; both are left as they are.");
  }
  return false;
}

}  // namespace setup
