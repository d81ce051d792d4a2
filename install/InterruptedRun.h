// The start of every run of the setup or the uninstaller: a run that was cut short is settled first.
#pragma once

#include <string>

#include "install/SystemLocations.h"

namespace setup {

// Settles the journal an interrupted run left in `folder` (ending with "\"); true when the run may go
// on (there was none, or it was settled). A journal that cannot be read or reached, one that names
// places that are not the product's, one that a run still going holds, or an interrupted run that
// cannot be undone completely, is told with the built-in messages when `tell` and gives false: the
// journal stays as it is, and so does everything else. The product's places outside the folder are
// those of `locations`. `settled` (when given) tells whether there was a journal that was settled;
// `running` whether a run still going holds it.
bool SettleInterruptedRun(const std::wstring& folder, const SystemLocations& locations, bool tell = true,
                          bool* settled = nullptr, bool* running = nullptr);

}  // namespace setup
