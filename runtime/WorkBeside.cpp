// Work on a thread of its own while the calling thread goes on with its windows.
#include "runtime/WorkBeside.h"

#include "runtime/Win32.h"

namespace win {

namespace {

DWORD WINAPI WorkBody(void* context) {
  auto* beside = static_cast<BesideWork*>(context);
  beside->result = beside->work(beside->context);
  return 0;
}

// Hands on every message that waits for the calling thread; a WM_QUIT is kept for later instead.
void HandleMessages(BesideWork& beside) {
  MSG msg;
  while (win::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      beside.quit = true;
      beside.quitCode = msg.wParam;
      continue;
    }
    win::TranslateMessage(&msg);
    win::DispatchMessageW(&msg);
  }
}

// Until one of the handles is signalled (or the wait fails), handling messages meanwhile.
void HandleMessagesUntil(BesideWork& beside, const HANDLE* handles, DWORD count) {
  while (win::MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + count)
    HandleMessages(beside);
}

}  // namespace

void StartBeside(BesideWork& beside) {
  beside.thread = win::CreateThread(nullptr, 0, WorkBody, &beside, 0, nullptr);
}

void AwaitBeside(BesideWork& beside, HANDLE ready) {
  if (!beside.thread || !ready) return;
  const HANDLE either[] = {ready, beside.thread};
  HandleMessagesUntil(beside, either, 2);
}

bool FinishBeside(BesideWork& beside) {
  if (!beside.thread) return beside.work(beside.context);
  HandleMessagesUntil(beside, &beside.thread, 1);
  // A wait that failed still waits for the end of the work, whose result is read below.
  win::WaitForSingleObject(beside.thread, INFINITE);
  win::CloseHandle(beside.thread);
  beside.thread = nullptr;
  if (beside.quit) win::PostQuitMessage(static_cast<int>(beside.quitCode));
  return beside.result;
}

}  // namespace win
