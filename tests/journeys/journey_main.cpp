// Entry of the journey tests.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/driver/Driver.h"

namespace {

void FailTheTest(const std::string& what) { ADD_FAILURE() << what; }

}  // namespace

int main(int argc, char** argv) {
  // Written at once, so that a journey ended from outside still shows in its log how far it came.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  ::CoInitialize(nullptr);  // shortcuts are read back through the shell link object
  ::testing::InitGoogleTest(&argc, argv);
  journey::ReportFailedStep = FailTheTest;  // a step the driver cannot do fails the journey
  int result = RUN_ALL_TESTS();
  ::CoUninitialize();
  return result;
}
