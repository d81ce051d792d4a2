// sylv_drive: clicks through a whole installation as a user would (licence accepted, Next, Next with the
// default options, the completion message answered), saves a picture of each page and box, and prints
// what the installation left: files, the Uninstall entry, the shortcuts.
#include <windows.h>
#include <objbase.h>

#include <cstdio>

#include "tests/driver/JourneySupport.h"
#include "tests/driver/SetupRun.h"

namespace {

using namespace journey;

// Walks the tree depth first. `folder` must end with "\" because names are appended to it
// directly, so the recursive call adds one; each level indents two more spaces.
void PrintFiles(const std::string& folder, const std::string& indent) {
  for (const std::string& name : FolderEntries(folder)) {
    std::string path = folder + name;
    if (FolderExists(path)) {
      std::printf("%s%s\\\n", indent.c_str(), name.c_str());
      PrintFiles(path + "\\", indent + "  ");
    } else {
      // The size comes from reading the whole file; the cast matches %llu where size_t has only 32
      // bits.
      std::printf("%s%-28s %8llu bytes\n", indent.c_str(), name.c_str(),
                  static_cast<unsigned long long>(ReadBytes(path).size()));
    }
  }
}

void PrintEntry() {
  std::printf("\nUninstall entry HKLM\\%s\\Uninstall\\Sylv:\n", kCurrentVersionKey);
  for (const RegValue& value : ValuesOf(HKEY_LOCAL_MACHINE, std::string(kCurrentVersionKey) + "\\Uninstall\\Sylv")) {
    if (value.type == REG_DWORD) std::printf("  %-16s REG_DWORD %lu\n", value.name.c_str(), value.number);
    else std::printf("  %-16s REG_SZ    %s\n", value.name.c_str(), value.text.c_str());
  }
}

// Looks at this folder alone, without descending, and also needs the final "\".
void PrintLinks(const std::string& folder) {
  for (const std::string& name : FolderEntries(folder)) {
    Link link;
    // The length test comes first: for "a.b", size() - 4 would wrap round and substr would throw.
    // The match is case-sensitive, and ReadLink is tried only on names that pass.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".lnk" && ReadLink(folder + name, link))
      std::printf("  %s%s\n    -> %s (in %s) \"%s\"\n", folder.c_str(), name.c_str(), link.target.c_str(),
                  link.folder.c_str(), link.description.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::CoInitialize(nullptr);
  Choices choices;
  // Without an argument the default of Choices stays.
  if (argc > 1) choices.screenshots = argv[1];
  Outcome outcome = RunSetup(choices);
  std::printf("The setup %s (exit code %lu); the wizard was %sshown.\n", outcome.ended ? "ended" : "did not end",
              outcome.exitCode, outcome.wizardShown ? "" : "not ");
  for (const std::string& caption : outcome.progressCaptions) std::printf("Progress window: \"%s\"\n", caption.c_str());
  for (const Box& box : outcome.boxes) std::printf("Message box \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
  std::printf("\nInstalled files in %s:\n", kDefaultInstallDir.c_str());
  PrintFiles(kDefaultInstallDir, "  ");
  PrintEntry();
  std::printf("\nShortcuts:\n");
  PrintLinks(ShellFolder(HKEY_LOCAL_MACHINE, "Common Programs") + "Sylv\\");
  // The desktop is shared by all programs, so other programs' shortcuts are listed too.
  PrintLinks(ShellFolder(HKEY_LOCAL_MACHINE, "Common Desktop"));
  ::CoUninitialize();
  // Tells only whether the setup ended: one that ended with 1603 still gives 0 here, and its own
  // code is in the printed text.
  return outcome.ended ? 0 : 1;
}
