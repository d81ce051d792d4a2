// Tests of the locale rule.
#include "context/SetupContext.h"

#include <gtest/gtest.h>

#include "runtime/Win32.h"

namespace {

TEST(IsRussianLocale, TakesWholeIdentifiersOfTheSevenLocales) {
  for (LCID lcid : {1026u, 1049u, 1058u, 1059u, 1087u, 1092u, 2073u}) EXPECT_TRUE(setup::IsRussianLocale(lcid)) << lcid;
  for (LCID lcid : {1033u, 1068u, 3098u, 0x0019u, 0x10419u}) EXPECT_FALSE(setup::IsRussianLocale(lcid)) << lcid;
}

}  // namespace
