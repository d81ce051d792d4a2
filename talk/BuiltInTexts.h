// The built-in texts told from more than one place, each in its English and its Cyrillic form.
#pragma once

#include <string>

namespace setup {

// A built-in text in both forms, as UTF-16: English, and Russian (written in Windows-1251).
struct BuiltInText {
  std::wstring english;
  std::wstring cyrillic;
};

// A built-in text of its two forms (English; Russian in Windows-1251), decoded. Never fails.
BuiltInText Plain(const std::string& english, const std::string& cyrillic);
// A built-in text that names a path: the English and the Windows-1251 parts around it, the path with
// every letter it has. Never fails.
BuiltInText AroundPath(const std::string& englishBefore, const std::string& englishAfter, const std::wstring& path,
                       const std::string& cyrillicBefore, const std::string& cyrillicAfter);

// "Can't create FOLDER." for a folder that cannot be created; never fails.
BuiltInText CantCreateFolder(const std::wstring& folder);
// "Can't create FILE." for a file that cannot be created; never fails.
BuiltInText CantCreateFile(const std::wstring& file);
// "Can't install file PATH" for a file of the installation that cannot be written; never fails.
BuiltInText CantInstallFile(const std::wstring& path);
// "Can't write FILE." for a file of the run's own that cannot be written to; never fails.
BuiltInText CantWriteFile(const std::wstring& file);
// "The setup file is damaged. Please download it again."; never fails.
BuiltInText SetupFileDamaged();
// "Can't handle the language support file PATH" for a language module that cannot be read; never fails.
BuiltInText CantHandleLanguageFile(const std::wstring& path);

// "The setup of Sylv is running. Please wait until it has ended." for a run that meets another run of the
// product's setup or uninstaller; never fails.
BuiltInText SetupRunning();

}  // namespace setup
