// The installation pass: every item of a manifest into the installation folder, under the progress window.
#pragma once

#include <string>

namespace install {

class Run;

// How a pass meets a failed item.
enum class PassMode {
  ReportEachItem,  // reports it and goes on with the next item
  AllOrNothing,    // reports it and ends the pass: the run will be undone
};

// Installs every item of `manifest`, taking each, with its ";", from its front as it goes (what is left
// is what the pass did not reach), each step recorded in `run` when it is active, reporting failed items
// one by one (during the run's transaction, as the run's failure, told once when the run is undone);
// false, with `manifest` untouched, when it holds no ";" or the language folder it needs cannot be
// created. An item whose bytes are not those the build recorded ends the pass without a report
// (PassFoundDamage).
bool RunInstallPass(Run& run, std::string& manifest, PassMode mode = PassMode::ReportEachItem);

// The number of item failures the latest pass has reported so far (a declined older copy is none);
// never fails.
int FailedItemCount();

// True when the latest pass met an item of the setup file that is damaged; never fails.
bool PassFoundDamage();

// Writes one payload item to its target, replacing an installed file in one step from a complete copy
// beside it and asking before an older copy replaces it; false after it reported its own failure
// ("Can't install file " + target: in a box, or while `run` is active as the run's failure), with any
// installed file byte for byte as it was and no copy of a failed write or replacement left. A damaged item
// is not reported here (PassFoundDamage). While `run` is active each step is recorded in it first and a
// replaced file is kept aside.
bool InstallPayloadItem(Run& run, const std::string& resourceName, const std::string& kind,
                        const std::wstring& targetPath);

// The progress window's caption of a pass in the current interface language, in UTF-16; never fails.
std::wstring PassCaption();

// True for the kinds whose installed copy is compared before it is replaced (letter case counts).
bool IsVersionedKind(const std::string& kind);

}  // namespace install
