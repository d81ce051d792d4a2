// The built-in texts told from more than one place, each in its English and its Cyrillic form.
#pragma once

#include <string>

namespace setup {

// A built-in text in both forms: English, and Russian in Windows-1251.
struct BuiltInText {
  std::string english;
  std::string cyrillic;
};

// "Can't create FOLDER." for a folder that cannot be created; never fails.
BuiltInText CantCreateFolder(const std::string& folder);
// "Can't create FILE." for a file that cannot be created; never fails.
BuiltInText CantCreateFile(const std::string& file);
// "Can't handle the language support file PATH" for a language module that cannot be read; never fails.
BuiltInText CantHandleLanguageFile(const std::string& path);

// "The setup of Sylv is running. Please wait until it has ended." for a run that meets another run of the
// product's setup or uninstaller; never fails.
BuiltInText SetupRunning();

}  // namespace setup
