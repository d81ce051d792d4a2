// What the folder the user chose means: a full path of its own, and whether it is another folder.
#pragma once

#include <string>

namespace setup {

// Makes the typed folder the full path Windows makes of it, ending with "\" ("/" becomes "\",
// doubled separators, "." and ".." go); false, with the text unchanged, when it is not an absolute
// path or no full path can be made of it.
bool MakeFullFolderPath(std::string& folder);

// True when the two folders are different places: by their identity on disk when both exist, else
// by their texts with the ASCII letters folded. Never fails.
bool IsOtherFolder(const std::string& initial, const std::string& chosen);

}  // namespace setup
