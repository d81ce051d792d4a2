// Tests of the player probe.
#include "talk/RunningPlayer.h"

#include <gtest/gtest.h>

#include "runtime/Win32.h"

namespace {

TEST(IsPlayerRunning, SeesTheMappingAndNeverKeepsItAlive) {
  EXPECT_FALSE(setup::IsPlayerRunning());
  EXPECT_FALSE(setup::IsPlayerRunning());  // the first probe did not leave the mapping behind
  HANDLE player = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 64, "sylv_memfile");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(setup::IsPlayerRunning());
  ::CloseHandle(player);
  // A probe that kept its handle to the existing mapping would keep it alive after the player quit.
  EXPECT_FALSE(setup::IsPlayerRunning());
}

}  // namespace
