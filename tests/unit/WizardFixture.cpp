// Test support of the wizard: a scratch installation folder with language modules, the loaded
// language, recorded message boxes, and a real form driven in this process.
#include "tests/unit/WizardFixture.h"

#include "tests/unit/ScratchFolder.h"

#include <algorithm>
#include <utility>

#include "context/SetupContext.h"
#include "lang/LangUnit.h"
#include "talk/ModuleFaultBoxes.h"
#include "tests/unit/WizardScreenshot.h"

namespace wizard_testing {

namespace {

using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Leads RecordBox, a plain callback without an object, to the Warnings of the running test. It is
// set from SetUp to TearDown and null otherwise, so one fixture at a time can record.
std::vector<std::wstring>* recordedBoxes = nullptr;

// Keeps the text alone and answers IDOK at once, so that a test does not hang on a modal box.
// While recordedBoxes is null the box is answered but not recorded.
int WINAPI RecordBox(HWND, LPCWSTR text, LPCWSTR, UINT, WORD) {
  if (recordedBoxes) recordedBoxes->push_back(text);
  return IDOK;
}

// The texts of the wizard's keys, as the modules of the three languages carry them.
const Entries kEnglish = {
    {"progname", {"Sylv"}},
    {"progdescr0", {"Forest ambient sounds"}},
    {"prelicence", {"Preparation for %1 setup", "Sylv End-User Licence Agreement:"}},
    {"licencetext", {"Please read this agreement carefully.", "By using the program you accept its conditions.",
                     "The program is provided as it is."}},
    {"postlicence", {"I confirm that the Licence is read fully and all its conditions are accepted."}},
    {"installoptions", {"Installation Options"}},
    {"sylvfolder", {"Setup destination folder:"}},
    {"pathdemand", {"The program's folder path string should contain \"Sylv\" word!"}},
    {"badfolder", {"Can't create folder with such a name!"}},
    {"desktopshortcut", {"create a shortcut to the program on my Desktop"}},
    {"runafterinstall", {"run the program after installation"}},
    {"cancel", {"Cancel"}},
    {"next", {"Next"}},
};

const Entries kRussian = {
    {"progname", {"Силв"}},
    {"progdescr0", {"Звуковая атмосфера леса"}},
    {"prelicence", {"Подготовка к установке программы %1",
                    "Лицензионное соглашение с конечным пользователем программы \"Силв\":"}},
    {"licencetext", {"Внимательно прочитайте это соглашение.", "Используя программу, Вы принимаете его условия."}},
    {"postlicence", {"подтверждаю, что соглашение прочитано полностью, все его положения приняты."}},
    {"installoptions", {"Настройки установки"}},
    {"sylvfolder", {"Папка, в которую будет установлена программа:"}},
    {"pathdemand", {"Строка пути к папке с установленной программой обязательно должна содержать в себе слово "
                    "\"Sylv\"!"}},
    {"badfolder", {"Папку с таким именем создать невозможно!"}},
    {"desktopshortcut", {"поместить ярлык для запуска программы на \"Рабочий стол\""}},
    {"runafterinstall", {"запустить программу по окончании её установки"}},
    {"cancel", {"Отмена"}},
    {"next", {"Далее"}},
};

// Shift-JIS bytes (code page 932); its heading shows the description too ("%2"), as a module may.
const Entries kJapanese = {
    {"progname", {"Sylv"}},
    {"progdescr0", {"\x90X\x82\xCC\x8A\xC2\x8B\xAB\x89\xB9"}},
    {"prelicence", {"%1 (%2) \x82\xCC\x83Z\x83\x62\x83g\x83\x41\x83\x62\x83v\x82\xCC\x8F\x80\x94\xF5", "Sylv \x8Eg\x97p\x8B\x96\x91\xF8\x8C_\x96\xF1\x8F\x91:"}},
    {"licencetext", {"\x82\xB1\x82\xCC\x8C_\x96\xF1\x8F\x91\x82\xF0\x82\xE6\x82\xAD\x82\xA8\x93\xC7\x82\xDD\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42", "\x96{\x83\x5C\x83t\x83g\x83\x45\x83\x46\x83\x41\x82\xF0\x8Eg\x97p\x82\xB7\x82\xE9\x82\xB1\x82\xC6\x82\xC9\x82\xE6\x82\xE8\x81\x41\x88\xC8\x89\xBA\x82\xCC\x8F\xF0\x8C\x8F\x82\xC9\x93\xAF\x88\xD3\x82\xB5\x82\xBD\x82\xE0\x82\xCC\x82\xC6\x82\xDD\x82\xC8\x82\xB3\x82\xEA\x82\xDC\x82\xB7\x81\x42"}},
    {"postlicence", {"\x8Eg\x97p\x8B\x96\x91\xF8\x8C_\x96\xF1\x8F\x91\x82\xF0\x8D\xC5\x8C\xE3\x82\xDC\x82\xC5\x93\xC7\x82\xDD\x81\x41\x82\xB7\x82\xD7\x82\xC4\x82\xCC\x8F\xF0\x8C\x8F\x82\xC9\x93\xAF\x88\xD3\x82\xB5\x82\xDC\x82\xB7\x81\x42"}},
    {"installoptions", {"\x83\x43\x83\x93\x83X\x83g\x81[\x83\x8B\x83I\x83v\x83V\x83\x87\x83\x93"}},
    {"sylvfolder", {"\x83\x43\x83\x93\x83X\x83g\x81[\x83\x8B\x90\xE6\x83t\x83H\x83\x8B\x83_\x81[:"}},
    {"pathdemand", {"\x83t\x83H\x83\x8B\x83_\x81[\x82\xCC\x83p\x83X\x82\xC9\x82\xCD \x22Sylv\x22 \x82\xC6\x82\xA2\x82\xA4\x8C\xEA\x82\xAA\x95K\x97v\x82\xC5\x82\xB7!"}},
    {"badfolder", {"\x82\xB1\x82\xCC\x96\xBC\x91O\x82\xCC\x83t\x83H\x83\x8B\x83_\x81[\x82\xCD\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1!"}},
    {"desktopshortcut", {"\x83\x66\x83X\x83N\x83g\x83\x62\x83v\x82\xC9\x83V\x83\x87\x81[\x83g\x83J\x83\x62\x83g\x82\xF0\x8D\xEC\x90\xAC\x82\xB7\x82\xE9"}},
    {"runafterinstall", {"\x83\x43\x83\x93\x83X\x83g\x81[\x83\x8B\x8C\xE3\x82\xC9\x83v\x83\x8D\x83O\x83\x89\x83\x80\x82\xF0\x8BN\x93\xAE\x82\xB7\x82\xE9"}},
    {"cancel", {"\x83L\x83\x83\x83\x93\x83Z\x83\x8B"}},
    {"next", {"\x8E\x9F\x82\xD6"}},
};

// What it takes to write one language module and to have it chosen: `codes` and `charSet` go into
// the file, while `lcid` becomes the user's language and `codePage` serves to decode the entries
// for comparison.
struct FixtureModule {
  const char* fileName;
  const char* codes;
  const char* charSet;
  const Entries* entries;
  LCID lcid;
  UINT codePage;  // the code page the entries are written in
};

// UseLanguage and FixtureText index this table with the value of Language, so the rows must stay
// in the order of that enum.
const FixtureModule kModules[] = {
    {"english.lng", "1033\r\n2057", "255", &kEnglish, 1033, 1252},
    {"russian.lng", "1049\r\n1087", "204", &kRussian, 1049, 1251},
    {"japanese.lng", "1041", "128", &kJapanese, 1041, 932},
};

// Writes the module as sections: a comment line, the key in brackets, its lines and a blank line.
// The key "next" of the English module becomes "Comment line for translators:", "[next]", "Next"
// and an empty line, each ended by CR LF.
std::string ModuleText(const FixtureModule& module) {
  std::string text = std::string("Test module for the wizard\r\n======================\r\n");
  // The three header keys go ahead of the texts. A `codes` value holding a line break, such as
  // "1033\r\n2057", comes out as two lines of the section.
  Entries entries = {{"LangVer", {"2871"}}, {"LangCode", {module.codes}}, {"LangCharSet", {module.charSet}}};
  entries.insert(entries.end(), module.entries->begin(), module.entries->end());
  for (const auto& [key, lines] : entries) {
    text += "Comment line for translators:\r\n[" + key + "]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    text += "\r\n";
  }
  return text;
}

// A failed ASSERT leaves just this function: the test is marked as failed, but the caller goes on
// with its next statement.
void WriteFile(const std::string& path, const std::string& bytes) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
  // Checked after the handle is closed, so that a short write does not leave the file open and
  // block the clean-up.
  ASSERT_EQ(written, bytes.size());
}

// Gives a name and creates nothing. The process id separates test processes running side by side,
// the count the folders within one process.
std::string NewScratchFolder() {
  static int count = 0;
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "wizardscratch_" + std::to_string(::GetCurrentProcessId()) + "_" +
         std::to_string(++count) + "\\";
}

}  // namespace

// Joins the lines of `key` from `firstLine` on with CR LF and puts none after the last. For the
// English "prelicence", firstLine 1 gives just "Sylv End-User Licence Agreement:". An unknown key
// or a firstLine past the end gives "". The bytes stay in the module's code page; Shown converts
// them.
std::string FixtureText(Language language, const std::string& key, size_t firstLine) {
  std::string text;
  for (const auto& [name, lines] : *kModules[static_cast<int>(language)].entries) {
    if (name != key) continue;
    for (size_t i = firstLine; i < lines.size(); ++i) {
      if (i > firstLine) text += "\r\n";
      text += lines[i];
    }
  }
  return text;
}

// `dir` must not be empty, because its last character is examined.
void RemoveTree(const std::string& dir) {
  // SHFileOperation expects a list of paths ended by a double null, hence the two nulls appended
  // after the final backslash is cut off.
  std::string from = dir.substr(0, dir.size() - (dir.back() == '\\' ? 1 : 0)) + std::string(2, '\0');
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  // These flags suppress the confirmation, the error boxes and the progress window, which would
  // stop an unattended run.
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  ::SHFileOperationA(&op);
}

bool FolderExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Saves the globals the fixture overwrites, then redirects the registry and hooks the message
// boxes before the form object exists, so that its code already runs against the replacements. No
// window is made yet; a test picks a language first and then calls OpenWizard.
void WizardTest::SetUp() {
  savedInstallDir_ = setup::InstallDir;
  savedProgName_ = setup::ProgName;
  savedProgVersion_ = setup::ProgVersion;
  sandbox_ = std::make_unique<testing_support::RegistrySandbox>();
  setup::ProgName = "Sylv";
  setup::ProgVersion = "2.8.7d.202";
  recordedBoxes = &Warnings;
  boxHook_ = std::make_unique<win::Hook<decltype(&::MessageBoxExW)>>(win::MessageBoxExW, RecordBox);
  form_ = std::make_unique<setup::TSetupForm>();
}

// Takes things down with the form first, while the sandbox, the hook and the language are still in
// place for whatever its destruction does.
void WizardTest::TearDown() {
  form_.reset();
  MSG msg;
  // Discards what the form left in the thread's queue, which the next test shares. A leftover
  // WM_QUIT would end that test's first Pump early.
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  lang::ResetLanguageState();
  if (!Scratch.empty()) RemoveTree(Scratch);
  // The hook goes before the pointer is cleared and before Warnings can be destroyed, so RecordBox
  // does not write to a dead vector.
  boxHook_.reset();
  recordedBoxes = nullptr;
  sandbox_.reset();
  setup::InstallDir = savedInstallDir_;
  setup::ProgName = savedProgName_;
  setup::ProgVersion = savedProgVersion_;
  setup::UseRussian = false;
}

// Writes the three modules, sets the user's language and lets the real loader choose among them.
// Scratch remembers a single folder for TearDown to remove, so a test should call this or
// UseShippedModule once.
void WizardTest::UseLanguage(Language language) {
  Scratch = NewScratchFolder();
  ASSERT_TRUE(::CreateDirectoryA(Scratch.c_str(), nullptr)) << Scratch;
  ASSERT_TRUE(::CreateDirectoryA((Scratch + "language").c_str(), nullptr));
  for (const FixtureModule& module : kModules) WriteFile(Scratch + "language\\" + module.fileName, ModuleText(module));
  const FixtureModule& chosen = kModules[static_cast<int>(language)];
  setup::InstallDir = testing_support::Wide(Scratch);
  codePage_ = chosen.codePage;
  setup::UserLCID = chosen.lcid;
  setup::UseRussian = language == Language::Russian;
  lang::ResetLanguageState();
  ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  // Proves that the loader picked the wanted module by the LCID rather than falling back to
  // another.
  ASSERT_EQ(lang::ModuleList[lang::SelectedModule], chosen.fileName);
  // Boxes shown during loading are dropped, so a test sees just those the wizard causes.
  Warnings.clear();
}

// Does the same with modules from the source tree. It leaves codePage_ as it was, so Shown does
// not follow the module chosen here.
void WizardTest::UseShippedModule(const std::string& fileName, LCID lcid) {
  Scratch = NewScratchFolder();
  ASSERT_TRUE(::CreateDirectoryA(Scratch.c_str(), nullptr)) << Scratch;
  ASSERT_TRUE(::CreateDirectoryA((Scratch + "language").c_str(), nullptr));
  std::string shipped = std::string("Z:") + SYLV_SOURCE_DIR + "/payload/lang/";
  std::replace(shipped.begin(), shipped.end(), '/', '\\');
  // English and Russian are copied beside the wanted module. When that is one of these two it is
  // copied twice, which works because FALSE allows overwriting.
  for (const std::string& name : {fileName, std::string("english.lng"), std::string("russian.lng")})
    ::CopyFileA((shipped + name).c_str(), (Scratch + "language\\" + name).c_str(), FALSE);
  setup::InstallDir = testing_support::Wide(Scratch);
  setup::UserLCID = lcid;
  setup::UseRussian = false;
  lang::ResetLanguageState();
  ASSERT_TRUE(lang::LoadLanguage(setup::ModuleFaultBoxes()));
  ASSERT_EQ(lang::ModuleList[lang::SelectedModule], fileName);
  Warnings.clear();
}

void WizardTest::OpenWizard() {
  ASSERT_TRUE(form_->Create());
  form_->Show();
  Pump();
}

// Handles the messages waiting now, including those posted meanwhile, and returns when the queue
// is empty instead of blocking as a normal message loop does.
void WizardTest::Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    // The form gets the message first, and one it handles is not dispatched again. WizardOpen is
    // asked anew for each message because an earlier one may have closed the form.
    if (WizardOpen() && form_->HandleDialogKey(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// BM_CLICK is sent, so the button's handler has run before Pump deals with what it posted.
void WizardTest::Click(setup::Part part) {
  ::SendMessageA(PartOf(part), BM_CLICK, 0, 0);
  Pump();
}

// The key messages are posted, not sent, so that they pass through HandleDialogKey in Pump as real
// keystrokes would. In the last argument 1 is the repeat count, and 0xC0000001 adds the two top
// bits that mark a key being released.
void WizardTest::PressKey(setup::Part part, WORD key) {
  ::SetFocus(PartOf(part));
  // A disabled part does not take the focus, and the key would then test nothing.
  ASSERT_EQ(::GetFocus(), PartOf(part));
  ::PostMessageA(PartOf(part), WM_KEYDOWN, key, 1);
  ::PostMessageA(PartOf(part), WM_KEYUP, key, 0xC0000001);
  Pump();
}

void WizardTest::SetText(setup::Part part, const std::string& text) { ::SetWindowTextA(PartOf(part), text.c_str()); }

// Text beyond 4095 bytes is cut off, and characters outside the system's code page are lost;
// WideTextOf keeps them.
std::string WizardTest::TextOf(setup::Part part) const {
  char buffer[4096] = {};
  ::GetWindowTextA(PartOf(part), buffer, sizeof buffer);
  return buffer;
}

std::wstring WizardTest::WideTextOf(setup::Part part) const {
  wchar_t buffer[4096] = {};
  ::GetWindowTextW(PartOf(part), buffer, 4096);
  return buffer;
}

// Turns module bytes into the UTF-16 text a control should show, using the code page UseLanguage
// chose. One unit per byte is enough room, since a double-byte character shrinks to one unit; the
// surplus is then trimmed. Empty input or a failed conversion gives an empty string.
std::wstring WizardTest::Shown(const std::string& moduleBytes) const {
  std::wstring wide(moduleBytes.size(), L'\0');
  int length = ::MultiByteToWideChar(codePage_, 0, moduleBytes.data(), static_cast<int>(moduleBytes.size()),
                                     wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? length : 0);
  return wide;
}

bool WizardTest::IsChecked(setup::Part part) const {
  return ::SendMessageA(PartOf(part), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Expects the wizard to be open at the licence with its box unticked, because the click toggles
// the box. The visible group box proves that Next was accepted.
void WizardTest::GoToOptions() {
  Click(setup::Part::LicenceCheckBox);
  Click(setup::Part::NextBitBtn);
  ASSERT_TRUE(::IsWindowVisible(PartOf(setup::Part::AdvancedGroupBox)));
}

// Needs the options page. If the form answers the path with a message box, its text is in Warnings
// when this returns.
void WizardTest::NextWithPath(const std::string& path) {
  SetText(setup::Part::PathLabeledEdit, path);
  Click(setup::Part::NextBitBtn);
}

WindowPicture WizardTest::Screenshot(const std::string& name) {
  // Every part paints before this returns (RDW_UPDATENOW), and the picture is read from what they painted.
  ::RedrawWindow(Form(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  Pump();
  WindowPicture picture = CaptureWindow(Form());
  // EXPECT rather than ASSERT: the function returns a value, and the caller can still examine the
  // picture when saving fails.
  EXPECT_TRUE(SavePicture(picture, ScreenshotPath(name))) << name;
  return picture;
}

}  // namespace wizard_testing
