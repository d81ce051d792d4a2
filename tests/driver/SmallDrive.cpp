// The small drive of the FullDisk journeys: its availability, and filling it for real.
#include "tests/driver/SmallDrive.h"

#include <vector>

namespace journey {

namespace {

constexpr unsigned long long kLargestSmallDrive = 4ull * 1024 * 1024;

struct DriveSpace {
  unsigned long long available = 0, total = 0;  // both 0 when the drive cannot be asked
};

DriveSpace SpaceOf(const std::string& root) {
  ULARGE_INTEGER available{}, total{}, free{};
  if (!::GetDiskFreeSpaceExA(root.c_str(), &available, &total, &free)) return {};
  return {available.QuadPart, total.QuadPart};
}

// Writes chunks, halving their size each time the drive refuses one, down to 512 bytes.
void WriteUntilFull(HANDLE file) {
  std::vector<char> chunk(64 * 1024, 'f');
  for (DWORD size = static_cast<DWORD>(chunk.size()); size >= 512; size /= 2) {
    DWORD written = 0;
    while (::WriteFile(file, chunk.data(), size, &written, nullptr) && written == size) {
    }
  }
}

}  // namespace

std::string SmallDriveUnavailable() {
  char refusal[1024] = {};
  if (::GetEnvironmentVariableA("SYLV_SMALL_DRIVE_REFUSED", refusal, sizeof refusal)) return refusal;
  unsigned long long total = SpaceOf(kSmallDrive).total;
  if (total == 0) return "there is no drive " + kSmallDrive + ": the journey must be run by tests/wine/winerun";
  if (total > kLargestSmallDrive) return kSmallDrive + " is not the small drive of the journey";
  return "";
}

bool FillDrive(const std::string& root, DWORD leaveBytes) {
  HANDLE file = ::CreateFileA((root + "filler.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  WriteUntilFull(file);
  LARGE_INTEGER size{};
  bool shrunk = ::GetFileSizeEx(file, &size) && size.QuadPart >= leaveBytes;
  if (shrunk) {
    size.QuadPart -= leaveBytes;
    shrunk = ::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
  }
  ::CloseHandle(file);
  return shrunk && FreeBytes(root) <= leaveBytes + 4096;
}

unsigned long long FreeBytes(const std::string& root) { return SpaceOf(root).available; }

}  // namespace journey
