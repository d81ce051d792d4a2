// The payload manifests and the rules that map a manifest item to its resource and target path.
#pragma once

#include <string>
#include <vector>

namespace install {

// The language modules and the code table, installed before the wizard; each item closed by ";".
extern const char* const LanguageFileList;
// The product's files, installed after the wizard; each item closed by ";".
extern const char* const MainFileList;

// One manifest item taken apart: its resource (type = kind) and where it is installed.
struct PayloadItem {
  std::string resourceName;
  std::string kind;
  std::wstring targetPath;
};

// The resource name, kind and target path of an item; never fails (an item without "." has an
// empty kind and its whole file name as resource name).
PayloadItem SplitItem(const std::string& item, const std::wstring& installDir);

// The target paths of every item of `manifest` (each closed by ";"), in its order. Never fails.
std::vector<std::wstring> ManifestTargets(const std::string& manifest, const std::wstring& installDir);

// The path under which a replacement is written first: "~" before the file (or last folder) name.
std::wstring TempPathFor(const std::wstring& path);

}  // namespace install
