// Tests of the seam's binding against the system's own libraries.
#include "runtime/Win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FolderOf(HMODULE module) {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(module, path, MAX_PATH);
  std::string text = path;
  return text.substr(0, text.rfind('\\'));
}

// comctl32 is bound only once a window is about to be made, and then from the system folder only.
TEST(Win32Seam, TheCommonControlsAreBoundFromTheSystemFolderOnDemand) {
  ASSERT_TRUE(win::BindCommonControls());
  ASSERT_TRUE(win::BindCommonControls());  // a second window binds nothing anew
  HMODULE holder = nullptr;
  ASSERT_TRUE(::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(win::InitCommonControls.real), &holder));
  char system[MAX_PATH] = {};
  ::GetSystemDirectoryA(system, MAX_PATH);
  EXPECT_EQ(::lstrcmpiA(FolderOf(holder).c_str(), system), 0) << FolderOf(holder);
  EXPECT_EQ(holder, ::GetModuleHandleA("comctl32.dll"));
}

}  // namespace
