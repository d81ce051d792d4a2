// One GDI object (a font, a bitmap) or icon with one owner, which deletes it when it is replaced or goes.
#pragma once

#include <windows.h>

#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"

namespace win {

// A font, a bitmap, a brush: deleted with DeleteObject.
template <class Handle>
using GdiObject = HandleOwner<ReleasedBy<Handle, DeleteObject>>;
// An icon: destroyed with DestroyIcon.
using IconHandle = HandleOwner<ReleasedBy<HICON, DestroyIcon>>;

}  // namespace win
