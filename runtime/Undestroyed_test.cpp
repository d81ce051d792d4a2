// Tests of the value that outlives its holder: what it owns is not released when the holder goes.
#include "runtime/Undestroyed.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/GdiObject.h"

namespace {

std::vector<HGDIOBJ> deleted;
BOOL WINAPI RecordDelete(HGDIOBJ object) {
  deleted.push_back(object);
  return TRUE;
}

HFONT FakeFont(int n) { return reinterpret_cast<HFONT>(static_cast<INT_PTR>(0x200 + 4 * n)); }

TEST(Undestroyed, AFontHeldForTheProcessIsReplacedAsOwnedButNotDeletedWhenItsHolderGoes) {
  deleted.clear();
  win::Hook<decltype(&::DeleteObject)> hook{win::DeleteObject, RecordDelete};
  {
    win::Undestroyed<win::GdiObject<HFONT>> font;
    font->Reset(FakeFont(1));
    font->Reset(FakeFont(2));
    EXPECT_EQ(deleted, std::vector<HGDIOBJ>{FakeFont(1)});
    EXPECT_EQ((*font).Get(), FakeFont(2));
  }
  // Another thread may still draw with the font while the process ends.
  EXPECT_EQ(deleted, std::vector<HGDIOBJ>{FakeFont(1)});
}

}  // namespace
