// Entry of the unit tests: the seam is bound as in the setup program, then GoogleTest runs.
#include <gtest/gtest.h>

#include "runtime/Win32.h"

int main(int argc, char** argv) {
  win::BindSystemLibraries();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
