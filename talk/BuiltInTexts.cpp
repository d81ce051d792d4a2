// The built-in texts told from more than one place, written once.
#include "talk/BuiltInTexts.h"

#include "lang/WideTexts.h"

namespace setup {

BuiltInText AroundPath(const std::string& englishBefore, const std::string& englishAfter, const std::wstring& path,
                       const std::string& cyrillicBefore, const std::string& cyrillicAfter) {
  return {lang::SystemWide(englishBefore) + path + lang::SystemWide(englishAfter),
          lang::CyrillicWide(cyrillicBefore) + path + lang::CyrillicWide(cyrillicAfter)};
}

BuiltInText Plain(const std::string& english, const std::string& cyrillic) {
  return {lang::SystemWide(english), lang::CyrillicWide(cyrillic)};
}

BuiltInText CantCreateFolder(const std::wstring& folder) {
  return AroundPath("Can't create ", ".", folder, "Не удаётся создать папку ", ".");
}

BuiltInText CantCreateFile(const std::wstring& file) {
  return AroundPath("Can't create ", ".", file, "Не удаётся создать файл ", ".");
}

BuiltInText CantHandleLanguageFile(const std::wstring& path) {
  return AroundPath("Can't handle the language support file ", "", path,
                    "Не удаётся работать с файлом языковой поддержки ", "");
}

BuiltInText CantInstallFile(const std::wstring& path) {
  return AroundPath("Can't install file ", "", path, "Не удается установить файл ", "");
}

BuiltInText CantWriteFile(const std::wstring& file) {
  return AroundPath("Can't write ", ".", file, "Не удаётся записать файл ", ".");
}

BuiltInText SetupFileDamaged() {
  return Plain("The setup file is damaged. Please download it again.",
               "Файл установки повреждён. Пожалуйста, загрузите его заново.");
}

BuiltInText SetupRunning() {
  return Plain("The setup of Sylv is running. Please wait until it has ended.",
               "Идёт установка Силв. Пожалуйста, дождитесь её завершения.");
}

}  // namespace setup
