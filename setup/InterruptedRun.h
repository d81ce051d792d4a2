// The start of every run of the setup or the uninstaller: a run that was cut short is settled first.
#pragma once

#include <string>

namespace setup {

// Settles the journal an interrupted run left in `folder` (ending with "\"); true when the run may go
// on (there was none, or it was settled). A journal that cannot be read, or an interrupted run that
// cannot be undone completely, is told with the built-in messages when `tell` and gives false: the
// journal stays as it is.
// `settled` (when given) tells whether there was a journal that was settled.
bool SettleInterruptedRun(const std::string& folder, bool tell = true, bool* settled = nullptr);

}  // namespace setup
