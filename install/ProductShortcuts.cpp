// The product's shortcuts and the Start-menu folders they live in, within the run's transaction.
#include "install/ProductShortcuts.h"

#include <vector>

#include "context/SetupContext.h"
#include "install/FolderTools.h"
#include "install/Shortcuts.h"
#include "install/SystemLocations.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Win32.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"

namespace install {

namespace {

std::wstring PlayerPath() { return setup::PlayerPathIn(setup::InstallDir); }
std::wstring UninstallerPath() { return setup::InstallDir + L"uninstall.exe"; }

// A shortcut of an earlier installation goes aside until the run ends: the commit removes it, a roll-back
// puts it back by its name alone, which needs no room on a full disk. False (the run's failure noted)
// when it could not.
bool SetShortcutAside(Run& run, const std::wstring& link) {
  if (run.KeepAside(link)) return true;
  run.NoteFailure(L"Failed: " + link + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                  setup::CantWriteFile(link));
  return false;
}

// A menu folder that is the installation folder chosen in the wizard, or lies inside it, holds the user's
// shortcuts beside the product's files: it is no menu folder to clear. Only the shortcuts go, and the
// folder at the end of the run once it is empty: whatever else the user keeps there stays. A folder that
// is a link is not the product's.
bool ClearMenuFolder(Run& run, const std::wstring& folder) {
  if (folder.empty() || folder.back() != L'\\' || !fs::FolderExists(folder)) return true;
  if (fs::IsSameOrInsideFolder(folder, setup::InstallDir) || fs::IsLink(fs::WithoutTrailingBackslash(folder)))
    return true;
  if (!run.Active()) return ClearShortcutFolder(folder), true;
  if (!run.RecordEmptied(folder)) return false;
  for (const std::wstring& link : ShortcutFilesIn(folder))
    if (!SetShortcutAside(run, link)) return false;
  setup::NoteWide(L"Start-menu shortcuts set aside until the run ends: " + folder);
  return true;
}

}  // namespace

std::wstring ProductShortcut::Link() const { return folder + lang::ModuleWide(name) + L".lnk"; }

std::vector<ProductShortcut> ProductShortcuts(const setup::SystemLocations& locations, const std::string& progname,
                                              bool wantDesktopShortcut) {
  std::vector<ProductShortcut> shortcuts{{PlayerPath(), locations.menuFolder, progname}};
  if (wantDesktopShortcut) shortcuts.push_back({PlayerPath(), locations.commonDesktop, progname});
  shortcuts.push_back({UninstallerPath(), locations.menuFolder, lang::LangText("uninstall")});
  std::erase_if(shortcuts, [](const ProductShortcut& shortcut) { return shortcut.folder.empty(); });
  return shortcuts;
}

bool ClearMenuFolders(Run& run, const setup::SystemLocations& locations) {
  return ClearMenuFolder(run, locations.userMenuFolderEng) && ClearMenuFolder(run, locations.userMenuFolderRus) &&
         ClearMenuFolder(run, locations.menuFolder);
}

bool CreateMenuFolder(Run& run, const setup::SystemLocations& locations) {
  const std::wstring& folder = locations.menuFolder;
  if (folder.empty() || fs::FolderExists(folder)) return true;
  if (!run.RecordFolder(folder)) return false;
  if (win::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  run.NoteFailure(L"Failed: " + folder + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                  setup::CantCreateFolder(folder));
  return false;
}

bool RecordShortcuts(Run& run, const std::vector<ProductShortcut>& shortcuts) {
  std::vector<std::wstring> links;
  for (const ProductShortcut& shortcut : shortcuts) {
    links.push_back(shortcut.Link());
    if (fs::PathExists(links.back()) && !SetShortcutAside(run, links.back())) return false;
  }
  run.RecordNewFiles(links);  // when this fails, each shortcut's own record fails and says so
  return true;
}

// A shortcut that cannot be made fails the run (which is undone). Every shortcut is recorded before any
// is written, and one that cannot be recorded is not written, nor any after it; the recorded ones are
// written all at once.
bool CreateShortcuts(Run& run, const std::vector<ProductShortcut>& shortcuts, const std::string& description) {
  const std::wstring shown = lang::ModuleWide(description);
  std::vector<ShellLinkRequest> links;
  for (const ProductShortcut& shortcut : shortcuts) {
    if (!run.RecordNewFile(shortcut.Link())) break;
    links.push_back({shortcut.target, shortcut.Link(), L"", 0, shown});
  }
  const std::vector<bool> written = CreateShellLinks(links);
  for (size_t i = 0; i < shortcuts.size(); ++i) {
    const std::wstring link = shortcuts[i].Link();
    if (i >= written.size() || !written[i]) {
      run.NoteFailure(L"Shortcut not written: " + link, setup::CantCreateFile(link));
      return false;
    }
    setup::NoteWide(L"Shortcut written: " + link + L" -> " + shortcuts[i].target);
  }
  return true;
}

std::vector<std::wstring> LinksOf(const std::vector<ProductShortcut>& shortcuts) {
  std::vector<std::wstring> links;
  for (const ProductShortcut& shortcut : shortcuts) links.push_back(shortcut.Link());
  return links;
}

}  // namespace install
