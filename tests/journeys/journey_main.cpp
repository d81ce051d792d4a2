// Entry of the journey tests.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::CoInitialize(nullptr);  // shortcuts are read back through the shell link object
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  ::CoUninitialize();
  return result;
}
