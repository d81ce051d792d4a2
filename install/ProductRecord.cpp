// The record of what the run installed, as the main pass, the modules and the shortcuts made it.
#include "install/ProductRecord.h"

#include <algorithm>

#include "context/SetupContext.h"
#include "install/InstallationRecord.h"
#include "install/Manifest.h"
#include "install/SystemLocations.h"
#include "lang/WideTexts.h"
#include "runtime/Win32.h"
#include "talk/BuiltInTexts.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"

namespace install {

namespace {

// The installation that the pass over `manifest` and the shortcuts made, with the modules and the
// uninstaller that the prepare step (or, after a move, the pass itself) wrote.
InstallationRecord ProductRecord(const std::string& manifest, const std::vector<std::wstring>& links) {
  const std::wstring& folder = setup::InstallDir;
  InstallationRecord record{folder, {}, ManifestTargets(LanguageFileList, folder), {folder + L"language\\", folder}, {},
                            lang::SystemWide(setup::UninstallKey + setup::ProgName)};
  auto listed = [](const std::vector<std::wstring>& paths, const std::wstring& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
  };
  for (const std::wstring& target : ManifestTargets(manifest, folder))
    if (!listed(record.modules, target)) record.files.push_back(target);
  const std::wstring uninstaller = folder + L"uninstall.exe";
  if (!listed(record.files, uninstaller)) record.files.push_back(uninstaller);
  // In one order whatever the pass's: the same installation has the same record after any run.
  std::sort(record.files.begin(), record.files.end());
  record.shortcuts = links;
  return record;
}

}  // namespace

bool WriteProductRecord(Run& run, bool announced, const std::string& manifest, const std::vector<std::wstring>& links) {
  const InstallationRecord record = ProductRecord(manifest, links);
  const std::wstring path = RecordPathIn(record.folder);
  if (announced && WriteRecord(run, record)) {
    setup::NoteWide(L"Installation record written: " + path);
    return true;
  }
  run.NoteFailure(L"Failed: " + path + L": " + lang::SystemWide(setup::ErrorText(win::GetLastError())),
                  setup::CantWriteFile(path));
  return false;
}

}  // namespace install
