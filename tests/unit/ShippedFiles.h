// Test fixture: the files of the product, written out as an installed folder shows them, so that a
// test of the product's own lists compares them with something they cannot agree with by construction.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The main manifest's files, in the order of installation.
extern const std::vector<std::string> kMainFiles;
// The service, installed on a server edition only.
extern const char* const kServiceFile;
// The language modules and the code table, in the order of installation, as the payload names them.
extern const std::vector<std::string> kLanguageFiles;

// Every product file of an installation in `folder` (ends with "\"): the main files, the service,
// then the modules in "language\", where the code table is "!codes.lng".
std::vector<std::string> InstalledProductFiles(const std::string& folder);

// The bytes of the payload item `name` of `kind` as the program carries them; empty when it has none.
std::string PayloadBytes(const std::string& name, const std::string& kind);

}  // namespace testing_support
