// The built-in texts told from more than one place, written once.
#include "setup/BuiltInTexts.h"

namespace setup {

// The folder goes into both forms exactly as passed, so a final "\" would show before the full
// stop.
BuiltInText CantCreateFolder(const std::string& folder) {
  return {"Can't create " + folder + ".", "Не удаётся создать папку " + folder + "."};
}

BuiltInText CantCreateFile(const std::string& file) {
  return {"Can't create " + file + ".", "Не удаётся создать файл " + file + "."};
}

// The path closes the text in both forms with no full stop after it, unlike the two messages
// above.
BuiltInText CantHandleLanguageFile(const std::string& path) {
  return {"Can't handle the language support file " + path, "Не удаётся работать с файлом языковой поддержки " + path};
}

BuiltInText SetupRunning() {
  return {"The setup of Sylv is running. Please wait until it has ended.",
          "Идёт установка Силв. Пожалуйста, дождитесь её завершения."};
}

}  // namespace setup
