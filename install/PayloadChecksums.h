// The table of payload checksums that the build binds beside the payload, and its lookup.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace install {

// The checksum the table holds for the resource of type `kind` and name `resourceName` (letter case
// ignored); nothing when the table or its line is missing, or the table cannot be read.
std::optional<uint64_t> ExpectedChecksum(const std::string& resourceName, const std::string& kind);

// The checksum of the line "TYPE NAME checksum" for `kind` and `resourceName` in a table's text (names
// compared in upper case, the checksum 16 hexadecimal digits); nothing when no well-formed line names
// it. Never fails.
std::optional<uint64_t> ChecksumInTable(std::string_view table, const std::string& resourceName,
                                        const std::string& kind);

}  // namespace install
