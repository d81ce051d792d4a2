// The one seam through which the programs reach Windows: a function pointer per Win32 function.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <sddl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <winver.h>

#include "runtime/LaterWin32.h"

#include <utility>

namespace win {

// One Windows function: `real` is bound at start-up, `hook` (set by tests) replaces it while not null.
template <class F>
struct Fn {
  F real = nullptr;
  F hook = nullptr;

  template <class... A>
  auto operator()(A&&... args) const {
    return (hook ? hook : real)(std::forward<A>(args)...);
  }
  // True when the running Windows has the function (or a test hooked it).
  bool Available() const { return hook != nullptr || real != nullptr; }
};

#define SEAM(library, name) extern Fn<decltype(&::name)> name;
#include "Win32Functions.inc"
#undef SEAM

// Loads every library but kernel32 from the system folder only and binds each `real`.
// Must run before any other call of the seam; a function that Windows lacks stays unbound.
void BindSystemLibraries();
// Loads comctl32, which only windows need, from the system folder and binds its functions, once for
// the process: a run that shows nothing never pays for it. Call before the first window is made;
// false when it cannot be loaded (its functions then stay unbound).
bool BindCommonControls();

// Replaces one function for the lifetime of the object and restores the previous hook after.
template <class F>
class Hook {
 public:
  Hook(Fn<F>& fn, F replacement) : fn_(fn), saved_(fn.hook) { fn_.hook = replacement; }
  ~Hook() { fn_.hook = saved_; }
  Hook(const Hook&) = delete;
  Hook& operator=(const Hook&) = delete;

 private:
  Fn<F>& fn_;
  F saved_;
};

}  // namespace win
