// A run's transaction begun for a test.
#include "tests/unit/BegunRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace testing_support {

install::Run BeginRunIn(const std::wstring& folder) {
  std::optional<install::Run> run = install::BeginRun(folder, false);
  EXPECT_TRUE(run.has_value()) << "no journal could be made in the test's folder";
  return run ? std::move(*run) : install::Run{};
}

}  // namespace testing_support
