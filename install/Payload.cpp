// Payload extraction: resources are written straight from the locked module image, never copied, and
// checked against the build's checksum while they go out.
#include "install/Payload.h"

#include <algorithm>

#include "install/PayloadChecksums.h"
#include "runtime/ChecksumAlongside.h"
#include "runtime/Win32.h"

namespace install {

namespace {

// Large enough that the writes cost no more than one write of the whole.
constexpr DWORD kPieceBytes = 1u << 20;

// Every byte of the view reaches the file.
bool WritePieces(HANDLE file, const PayloadView& view) {
  const char* bytes = static_cast<const char*>(view.data);
  for (DWORD at = 0; at < view.size;) {
    DWORD piece = std::min(kPieceBytes, view.size - at), written = 0;
    if (!win::WriteFile(file, bytes + at, piece, &written, nullptr)) return false;
    // A write that stops short without an error has run out of room on the disk.
    if (written != piece) return win::SetLastError(ERROR_DISK_FULL), false;
    at += piece;
  }
  return true;
}

}  // namespace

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
  std::optional<uint64_t> checksum = ExpectedChecksum(resourceName, kind);
  view = PayloadView{data, size, handle, checksum, !checksum};
  return true;
}

void ReleasePayload(PayloadView& view) {
  if (view.handle) win::FreeResource(view.handle);
  view = PayloadView{};
}

WriteResult WritePayloadFile(const PayloadView& view, const std::wstring& path, bool flushToDisk) {
  if (view.unlisted) return WriteResult::Damaged;
  HANDLE file = win::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
  if (file == INVALID_HANDLE_VALUE) return WriteResult::Failed;
  // The checksum runs over the view's bytes while they are written, and decides before the file counts.
  checksum::Xxh3Alongside sum(view.data, view.size);
  bool ok = sum.Valid() && WritePieces(file, view);
  bool intact = !ok || !view.checksum || sum.Digest() == *view.checksum;
  ok = ok && intact && (!flushToDisk || win::FlushFileBuffers(file));
  bool closed = win::CloseHandle(file);
  if (ok && closed) return WriteResult::Written;
  DWORD error = win::GetLastError();
  win::DeleteFileW(path.c_str());  // a half-written or damaged file is worth nothing and must not pass for installed
  win::SetLastError(error);        // the write's own error is the one to report
  return intact ? WriteResult::Failed : WriteResult::Damaged;
}

}  // namespace install
