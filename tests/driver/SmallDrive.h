// The small drive of the FullDisk journeys: E:, a tmpfs that tests/wine/winerun mounts for them alone.
#pragma once

#include <windows.h>

#include <string>

namespace journey {

inline const std::string kSmallDrive = "E:\\";

// Why the journey cannot use the small drive (mounting was refused, or the journey was not started by
// winerun as a FullDisk suite); empty when it can.
std::string SmallDriveUnavailable();

// Fills the drive's free space with one file until no more than `leaveBytes` are left; false when the
// file cannot be written or more is left.
bool FillDrive(const std::string& root, DWORD leaveBytes);

// The bytes the user may still write on the drive; 0 when it cannot be asked.
unsigned long long FreeBytes(const std::string& root);

}  // namespace journey
