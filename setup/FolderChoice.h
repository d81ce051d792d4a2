// What the folder the user chose means: a full path of its own, and whether it is another folder.
#pragma once

#include <string>

namespace setup {

// Makes the typed folder the full path Windows makes of it, ending with "\" ("/" becomes "\",
// doubled separators, "." and ".." go); false, with the text unchanged, when it is not an absolute
// path or no full path can be made of it.
bool MakeFullFolderPath(std::string& folder);

// What the folder rule says of a typed or requested installation folder.
enum class FolderVerdict {
  Accepted,       // a full path that contains "sylv", and it exists now
  NoProductWord,  // its path does not contain "sylv"
  Unusable,       // not an absolute path, or it cannot be created
};

// The folder rule: `folder` becomes its full path with a final "\", then must contain "sylv" and exist
// or be created with every missing level (levels made before a failure stay).
FolderVerdict AcceptFolder(std::string& folder);

// True when the two folders are different places: by their identity on disk when both exist, else
// by their texts with the ASCII letters folded. Never fails.
bool IsOtherFolder(const std::string& initial, const std::string& chosen);

}  // namespace setup
