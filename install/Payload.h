// Extraction of payload resources of the program's own module into files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace install {

// A payload resource locked in the module's memory; the bytes stay valid until ReleasePayload.
struct PayloadView {
  const void* data = nullptr;
  DWORD size = 0;
  HGLOBAL handle = nullptr;
  // The checksum the build recorded for these bytes; nothing when the view was not loaded from the table.
  std::optional<uint64_t> checksum;
  // Loaded, but the build's table has no checksum for it: the setup file is not as it was built.
  bool unlisted = false;
};

// Finds the resource of type `kind` and name `resourceName` (letter case ignored) in the own module
// and locks it into `view` with the checksum the build recorded for it; false, with `view` left empty,
// when it is missing or cannot be loaded.
bool LoadPayload(const std::string& resourceName, const std::string& kind, PayloadView& view);

// Releases a view that LoadPayload filled and empties it; an empty view is left as it is.
void ReleasePayload(PayloadView& view);

enum class WriteResult {
  Written,
  Failed,   // the file could not be created or written
  Damaged,  // the bytes are not those the build recorded (or it recorded none): the setup file is damaged
};

// Creates or truncates `path` and writes the view's bytes straight from it, checking them against the
// view's checksum on the way, and with `flushToDisk` makes them reach the disk before it returns.
// Anything but Written leaves no file of its making: a file it created or truncated is deleted (closed
// in every case); an unlisted view is refused before the file is touched.
WriteResult WritePayloadFile(const PayloadView& view, const std::wstring& path, bool flushToDisk = false);

}  // namespace install
