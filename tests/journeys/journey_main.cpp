// Entry of the journey tests.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/driver/Driver.h"

namespace {

void FailTheTest(const std::string& what) { ADD_FAILURE() << what; }

}  // namespace

int main(int argc, char** argv) {
  ::CoInitialize(nullptr);  // shortcuts are read back through the shell link object
  ::testing::InitGoogleTest(&argc, argv);
  journey::ReportFailedStep = FailTheTest;  // a step the driver cannot do fails the journey
  int result = RUN_ALL_TESTS();
  ::CoUninitialize();
  return result;
}
