// The table of the built-in texts, and how their marks are filled.
#include "talk/BuiltInTexts.h"

#include <iterator>
#include <optional>
#include <string_view>

#include "context/SetupContext.h"
#include "runtime/WideText.h"

namespace setup {

namespace {

// Each text in the order of TextId. The Cyrillic forms are Windows-1251 bytes (the build's character set
// for narrow texts); "%1" in the uninstaller's texts is a mark of the module texts' kind, filled where the
// text is used.
const TextForms kTexts[] = {
    {TextId::CantCreateFolder, "Can't create {path}.", "Не удаётся создать папку {path}."},
    {TextId::CantCreateFile, "Can't create {path}.", "Не удаётся создать файл {path}."},
    {TextId::CantInstallFile, "Can't install file {path}", "Не удается установить файл {path}"},
    {TextId::CantWriteFile, "Can't write {path}.", "Не удаётся записать файл {path}."},
    {TextId::SetupFileDamaged, "The setup file is damaged. Please download it again.",
     "Файл установки повреждён. Пожалуйста, загрузите его заново."},
    {TextId::CantHandleLanguageFile, "Can't handle the language support file {path}",
     "Не удаётся работать с файлом языковой поддержки {path}"},

    {TextId::ModuleMissing, "Can't work with no {name} file!\r\nPlease reinstall the program.",
     "Работа без файла {name} невозможна!\r\nПожалуйста, переустановите программу."},
    {TextId::ModuleFaulty, "{name} file contains errors.\r\nPlease reinstall the program.",
     "Файл {name} содержит ошибки!\r\nПожалуйста, переустановите программу."},

    {TextId::SetupRunning, "The setup of Sylv is running. Please wait until it has ended.",
     "Идёт установка Силв. Пожалуйста, дождитесь её завершения."},
    {TextId::SetupAlreadyRunning, "The setup of Sylv is already running.", "Установка Силв уже запущена."},

    {TextId::NoRightToInstall, "You have no right to install applications!", "У Вас нет права устанавливать программы!"},
    {TextId::NoRegistryAccess, "No access to system registry", "Нет доступа к системному реестру"},
    {TextId::FailedToSetData, "Failed to set data for '{name}'", "Не удаётся записать данные '{name}'"},
    {TextId::SettingsNotCarriedOver, "Failed to set data for '{name}'", "Не удалось записать данные для '{name}'"},

    {TextId::FolderWithoutProductWord, "The folder {path} is refused: its path must contain \"Sylv\".",
     "Папка {path} не подходит: её путь должен содержать \"Sylv\"."},
    {TextId::FolderKept,
     "The folder {path} is refused: it is a folder of Windows or of a user (such as Documents) itself, or lies "
     "inside the Windows folder.",
     "Папка {path} не подходит: это сама папка Windows или пользователя (например, \"Документы\"), или она лежит "
     "внутри папки Windows."},
    {TextId::FolderUnusable, "The folder {path} is refused: it is no full path, or it cannot be created.",
     "Папка {path} не подходит: это не полный путь, или её не удаётся создать."},

    {TextId::NotCompletedPreviousKept,
     "The installation of {product} {version} could not be completed. Your previous installation is unchanged.",
     "Установку {product} {version} не удалось завершить. Ваша прежняя установка не изменена."},
    {TextId::NotCompletedNothingInstalled,
     "The installation of {product} {version} could not be completed. Nothing was installed.",
     "Установку {product} {version} не удалось завершить. Ничего не установлено."},
    {TextId::NotComplete, "The installation of {product} {version} is not complete. Please run the setup again.",
     "Установка {product} {version} не завершена. Пожалуйста, запустите установку ещё раз."},

    {TextId::JournalUnreadable,
     "The journal of an interrupted installation cannot be read: {path}\r\nIt is left as it is. Please remove it and "
     "run the setup again.",
     "Журнал прерванной установки не читается: {path}\r\nОн оставлен как есть. Пожалуйста, удалите его и запустите "
     "установку ещё раз."},
    {TextId::InterruptedRunNotUndone,
     "An interrupted installation could not be undone completely: {path}\r\nPlease close the programs that use its "
     "files and run the setup again.",
     "Прерванную установку не удалось полностью отменить: {path}\r\nПожалуйста, закройте программы, которые "
     "используют её файлы, и запустите установку ещё раз."},
    {TextId::JournalForeign,
     "The journal {path} names places that are not those of {product}: it was not written by its setup.\r\nNothing "
     "was changed, and the journal is left as it is. Please remove it and run the setup again.",
     "Журнал {path} указывает на места, которые не принадлежат {product}: его записала не установка "
     "{product}.\r\nНичего не изменено, журнал оставлен как есть. Пожалуйста, удалите его и запустите установку "
     "ещё раз."},
    {TextId::JournalInUse,
     "An installation of {product} is still running: its journal {path} is in use.\r\nPlease wait until it has ended, "
     "then run the setup again.",
     "Установка {product} ещё выполняется: её журнал {path} используется.\r\nПожалуйста, дождитесь её завершения и "
     "запустите установку ещё раз."},
    {TextId::JournalUnreachable,
     "The journal of an interrupted installation cannot be reached: {path}\r\nIts drive is not attached. Please "
     "attach it and run the setup again.",
     "Журнал прерванной установки недоступен: {path}\r\nЕго диск не подключён. Пожалуйста, подключите его и "
     "запустите установку ещё раз."},

    {TextId::PassCaption, "{caption} {version} files copying...", "Установка файлов {caption} {version}"},
    {TextId::OlderFileQuestion,
     "{path} file installing is of older version\r\nthan the same already installed.\r\n\r\nDo you really want to "
     "replace existing\r\nnew file version {installed} with an older file version {packaged}?",
     "Устанавливаемый файл {path}\r\nболее старой версии, чем уже установленный.\r\n\r\nДействительно ли Вы "
     "хотите заменить уже имеющийся\r\nфайл версии {installed} на более старый версии {packaged}?"},
    {TextId::SoundQuestion, "Sound question", "Резонный вопрос"},

    {TextId::SwitchesHelp,
     "SylvSetup.exe [/SILENT | /VERYSILENT] [/DIR=\"folder\"] [/NODESKTOPICON] [/LOG=\"file\"]\r\n"
     "\r\n"
     "/SILENT\tno wizard and no message box; the progress windows are shown\r\n"
     "/VERYSILENT\tnothing on screen\r\n"
     "/DIR=\"folder\"\tthe installation folder: a full path that contains \"Sylv\"\r\n"
     "/NODESKTOPICON\tno desktop shortcut\r\n"
     "/LOG=\"file\"\tthe installation log (UTF-8)\r\n"
     "/? or /HELP\tthis list\r\n"
     "\r\n"
     "A silent run takes the licence as accepted by whoever started it.\r\n"
     "Exit codes: 0 installed, 3010 installed and a restart completes it, 1603 failed or not complete,\r\n"
     "5 no right to install, 87 a bad command line or folder, 1618 another setup of Sylv is running,\r\n"
     "1602 cancelled.",
     "SylvSetup.exe [/SILENT | /VERYSILENT] [/DIR=\"папка\"] [/NODESKTOPICON] [/LOG=\"файл\"]\r\n"
     "\r\n"
     "/SILENT\tбез мастера и без сообщений; окна хода установки видны\r\n"
     "/VERYSILENT\tничего на экране\r\n"
     "/DIR=\"папка\"\tпапка установки: полный путь, содержащий \"Sylv\"\r\n"
     "/NODESKTOPICON\tбез ярлыка на рабочем столе\r\n"
     "/LOG=\"файл\"\tжурнал установки (UTF-8)\r\n"
     "/? или /HELP\tэтот список\r\n"
     "\r\n"
     "Тихая установка считает лицензию принятой тем, кто её запустил.\r\n"
     "Коды завершения: 0 установлено, 3010 установлено, завершится при перезагрузке,\r\n"
     "1603 ошибка или установка не завершена, 5 нет права устанавливать,\r\n"
     "87 неверная командная строка или папка, 1618 уже идёт другая установка Sylv, 1602 отменено."},
    // The command line's faults name its words as written: they are told in English in both forms, as
    // the switches themselves are.
    {TextId::UnknownArgument, "Unknown argument: {word}", "Unknown argument: {word}"},
    {TextId::SwitchTakesNoValue, "The switch {word} takes no value.", "The switch {word} takes no value."},
    {TextId::SwitchNeedsValue, "The switch {word} needs a value after \"=\".",
     "The switch {word} needs a value after \"=\"."},

    {TextId::UninstallCaption, "Sylv uninstallation", "Удаление Силв"},
    {TextId::UninstallProduct, "{caption}", "Силв"},
    {TextId::UninstallAsk, "Do you really want to remove the program from your computer?",
     "Вы действительно хотите удалить программу со своего компьютера?"},
    {TextId::UninstallKeepSettings, "Keep your settings for a later installation?",
     "Сохранить Ваши настройки для будущей установки?"},
    {TextId::UninstallRunning, "The program is still running.\r\nPlease close it and try again.",
     "Программа ещё работает.\r\nПожалуйста, закройте её и попробуйте ещё раз."},
    {TextId::UninstallDone, "The program has been removed from your computer.", "Программа удалена с Вашего компьютера."},
    {TextId::UninstallFailed, "The program could not be removed completely.", "Программу не удалось удалить полностью."},
    {TextId::UninstallFileBusy, "The file %1 cannot be removed now.\r\nIt will be removed when the computer restarts.",
     "Файл %1 сейчас удалить невозможно.\r\nОн будет удалён при перезагрузке компьютера."},
    {TextId::UninstallReboot, "Some files will be removed when the computer restarts.\r\nRestart the computer now?",
     "Некоторые файлы будут удалены при перезагрузке компьютера.\r\nПерезагрузить компьютер сейчас?"},
    {TextId::NoInstallationFound, "No installation of {product} was found in {path}.",
     "В папке {path} не найдена установленная программа Силв."},
};

// The assertion compares counts, so a text added to the enumeration without an entry here stops
// the build. It does not see two entries in swapped places: FormsOf finds a text by position and
// does not look at the id stored in the entry, so a new text must stand at the same place in both
// lists.
static_assert(std::size(kTexts) == static_cast<size_t>(TextId::Count), "every text of TextId has its entry");

// What a mark of a wide text of `fills` stands for ("{path}", "{word}"); nothing for any other mark.
const std::wstring* WideFill(std::string_view mark, const Fills& fills) {
  // The result points into the caller's Fills and is good only while that object lives; Filled
  // copies the text at once. A field left empty still gives a pointer, so its mark vanishes from
  // the text instead of staying there in braces. The comparison is exact: "{Path}" would not
  // match.
  if (mark == "path") return &fills.path;
  if (mark == "word") return &fills.word;
  // Null means "not a wide mark", and Filled then tries the same mark with NameFill.
  return nullptr;
}

// The bytes a mark of the product's names or of `fills` stands for in one form; nothing for a wide mark
// and for a mark of no known name.
std::optional<std::string> NameFill(std::string_view mark, bool cyrillic, const Fills& fills) {
  // The two marks differ in the English form alone: "{product}" gives ProgName there and
  // "{caption}" gives ProgCaptionEng, while the Cyrillic form uses ProgCaptionRus for both.
  if (mark == "product") return cyrillic ? ProgCaptionRus : ProgName;
  if (mark == "caption") return cyrillic ? ProgCaptionRus : ProgCaptionEng;
  // The version is the same in both forms. With ProgName "Sylv" and ProgVersion "2.8.7d.202",
  // "{product} {version}" becomes "Sylv 2.8.7d.202" in the English form.
  if (mark == "version") return ProgVersion;
  // These three are bytes taken as they are, and each form reads them by its own code page. ASCII,
  // such as a version number, comes out alike in both; a text with other letters belongs in one of
  // the wide fields, which are not converted here.
  if (mark == "name") return fills.name;
  if (mark == "installed") return fills.installed;
  if (mark == "packaged") return fills.packaged;
  // No value is different from an empty one: an empty name removes its mark, while no value makes
  // Filled leave the mark in the text as written.
  return std::nullopt;
}

// One form with its marks filled: the bytes of the form and of the names go through `codePage` together,
// the wide texts join as they are.
std::wstring Filled(std::string_view form, bool cyrillic, const Fills& fills) {
  // The code page must fit the form's own bytes. The Cyrillic form is read as Cyrillic whatever
  // the system's code page is, so it stays legible on a machine set to another language; the
  // English form and the names in it follow the system's code page.
  const UINT codePage = cyrillic ? text::kCyrillicCodePage : CP_ACP;
  // The result so far is `filled` followed by `bytes`: the first is already wide, the second still
  // waits for conversion. Whatever is added to `filled` must therefore be preceded by the waiting
  // bytes, or the parts would change places.
  std::wstring filled;
  std::string bytes;
  // The loop has no step of its own: each path through the body must move `at` forward, past a
  // whole mark or by one byte, or it would not end.
  for (size_t at = 0; at < form.size();) {
    // A "{" with no "}" after it gets npos, like any other character, and is copied as plain text.
    const size_t close = form[at] == '{' ? form.find('}', at) : std::string_view::npos;
    if (close != std::string_view::npos) {
      // In "Can't create {path}." the brace opens at 13 and closes at 18, so the mark is the 4
      // bytes from 14, "path". The scan goes on at 19 with the full stop.
      const std::string_view mark = form.substr(at + 1, close - at - 1);
      if (const std::wstring* wide = WideFill(mark, fills)) {
        // The waiting bytes are converted first, so that the text before the mark stays before it.
        // The wide text itself passes through no code page, which keeps the letters of a path that
        // the system's code page lacks.
        filled += text::WideFromCodePage(bytes, codePage) + *wide;
        // Without this the text before the mark would appear again at the next wide mark or at the
        // end.
        bytes.clear();
        at = close + 1;
        continue;
      }
      if (std::optional<std::string> name = NameFill(mark, cyrillic, fills)) {
        // A name joins the waiting bytes and is not scanned: `at` moves on in the form, so braces
        // inside a filled value are not taken for marks.
        bytes += *name;
        at = close + 1;
        continue;
      }
    }
    // An unknown mark ends up here too. Its "{" is copied, then the following characters one by
    // one, so it shows in the message as written. "%1" passes the same way, since only "{" opens a
    // mark.
    bytes += form[at++];
  }
  // Converts what follows the last wide mark; for a text with no wide mark, that is the whole
  // message.
  return filled + text::WideFromCodePage(bytes, codePage);
}

}  // namespace

// The pointer leads into the constant table, so the caller neither frees it nor has to copy the
// entry. An id outside the table, TextId::Count included, gives null, which callers must check.
// The forms come back with their marks unfilled.
const TextForms* FormsOf(TextId id) {
  const auto index = static_cast<size_t>(id);
  return index < std::size(kTexts) ? &kTexts[index] : nullptr;
}

// Both languages are filled from the same values, and the choice between them is left to whoever
// shows the text. An id without an entry gives an empty pair rather than a failure.
BuiltInText BuiltIn(TextId id, const Fills& fills) {
  const TextForms* forms = FormsOf(id);
  if (!forms) return {};
  return {Filled(forms->english, false, fills), Filled(forms->cyrillic, true, fills)};
}

// Each of these helpers sets the one field its text has a mark for. Folder and file have separate
// ids although their English forms are equal, because the Russian ones name the kind of thing:
// "папку" or "файл".
BuiltInText CantCreateFolder(const std::wstring& folder) { return BuiltIn(TextId::CantCreateFolder, {.path = folder}); }
BuiltInText CantCreateFile(const std::wstring& file) { return BuiltIn(TextId::CantCreateFile, {.path = file}); }
// This form ends with the path itself, with no full stop after it in either language.
BuiltInText CantInstallFile(const std::wstring& path) { return BuiltIn(TextId::CantInstallFile, {.path = path}); }
BuiltInText CantWriteFile(const std::wstring& file) { return BuiltIn(TextId::CantWriteFile, {.path = file}); }
// This text and the next have no marks, so no fills are passed.
BuiltInText SetupFileDamaged() { return BuiltIn(TextId::SetupFileDamaged); }
BuiltInText SetupRunning() { return BuiltIn(TextId::SetupRunning); }

// Joins language by language, so the result is again a full pair and can be joined further. The
// two line breaks leave one blank line between the texts. Neither side is tested for being empty:
// an empty `then` would leave the line breaks at the end of the message.
BuiltInText Joined(const BuiltInText& first, const BuiltInText& then) {
  return {first.english + L"\r\n\r\n" + then.english, first.cyrillic + L"\r\n\r\n" + then.cyrillic};
}

}  // namespace setup
