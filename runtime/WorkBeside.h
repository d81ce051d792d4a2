// Work on a thread of its own while the calling thread goes on with its windows.
#pragma once

#include <windows.h>

namespace win {

// The work's thread and what it gives, while it runs; the calling thread keeps it until FinishBeside.
struct BesideWork {
  bool (*work)(void* context) = nullptr;
  void* context = nullptr;
  bool result = false;
  HANDLE thread = nullptr;  // null: the work runs on the calling thread, in FinishBeside
  bool quit = false;        // a WM_QUIT came to the calling thread meanwhile, with this code
  WPARAM quitCode = 0;
};

// Starts `work` on a thread of its own; when no thread can be started, FinishBeside does the work.
void StartBeside(BesideWork& beside);
// Handles the calling thread's messages until `ready` is signalled or the work has ended; returns at
// once without a thread or a `ready`.
void AwaitBeside(BesideWork& beside, HANDLE ready);
// Handles the calling thread's messages until the work has returned, and gives what it returned. A
// WM_QUIT that came meanwhile is posted again, for the caller's own message loop.
bool FinishBeside(BesideWork& beside);

// Runs `work` on a thread of its own. Meanwhile the calling thread handles its messages, so that its
// windows stay answered, until `ready` is signalled (or the work has ended), runs `alongside`, and
// handles its messages again until `work` returns. Gives what `work` returned. Without a thread,
// `alongside` runs first and then `work`, on the calling thread.
template <class Work, class Alongside>
bool WorkBeside(Work&& work, HANDLE ready, Alongside&& alongside) {
  auto run = [&work] { return static_cast<bool>(work()); };
  BesideWork beside;
  beside.work = [](void* context) { return (*static_cast<decltype(run)*>(context))(); };
  beside.context = &run;
  StartBeside(beside);
  AwaitBeside(beside, ready);
  alongside();
  return FinishBeside(beside);
}

}  // namespace win
