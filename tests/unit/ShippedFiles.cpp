// The product's files as a person reads them off an installed folder.
#include "tests/unit/ShippedFiles.h"

#include "install/Payload.h"

namespace testing_support {

// Holds the expected file names as literals and turns them into full paths for an installation
// folder. The lists carry payload names, and InstalledProductFiles makes the one change an
// installed folder needs, to the code table's name. PayloadBytes goes the other way and fetches an
// item's content from the program.
const std::vector<std::string> kMainFiles = {
    "bass.dll", "bassflac.dll", "bassmix.dll", "basswma.dll", "basswv.dll", "uninstall.exe", "volwake.exe",
    "Sylv.exe", "syac.3bs", "sybf.cok", "sych.ics", "sycu.3bs", "syda.3bs", "sydc.3bs", "sydw.cok", "syef.3bs",
    "syes.3bs", "syfl.cok", "syfr.cok", "syfw.3bs", "sygh.cok", "sygu.cok", "syha.cok", "syif.cok", "syna.3bs",
    "synb.3bs", "syng.cok", "synw.3bs", "sylv.3bs", "syrs.3bs", "sywp.cok"};

const char* const kServiceFile = "sysrvc.exe";

const std::vector<std::string> kLanguageFiles = {
    "codes.lng", "polish.lng", "portugues_br.lng", "ukrainian.lng", "english.lng", "french.lng", "japanese.lng",
    "korean.lng", "Simplified_Chinese.lng", "italian.lng", "czech.lng", "spanish.lng", "german.lng",
    "russian.lng", "belarussian.lng", "serbian.lng", "bulgarian.lng"};

std::vector<std::string> InstalledProductFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& file : kMainFiles) files.push_back(folder + file);
  // The service is listed unconditionally, so a test of an installation without it must drop this
  // entry.
  files.push_back(folder + kServiceFile);
  for (const std::string& file : kLanguageFiles)
    files.push_back(folder + "language\\" + (file == "codes.lng" ? "!codes.lng" : file));
  return files;
}

// The bytes are copied out before the view is released. An item of zero length and a missing one
// both give "".
std::string PayloadBytes(const std::string& name, const std::string& kind) {
  install::PayloadView view;
  if (!install::LoadPayload(name, kind, view)) return "";
  std::string bytes(static_cast<const char*>(view.data), view.size);
  install::ReleasePayload(view);
  return bytes;
}

}  // namespace testing_support
