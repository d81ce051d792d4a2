// The installation record of the product that the run installs, written into its folder before the commit.
#pragma once

#include <string>
#include <vector>

namespace install {

class Run;

// Writes the record of the installation in InstallDir within `run`: the files of the main pass over
// `manifest` and the uninstaller but the modules, the modules, the language folder and the folder, the
// shortcut files `links` and the Uninstall entry. False (the run's failure noted, naming the record) when it
// was not `announced` (RecordRecordWrite failed) or could not be written; without it an installation outside
// the usual folders could not be found again or removed.
bool WriteProductRecord(Run& run, bool announced, const std::string& manifest, const std::vector<std::wstring>& links);

}  // namespace install
