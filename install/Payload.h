// Extraction of payload resources of the program's own module into files.
#pragma once

#include <windows.h>

#include <string>

namespace install {

// A payload resource locked in the module's memory; the bytes stay valid until ReleasePayload.
struct PayloadView {
  const void* data = nullptr;
  DWORD size = 0;
  HGLOBAL handle = nullptr;
};

// Finds the resource of type `kind` and name `resourceName` (letter case ignored) in the own module
// and locks it into `view`; false, with `view` left empty, when it is missing or cannot be loaded.
bool LoadPayload(const std::string& resourceName, const std::string& kind, PayloadView& view);

// Releases a view that LoadPayload filled and empties it; an empty view is left as it is.
void ReleasePayload(PayloadView& view);

// Creates or truncates `path` and writes the view's bytes in one piece, and with `flushToDisk` makes
// them reach the disk before it returns; false when the file cannot be created or written, and a file
// it created or truncated is then deleted, so that no partial content stays (closed in every case).
bool WritePayloadFile(const PayloadView& view, const std::string& path, bool flushToDisk = false);

}  // namespace install
