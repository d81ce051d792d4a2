// One GDI object (a font, a bitmap) or icon with one owner, which deletes it when it is replaced or goes.
#pragma once

#include <windows.h>

#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"

namespace win {

// A font, a bitmap, a brush: deleted with DeleteObject.
template <class Handle_>
struct GdiObjectTraits {
  using Handle = Handle_;
  static Handle Empty() { return nullptr; }
  static void Close(Handle handle) { DeleteObject(handle); }
};
template <class Handle>
using GdiObject = HandleOwner<GdiObjectTraits<Handle>>;

// An icon: destroyed with DestroyIcon.
struct IconTraits {
  using Handle = HICON;
  static Handle Empty() { return nullptr; }
  static void Close(Handle icon) { DestroyIcon(icon); }
};
using IconHandle = HandleOwner<IconTraits>;

}  // namespace win
