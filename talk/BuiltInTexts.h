// The built-in texts: every text the setup and the uninstaller show that no language module gives, each
// in its English and its Cyrillic form, in one table.
#pragma once

#include <string>

namespace setup {

// A built-in text in both forms, as UTF-16: English, and Russian (written in Windows-1251).
struct BuiltInText {
  std::wstring english;
  std::wstring cyrillic;
};

// The texts of the table.
enum class TextId {
  // Files and folders the run cannot make or write.
  CantCreateFolder,
  CantCreateFile,
  CantInstallFile,
  CantWriteFile,
  SetupFileDamaged,
  CantHandleLanguageFile,
  // Language modules that are missing or faulty.
  ModuleMissing,
  ModuleFaulty,
  // Another run of the product.
  SetupRunning,
  SetupAlreadyRunning,
  // The right to install, the registry.
  NoRightToInstall,
  NoRegistryAccess,
  FailedToSetData,
  SettingsNotCarriedOver,
  // A requested installation folder that is refused.
  FolderWithoutProductWord,
  FolderKept,
  FolderUnusable,
  // How a failed run ended.
  NotCompletedPreviousKept,
  NotCompletedNothingInstalled,
  NotComplete,
  // An interrupted run that cannot be settled.
  JournalUnreadable,
  InterruptedRunNotUndone,
  JournalForeign,
  JournalInUse,
  JournalUnreachable,
  // The installation pass.
  PassCaption,
  OlderFileQuestion,
  SoundQuestion,
  // The switches of an unattended run, and the faults of its command line.
  SwitchesHelp,
  UnknownArgument,
  SwitchTakesNoValue,
  SwitchNeedsValue,
  // The uninstaller's own texts, where no module gives them.
  UninstallCaption,
  UninstallProduct,
  UninstallAsk,
  UninstallKeepSettings,
  UninstallRunning,
  UninstallDone,
  UninstallFailed,
  UninstallFileBusy,
  UninstallReboot,
  NoInstallationFound,
  Count
};

// What a text of the table names, put in place of its marks. The product's own names are filled from the
// run's identity: "{product}" (ProgName; ProgCaptionRus in the Cyrillic form), "{caption}" (ProgCaptionEng;
// ProgCaptionRus) and "{version}" (ProgVersion).
struct Fills {
  std::wstring path{};      // "{path}": a path or file, with every letter it has
  std::wstring word{};      // "{word}": a word of the command line as written, with every letter it has
  std::string name{};       // "{name}": a name in the system's code page (a registry value, a module's file)
  std::string installed{};  // "{installed}": the installed file's version
  std::string packaged{};   // "{packaged}": the packaged file's version
};

// One text of the table as written: marks in braces, the Cyrillic form in Windows-1251.
struct TextForms {
  TextId id;
  const char* english;
  const char* cyrillic;
};

// The table's entry of `id`; nullptr for an id the table lacks (Count). Never fails.
const TextForms* FormsOf(TextId id);

// The text `id` in both forms with its marks filled: the English form decoded in the system's code page,
// the Cyrillic one in Windows-1251, each with the names of "{name}", "{product}", ... decoded with it and
// the path of "{path}" as it is. A mark the table does not know stays as written. Never fails.
BuiltInText BuiltIn(TextId id, const Fills& fills = {});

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
// "The setup of Sylv is running. Please wait until it has ended." for a run that meets another run of the
// product's setup or uninstaller; never fails.
BuiltInText SetupRunning();

// `first`, an empty line, then `then`, in each form. Never fails.
BuiltInText Joined(const BuiltInText& first, const BuiltInText& then);

}  // namespace setup
