// The boxes that tell the setup's user of a faulty language module.
#pragma once

#include "lang/LangUnit.h"

namespace setup {

// The teller of faulty modules through the built-in error boxes (ErrorBox), one for the whole run. Never fails.
const lang::FaultTeller& ModuleFaultBoxes();

}  // namespace setup
