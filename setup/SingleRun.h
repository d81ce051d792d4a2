// The one setup of the product that may run on the machine at a time.
#pragma once

namespace setup {

// Claims the machine-wide mark of a running setup for the rest of this process; false when another
// setup of the product holds it (or the mark exists and may not be opened, which only a running setup
// of another user makes). A mark Windows cannot make at all does not stop the run.
bool ClaimSingleRun();

}  // namespace setup
