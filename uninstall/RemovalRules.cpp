// The uninstaller's decisions over paths and texts; no Windows calls but the comparison of names.
#include "uninstall/RemovalRules.h"

#include <initializer_list>

#include "context/FolderRules.h"
#include "install/Manifest.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "talk/CommandLine.h"

namespace uninstall {

namespace {

// An item that names a whole path of its own could point anywhere: only targets in the folder count.
void AddItems(const std::string& manifest, const std::wstring& folder, std::vector<std::wstring>& files) {
  for (const std::wstring& target : install::ManifestTargets(manifest, folder))
    if (fs::IsInsideFolder(target, folder)) files.push_back(target);
}

}  // namespace

UninstallMode ModeOf(const std::wstring& commandLine, const std::wstring& ownPath) {
  return text::AsciiLower(setup::ArgumentsOf(commandLine, ownPath)) == L"silentcurdir" ? UninstallMode::Silent
                                                                                 : UninstallMode::Ask;
}

std::vector<std::wstring> InstalledFiles(const std::wstring& folder) {
  std::vector<std::wstring> files;
  AddItems(install::MainFileList, folder, files);
  AddItems("sysrvc.exe;", folder, files);
  AddItems(install::LanguageFileList, folder, files);
  return files;
}

bool IsProductShortcutTarget(const std::wstring& target, const std::wstring& folder, const std::wstring& progName) {
  if (folder.empty() || progName.empty()) return false;
  const std::wstring inside = fs::EndingWithBackslash(folder);
  return fs::IsSamePath(target, inside + progName + L".exe") || fs::IsSamePath(target, inside + L"uninstall.exe");
}

bool NamesUninstaller(const std::wstring& uninstallString, const std::wstring& ownPath) {
  std::wstring named = text::TrimControls(uninstallString);
  if (named.size() >= 2 && named.front() == L'"' && named.back() == L'"') named = named.substr(1, named.size() - 2);
  return fs::IsSamePath(named, ownPath);
}

}  // namespace uninstall
