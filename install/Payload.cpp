// Payload extraction: resources are written straight from the locked module image, never copied.
#include "install/Payload.h"

#include "runtime/Win32.h"

namespace install {

bool LoadPayload(const std::string& resourceName, const std::string& kind, PayloadView& view) {
  view = PayloadView{};
  HMODULE self = win::GetModuleHandleA(nullptr);
  HRSRC found = win::FindResourceA(self, resourceName.c_str(), kind.c_str());
  if (!found) return false;
  HGLOBAL handle = win::LoadResource(self, found);
  if (!handle) return false;
  const void* data = win::LockResource(handle);
  DWORD size = win::SizeofResource(self, found);
  // An empty resource may lock to null and is still a valid (empty) payload.
  if (!data && size != 0) return win::FreeResource(handle), false;
  view = PayloadView{data, size, handle};
  return true;
}

void ReleasePayload(PayloadView& view) {
  if (view.handle) win::FreeResource(view.handle);
  view = PayloadView{};
}

bool WritePayloadFile(const PayloadView& view, const std::string& path, bool flushToDisk) {
  HANDLE file = win::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = view.size == 0 || win::WriteFile(file, view.data, view.size, &written, nullptr);
  // A write that stops short without an error has run out of room on the disk.
  if (ok && written != view.size) {
    ok = false;
    win::SetLastError(ERROR_DISK_FULL);
  }
  ok = ok && (!flushToDisk || win::FlushFileBuffers(file));
  bool closed = win::CloseHandle(file);
  if (ok && closed) return true;
  DWORD error = win::GetLastError();
  win::DeleteFileA(path.c_str());  // a half-written file is worth nothing and must not pass for installed
  win::SetLastError(error);        // the write's own error is the one to report
  return false;
}

}  // namespace install
