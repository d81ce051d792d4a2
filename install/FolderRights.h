// The rights of the installation folders that the setup makes: inside the native program files folder a
// new folder takes its parent's rights, as every folder there does; anywhere else it is made with the
// rights of Program Files itself, so that no other user can write where an administrator's program runs.
#pragma once

#include <string>

namespace install {

// True when a folder made at `folder` needs rights of its own: it is not the native program files
// folder `programFiles` nor inside it (letters compared as Windows compares file names). Never fails.
bool NeedsOwnRights(const std::wstring& folder, const std::wstring& programFiles);

// Creates the one level `folder` of an installation folder (its parent exists); outside `programFiles`
// with inheritance from its parent stopped, Administrators and SYSTEM in full control and Users reading
// and running, every file and folder later made inside inheriting the same. As CreateDirectoryA: false,
// with Windows' error, when it cannot be made (an existing folder is left as it is).
bool CreateInstallationFolder(const std::wstring& folder, const std::wstring& programFiles);

}  // namespace install
