// A run's transaction begun for a test.
#pragma once

#include <string>

#include "transaction/Transaction.h"

namespace testing_support {

// The run begun with its journal in `folder` (ending with "\"); when the journal cannot be made, the test
// fails and the run is none (not active).
install::Run BeginRunIn(const std::wstring& folder);

}  // namespace testing_support
