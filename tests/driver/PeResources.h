// Where a resource's bytes lie in a program file, found through the file's own resource table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace journey {

// The file offset and size of the bytes of the resource of type `type` and name `name` (both named,
// upper case as stored, first language) in the bytes of a PE file; nothing when the file has no such
// resource or its tables are not as the format says.
struct ResourcePlace {
  size_t offset, size;
};
std::optional<ResourcePlace> FindResourceBytes(const std::string& image, const std::wstring& type,
                                               const std::wstring& name);

}  // namespace journey
