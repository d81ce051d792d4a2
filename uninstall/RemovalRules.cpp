// The uninstaller's decisions over paths and texts; no Windows calls but the comparison of names.
#include "uninstall/RemovalRules.h"

#include <initializer_list>

#include "install/FolderRules.h"
#include "install/Manifest.h"
#include "runtime/FileSystem.h"
#include "runtime/PathRule.h"
#include "runtime/Text.h"
#include "setup/CommandLine.h"

namespace uninstall {

namespace {

// An item that names a whole path of its own could point anywhere: only targets in the folder count.
void AddItems(const std::string& manifest, const std::string& folder, std::vector<std::string>& files) {
  for (const std::string& target : install::ManifestTargets(manifest, folder))
    if (fs::IsInsideFolder(target, folder)) files.push_back(target);
}

}  // namespace

UninstallMode ModeOf(const std::string& commandLine, const std::string& ownPath) {
  return text::AsciiLower(setup::ArgumentsOf(commandLine, ownPath)) == "silentcurdir" ? UninstallMode::Silent
                                                                                 : UninstallMode::Ask;
}

std::vector<std::string> InstalledFiles(const std::string& folder) {
  std::vector<std::string> files;
  AddItems(install::MainFileList, folder, files);
  AddItems("sysrvc.exe;", folder, files);
  AddItems(install::LanguageFileList, folder, files);
  return files;
}

bool IsProductShortcutTarget(const std::string& target, const std::string& folder, const std::string& progName) {
  if (folder.empty() || progName.empty()) return false;
  const std::string inside = fs::EndingWithBackslash(folder);
  return fs::IsSamePath(target, inside + progName + ".exe") || fs::IsSamePath(target, inside + "uninstall.exe");
}

bool NamesUninstaller(const std::string& uninstallString, const std::string& ownPath) {
  std::string named = text::TrimControls(uninstallString);
  if (named.size() >= 2 && named.front() == '"' && named.back() == '"') named = named.substr(1, named.size() - 2);
  return fs::IsSamePath(named, ownPath);
}

}  // namespace uninstall
