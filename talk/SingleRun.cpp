// The running setup's or uninstaller's mark: a file in the Windows folder that the run holds open without
// sharing its writing, deleted when the last process holding it ends however it ends. Only administrators
// and SYSTEM may create a file there, so no other user can take the mark first; the file's own rights keep
// every other user from holding one that a power loss left behind. The holder writes its kind and its
// process id into it, for the others to read.
#include "talk/SingleRun.h"

#include <string>

#include "runtime/SecurityDescriptor.h"
#include "runtime/Win32.h"

namespace setup {

namespace {

// The mark is the product's, not a program file's: a copy of the setup under any name finds it too.
constexpr wchar_t kMarkName[] = L"Sylv.Setup.Running";
constexpr wchar_t kMarkRights[] = L"D:P(A;;FA;;;BA)(A;;FA;;;SY)";
constexpr DWORD kRetryMs = 20;
constexpr DWORD kOldFolderRemovalWaitMs = 30000;

struct Holder {
  RunKind kind = RunKind::Setup;
  DWORD processId = 0;
};

std::wstring MarkPath() {
  wchar_t folder[MAX_PATH] = {};
  UINT length = win::GetSystemWindowsDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return L"";
  std::wstring path(folder, length);
  if (path.back() != L'\\') path += L'\\';
  return path + kMarkName;
}

// The holder as it wrote itself into the mark; a setup when it cannot be read.
Holder HolderOf(const std::wstring& path) {
  win::KernelHandle file(win::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, 0, nullptr));
  char bytes[1 + sizeof(DWORD)] = {};
  DWORD read = 0;
  Holder holder;
  if (!file.Valid() || !win::ReadFile(file.Get(), bytes, sizeof bytes, &read, nullptr) || read != sizeof bytes)
    return holder;
  if (bytes[0] == static_cast<char>(RunKind::Uninstaller) || bytes[0] == static_cast<char>(RunKind::OldFolderRemoval))
    holder.kind = static_cast<RunKind>(bytes[0]);
  for (size_t i = sizeof(DWORD); i > 0; --i) holder.processId = holder.processId << 8 | static_cast<unsigned char>(bytes[i]);
  return holder;
}

bool WriteHolder(HANDLE mark, RunKind kind, DWORD processId) {
  char bytes[1 + sizeof(DWORD)] = {static_cast<char>(kind)};
  for (size_t i = 1; i < sizeof bytes; ++i, processId >>= 8) bytes[i] = static_cast<char>(processId & 0xFF);
  DWORD written = 0;
  return win::SetFilePointer(mark, 0, nullptr, FILE_BEGIN) == 0 &&
         win::WriteFile(mark, bytes, sizeof bytes, &written, nullptr) && written == sizeof bytes;
}

SingleRun TryToClaim(RunKind kind) {
  SingleRun run;
  const std::wstring path = MarkPath();
  if (path.empty()) {
    run.mayRun = true;
    return run;
  }
  win::SecurityDescriptor rights(kMarkRights);
  run.mark.Reset(win::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                  rights.Attributes(), OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  const DWORD error = win::GetLastError();
  if (run.mark.Valid()) {
    WriteHolder(run.mark.Get(), kind, win::GetCurrentProcessId());  // only tells the others who holds it
    run.mayRun = true;
  } else if (error == ERROR_SHARING_VIOLATION) {
    const Holder holder = HolderOf(path);
    run.other = holder.kind;
    // Handed over by the setup that started this process: held through the handle this process inherited.
    run.mayRun = kind == RunKind::OldFolderRemoval && holder.kind == kind && holder.processId == win::GetCurrentProcessId();
  } else {
    // A mark that may not be opened is held by a run of another user: never free.
    run.mayRun = error != ERROR_ACCESS_DENIED;
  }
  return run;
}

// Tries again every little while, as long as `waitFor` says the holder is worth waiting for.
template <class WaitFor>
SingleRun ClaimWaiting(RunKind kind, DWORD waitMs, WaitFor waitFor) {
  const DWORD start = win::GetTickCount();
  SingleRun run = TryToClaim(kind);
  while (!run.mayRun && waitFor(run.other) && win::GetTickCount() - start < waitMs) {
    win::Sleep(kRetryMs);
    run = TryToClaim(kind);
  }
  return run;
}

}  // namespace

SingleRun ClaimSingleRun(RunKind kind) {
  return ClaimWaiting(kind, kOldFolderRemovalWaitMs, [](RunKind holder) { return holder == RunKind::OldFolderRemoval; });
}

SingleRun ClaimSingleRunWithin(RunKind kind, DWORD waitMs) {
  return ClaimWaiting(kind, waitMs, [](RunKind) { return true; });
}

bool StartOldFolderRemoval(SingleRun& run, const wchar_t* program, wchar_t* commandLine, STARTUPINFOW& startup,
                           PROCESS_INFORMATION& process) {
  const bool handOver = run.mark.Valid() && win::SetHandleInformation(run.mark.Get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  if (!win::CreateProcessW(program, commandLine, nullptr, nullptr, handOver, handOver ? CREATE_SUSPENDED : 0, nullptr,
                           nullptr, &startup, &process))
    return false;
  if (handOver) {
    WriteHolder(run.mark.Get(), RunKind::OldFolderRemoval, process.dwProcessId);
    win::ResumeThread(process.hThread);
  }
  return true;
}

}  // namespace setup
