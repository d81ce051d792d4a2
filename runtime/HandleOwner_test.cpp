// Tests of the owners of handles, keys and COM pointers: each releases what it holds once, on every path.
#include "runtime/HandleOwner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/ComPointer.h"

namespace {

std::vector<HANDLE> closed;
BOOL WINAPI RecordClose(HANDLE handle) {
  closed.push_back(handle);
  return TRUE;
}
std::vector<HKEY> closedKeys;
LONG WINAPI RecordKeyClose(HKEY key) {
  closedKeys.push_back(key);
  return ERROR_SUCCESS;
}

HANDLE Fake(int n) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x100 + 4 * n)); }

class Owners : public ::testing::Test {
 protected:
  void SetUp() override { closed.clear(), closedKeys.clear(); }
  win::Hook<decltype(&::CloseHandle)> close_{win::CloseHandle, RecordClose};
  win::Hook<decltype(&::FindClose)> find_{win::FindClose, RecordClose};
  win::Hook<decltype(&::RegCloseKey)> key_{win::RegCloseKey, RecordKeyClose};
};

TEST_F(Owners, AKernelHandleIsClosedOnceWhenItGoesIsReplacedOrIsMoved) {
  {
    win::KernelHandle a(Fake(1));
    win::KernelHandle b(std::move(a));
    EXPECT_FALSE(a.Valid());
    b.Reset(Fake(2));
    EXPECT_EQ(closed, std::vector<HANDLE>{Fake(1)});
    win::KernelHandle c(Fake(3));
    c = std::move(b);
    EXPECT_EQ(closed, (std::vector<HANDLE>{Fake(1), Fake(3)}));
    win::KernelHandle given(Fake(4));
    EXPECT_EQ(given.Release(), Fake(4));
  }
  EXPECT_EQ(closed, (std::vector<HANDLE>{Fake(1), Fake(3), Fake(2)}));
}

TEST_F(Owners, NothingIsClosedForAnEmptyOrFailedHandle) {
  {
    win::KernelHandle none, failed(INVALID_HANDLE_VALUE), null(nullptr);
    win::SearchHandle search(INVALID_HANDLE_VALUE);
    win::RegistryKey key;
  }
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(closedKeys.empty());
}

TEST_F(Owners, ASearchAndAKeyAreReleasedByTheirOwnFunctions) {
  HKEY opened = reinterpret_cast<HKEY>(Fake(6));
  {
    win::SearchHandle search(Fake(5));
    win::RegistryKey key;
    *key.Put() = opened;
  }
  EXPECT_EQ(closed, std::vector<HANDLE>{Fake(5)});
  EXPECT_EQ(closedKeys, std::vector<HKEY>{opened});
}

// A COM object that counts its references.
struct Counted : IUnknown {
  ULONG references = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
};

TEST(ComPointer, ReleasesItsReferenceOnceOnEveryPath) {
  Counted first, second;
  {
    win::ComPointer<IUnknown> a(&first);
    win::ComPointer<IUnknown> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(first.references, 1u);
    *b.PutVoid() = &second;
    EXPECT_EQ(first.references, 0u);
  }
  EXPECT_EQ(second.references, 0u);
}

}  // namespace
