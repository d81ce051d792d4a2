// The payload manifests, item splitting and the temporary name of a replacement.
#include "install/Manifest.h"

namespace install {

const char* const LanguageFileList =
    "codes.lng;polish.lng;portugues_br.lng;ukrainian.lng;english.lng;french.lng;japanese.lng;korean.lng;"
    "Simplified_Chinese.lng;italian.lng;czech.lng;spanish.lng;german.lng;russian.lng;belarussian.lng;"
    "serbian.lng;bulgarian.lng;";

const char* const MainFileList =
    "bass.dll;bassflac.dll;bassmix.dll;basswma.dll;basswv.dll;uninstall.exe;volwake.exe;Sylv.exe;"
    "syac.3bs;sybf.cok;sych.ics;sycu.3bs;syda.3bs;sydc.3bs;sydw.cok;syef.3bs;syes.3bs;syfl.cok;syfr.cok;"
    "syfw.3bs;sygh.cok;sygu.cok;syha.cok;syif.cok;syna.3bs;synb.3bs;syng.cok;synw.3bs;sylv.3bs;syrs.3bs;"
    "sywp.cok;";

namespace {

// Index just past the last "\" of `path`, 0 when it has none.
size_t FileNameStart(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The code table is stored as "!codes.lng" so that module listings and version checks pass it by.
std::string MarkCodeTable(const std::string& item) {
  size_t nameStart = FileNameStart(item);
  size_t codes = item.find("codes", nameStart);
  if (codes == std::string::npos) return item;
  return item.substr(0, codes) + "!" + item.substr(codes);
}

// The manifests' items are ASCII.
std::wstring Wide(const std::string& item) { return std::wstring(item.begin(), item.end()); }

std::wstring TargetPathFor(const std::string& item, const std::string& kind, const std::wstring& installDir) {
  if (kind == "lng") return installDir + L"language\\" + Wide(MarkCodeTable(item));
  if (item.find('\\') != std::string::npos) return Wide(item);
  return installDir + Wide(item);
}

}  // namespace

PayloadItem SplitItem(const std::string& item, const std::wstring& installDir) {
  std::string fileName = item.substr(FileNameStart(item));
  size_t dot = fileName.rfind('.');
  PayloadItem parts;
  parts.resourceName = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  parts.kind = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
  parts.targetPath = TargetPathFor(item, parts.kind, installDir);
  return parts;
}

std::vector<std::wstring> ManifestTargets(const std::string& manifest, const std::wstring& installDir) {
  std::vector<std::wstring> targets;
  size_t start = 0;
  for (size_t end; (end = manifest.find(';', start)) != std::string::npos; start = end + 1)
    targets.push_back(SplitItem(manifest.substr(start, end - start), installDir).targetPath);
  return targets;
}

std::wstring TempPathFor(const std::wstring& path) {
  // A final "\" does not count, so a folder path gets "~" before its last folder name.
  size_t slash = path.size() < 2 ? std::wstring::npos : path.rfind(L'\\', path.size() - 2);
  size_t insertAt = slash == std::wstring::npos ? 0 : slash + 1;
  return path.substr(0, insertAt) + L"~" + path.substr(insertAt);
}

}  // namespace install
