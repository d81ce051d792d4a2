// The setup wizard: the form TSetupForm with its licence page and options page, and its results.
#include "wizard/SylvSetupForm.h"

#include <algorithm>
#include <utility>

#include "context/SetupContext.h"
#include "install/SystemLocations.h"
#include "lang/LangUnit.h"
#include "lang/WideTexts.h"
#include "runtime/Dpi.h"
#include "runtime/DpiScale.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "runtime/Window.h"
#include "runtime/WindowPaint.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"
#include "wizard/FolderChoice.h"
#include "wizard/FormLayout.h"

namespace setup {


namespace {

const char* const kFormClass = "TSetupForm";
constexpr DWORD kFormStyle = WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFormExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
constexpr int kFirstId = 100;

int IdOf(Part part) { return kFirstId + static_cast<int>(part); }
HINSTANCE Instance() { return win::GetModuleHandleA(nullptr); }

void FillBackground(HDC dc, RECT r) { win::FillRect(dc, &r, win::GetSysColorBrush(COLOR_BTNFACE)); }

// Sent up to the form when a push button gains or loses the focus: the default frame moves.
constexpr UINT kButtonFocusChanged = WM_APP + 1;

// Notifications of the parts inside the panel and the group box belong to the form.
bool IsForFormProc(UINT msg) {
  switch (msg) {
    case WM_COMMAND: case WM_DRAWITEM: case WM_NOTIFY: case DM_GETDEFID: case WM_NEXTDLGCTL: case kButtonFocusChanged:
    case WM_CTLCOLORSTATIC: case WM_CTLCOLORBTN: case WM_CTLCOLOREDIT:
      return true;
    default:
      return false;
  }
}

LRESULT ForwardToParent(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return win::SendMessageW(win::GetParent(window), msg, wParam, lParam);
}

void PaintPanel(HWND window, HDC dc) {
  RECT r;
  win::GetClientRect(window, &r);
  win::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
}

// The panel and the group box keep their font in their first extra slot, and the form's DPI in the second.
constexpr int kFontSlot = 0;
constexpr int kDpiSlot = sizeof(LONG);

void PaintGroup(HWND window, HDC dc) {
  RECT r;
  win::GetClientRect(window, &r);
  UINT dpi = static_cast<UINT>(win::GetWindowLongW(window, kDpiSlot));
  win::DrawGroupFrame(dc, r, win::WideWindowText(window), reinterpret_cast<HFONT>(win::GetWindowLongW(window, kFontSlot)),
                      win::IsWindowEnabled(window), dpi ? dpi : win::kDesignDpi);
}

// The panel and the group box paint themselves, keep a font, and pass their parts' notices on.
LRESULT ContainerMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, void (*paint)(HWND, HDC)) {
  if (IsForFormProc(msg)) return ForwardToParent(window, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      paint(window, win::BeginPaint(window, &ps));
      win::EndPaint(window, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paint(window, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETFONT:
      win::SetWindowLongW(window, kFontSlot, static_cast<LONG>(wParam));
      if (lParam) win::InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return win::GetWindowLongW(window, kFontSlot);
    case WM_SETTEXT:
    case WM_ENABLE: {
      LRESULT result = win::DefWindowProcW(window, msg, wParam, lParam);
      win::InvalidateRect(window, nullptr, TRUE);
      return result;
    }
  }
  return win::DefWindowProcW(window, msg, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ContainerMessage(window, msg, wParam, lParam, PaintPanel);
}

LRESULT CALLBACK GroupProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return ContainerMessage(window, msg, wParam, lParam, PaintGroup);
}

bool SetHandCursor() {
  win::SetCursor(win::LoadCursorA(nullptr, IDC_HAND));
  return true;
}

LRESULT CALLBACK HandCursorProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT) return SetHandCursor();
  return win::CallPrevious(window, msg, wParam, lParam);
}

// A focused push button answers as the default one, so that Enter presses the button it is on, and
// shows the default frame while it has the focus; the form frames Cancel while no button has it.
LRESULT CALLBACK PushButtonProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE)
    return DLGC_BUTTON | (win::GetFocus() == window ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
  bool ownerDrawn = (win::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
  if (msg == BM_SETSTYLE && ownerDrawn) return 0;  // a default-button style would end the owner drawing
  LRESULT result = HandCursorProc(window, msg, wParam, lParam);
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) {
    if (!ownerDrawn)
      win::SendMessageA(window, BM_SETSTYLE, msg == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    win::SendMessageA(win::GetParent(window), kButtonFocusChanged, 0, 0);
  }
  return result;
}

WNDPROC ProcOf(Behaviour behaviour) {
  switch (behaviour) {
    case Behaviour::HandCursor: return HandCursorProc;
    case Behaviour::PushButton: return PushButtonProc;
    default: return nullptr;
  }
}

// A text of the selected module as the window's text.
void SetModuleText(HWND window, const std::string& text) { win::SetWindowTextW(window, lang::ModuleWide(text).c_str()); }

}  // namespace

// ---- the form's window

namespace {

// Unicode classes, so that the form and its panels keep texts of every code page.
bool RegisterFormClasses(WNDPROC formProc) {
  const std::wstring formClass = text::WideFromCodePage(kFormClass, CP_ACP);
  const std::wstring panelClass = text::WideFromCodePage(DesignOf(Part::BottomPanel).className, CP_ACP);
  const std::wstring groupClass = text::WideFromCodePage(DesignOf(Part::AdvancedGroupBox).className, CP_ACP);
  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = formProc;
  form.hInstance = Instance();
  form.hCursor = win::LoadCursorA(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = formClass.c_str();
  WNDCLASSEXW panel = form;
  panel.lpfnWndProc = PanelProc;
  panel.lpszClassName = panelClass.c_str();
  panel.cbWndExtra = 2 * sizeof(LONG);
  WNDCLASSEXW group = panel;
  group.lpfnWndProc = GroupProc;
  group.lpszClassName = groupClass.c_str();
  for (WNDCLASSEXW* wc : {&form, &panel, &group})
    if (!win::RegisterClassExW(wc) && win::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  return true;
}

// The form's outer rectangle on the screen for a client area of `client` at `dpi`, its top-left corner
// at `corner`, or centred when that is null.
win::Box FormBox(SIZE client, UINT dpi, const POINT* corner) {
  SIZE outer = win::OuterSize(client.cx, client.cy, kFormStyle, kFormExStyle, dpi);
  SIZE screen{win::GetSystemMetrics(SM_CXSCREEN), win::GetSystemMetrics(SM_CYSCREEN)};
  POINT at = corner ? *corner : win::CentredIn(screen, outer);
  return {at.x, at.y, outer.cx, outer.cy};
}

TSetupForm* FormOf(HWND window) { return reinterpret_cast<TSetupForm*>(win::GetWindowLongW(window, GWL_USERDATA)); }

}  // namespace

TSetupForm::~TSetupForm() {
  if (window_ && win::IsWindow(window_)) win::DestroyWindow(window_);
}

bool TSetupForm::Create() {
  if (!Make()) return false;
  FormCreate();
  return true;
}

bool TSetupForm::Make() {
  if (win::BindCommonControls()) win::InitCommonControls();
  if (!RegisterFormClasses(FormProc)) return false;
  win::Box place = FormBox({kDesignedClientWidth, kDesignedClientHeight}, win::SystemDpi(), nullptr);
  window_ = win::CreateWindowExW(kFormExStyle, text::WideFromCodePage(kFormClass, CP_ACP).c_str(), L"", kFormStyle,
                                 place.x, place.y, place.width, place.height, nullptr, nullptr, Instance(), this);
  if (!window_ || !CreateParts()) return false;
  // The form is laid out for the display it opens on, the primary one at the screen's centre.
  dpi_ = win::DpiOfWindow(window_);
  SetIcons();
  pictures_.LoadFor(dpi_);
  return true;
}

// The icons of the title bar and the task bar at the form's DPI; each is loaded at its own size (a
// shared icon would keep the size it was first loaded at), and the old ones go once replaced.
void TSetupForm::SetIcons() {
  std::pair<int, win::IconHandle*> icons[] = {{ICON_BIG, &bigIcon_}, {ICON_SMALL, &smallIcon_}};
  for (auto [which, owner] : icons) {
    int size = win::Scaled(which == ICON_BIG ? 64 : 16, dpi_);
    auto icon = static_cast<HICON>(win::LoadImageA(Instance(), "APPICON", IMAGE_ICON, size, size, 0));
    if (!icon) continue;
    win::SendMessageA(window_, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    owner->Reset(icon);
  }
}

bool TSetupForm::CreateParts() {
  for (int i = 0; i < kPartCount; ++i) {
    const PartDesign& design = DesignOf(static_cast<Part>(i));
    HWND parent = design.parent == kForm ? window_ : PartHandle(design.parent);
    parts_[i] = win::CreateChild(parent, design.className, design.style, design.exStyle, design.box, kFirstId + i);
    if (!parts_[i]) return false;
    if (WNDPROC proc = ProcOf(design.behaviour)) win::Subclass(parts_[i], proc);
  }
  win::SetWindowTextW(PartHandle(Part::PathBitBtn), L"...");
  hint_ = win::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               Instance(), nullptr);
  return true;
}

void TSetupForm::CreateFonts() {
  BYTE charSet = lang::ModuleFontCharSet();
  // The parts take the new fonts before the old ones go, so that none is left with a deleted font.
  win::GdiObject<HFONT> fonts[] = {win::GdiObject<HFONT>(),
                                   win::GdiObject<HFONT>(win::CreateArialFont(DEFAULT_CHARSET, false, false, dpi_)),
                                   win::GdiObject<HFONT>(win::CreateArialFont(charSet, false, false, dpi_)),
                                   win::GdiObject<HFONT>(win::CreateArialFont(charSet, true, false, dpi_)),
                                   win::GdiObject<HFONT>(win::CreateArialFont(charSet, false, true, dpi_))};
  for (int i = 0; i < kPartCount; ++i)
    if (FontKind kind = DesignOf(static_cast<Part>(i)).font; kind != FontKind::None)
      win::SetFont(parts_[i], fonts[static_cast<int>(kind)].Get());
  designedFont_ = std::move(fonts[static_cast<int>(FontKind::Designed)]);
  normalFont_ = std::move(fonts[static_cast<int>(FontKind::Normal)]);
  boldFont_ = std::move(fonts[static_cast<int>(FontKind::Bold)]);
  italicFont_ = std::move(fonts[static_cast<int>(FontKind::Italic)]);
}

void TSetupForm::AttachHint(const std::string& text) {
  hintText_ = lang::ModuleWide(text);
  if (!hint_) return;
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V1_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = PartHandle(Part::AdvancedGroupBox);
  tool.uId = reinterpret_cast<UINT_PTR>(PartHandle(Part::PathLabeledEdit));
  tool.lpszText = hintText_.data();
  win::SendMessageW(hint_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  win::SendMessageA(hint_, TTM_SETMAXTIPWIDTH, 0, win::Scaled(480, dpi_));
}

void TSetupForm::FitToCaptions(const POINT* corner) {
  CaptionWidths widths{};
  for (int i = 0; i < kPartCount; ++i)
    widths[i] = win::TextWidth(win::FontOf(parts_[i]), win::WideWindowText(parts_[i]));
  FormLayout layout = LayOutForm(widths, dpi_);
  PlaceParts(layout);
  win::Box place = FormBox(layout.client, dpi_, corner);
  win::SetWindowPos(window_, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TSetupForm::PlaceParts(const FormLayout& layout) {
  for (int i = 0; i < kPartCount; ++i) win::Place(parts_[i], layout.boxes[i]);
  for (Part container : {Part::BottomPanel, Part::AdvancedGroupBox})
    win::SetWindowLongW(PartHandle(container), kDpiSlot, static_cast<LONG>(dpi_));
  if (!win::IsWindowVisible(PartHandle(Part::AdvancedGroupBox))) return;
  // The title takes the preamble's place: its height grows by the preamble's height.
  win::Box title = layout.Of(Part::TitleLabel);
  title.height += win::ScaledBox(DesignOf(Part::PreLicenceLabel).box, dpi_).height;
  win::Place(PartHandle(Part::TitleLabel), title);
}

void TSetupForm::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  SetIcons();
  pictures_.LoadFor(dpi_);
  CreateFonts();
  win::SendMessageA(hint_, TTM_SETMAXTIPWIDTH, 0, win::Scaled(480, dpi_));
  POINT corner{suggested.left, suggested.top};
  FitToCaptions(&corner);
  win::InvalidateRect(window_, nullptr, TRUE);
}

void TSetupForm::FormCreate() {
  choices_ = WizardChoices();
  win::SendMessageA(PartHandle(Part::DesktopIconCheckBox), BM_SETCHECK, BST_CHECKED, 0);
  win::SendMessageA(PartHandle(Part::RunCheckBox), BM_SETCHECK, BST_CHECKED, 0);
  CreateFonts();
  std::string name = lang::LangText("progname");
  SetModuleText(window_, name);
  std::string description = lang::LangFormatBlock("progdescr0", {ProgVersion}, false);
  SetModuleText(PartHandle(Part::TitleLabel), lang::LangFormat("prelicence", {name + " " + ProgVersion, description}));
  SetModuleText(PartHandle(Part::PreLicenceLabel), lang::LangTextBlock("prelicence", true));
  SetModuleText(PartHandle(Part::LicenceMemo), lang::LangTextBlock("licencetext", false));
  SetModuleText(PartHandle(Part::LicenceCheckBox), lang::LangText("postlicence"));
  SetModuleText(PartHandle(Part::AdvancedGroupBox), lang::LangText("installoptions"));
  SetModuleText(PartHandle(Part::PathLabel), lang::LangText("sylvfolder"));
  AttachHint(lang::LangTextBlock("pathdemand", false));
  // The folder keeps every letter it has, whatever the system's code page.
  win::SetWindowTextW(PartHandle(Part::PathLabeledEdit), InstallDir.c_str());
  SetModuleText(PartHandle(Part::DesktopIconCheckBox), lang::LangText("desktopshortcut"));
  SetModuleText(PartHandle(Part::RunCheckBox), lang::LangText("runafterinstall"));
  SetModuleText(PartHandle(Part::CancelBitBtn), lang::LangText("cancel"));
  SetModuleText(PartHandle(Part::NextBitBtn), lang::LangText("next"));
  FitToCaptions();
  savedFocus_ = PartHandle(Part::LicenceMemo);
  win::SetFocus(savedFocus_);
}

void TSetupForm::Show() {
  shown_ = true;
  win::ShowWindow(window_, SW_SHOW);
  win::UpdateWindow(window_);
  if (savedFocus_) win::SetFocus(savedFocus_);
}

void TSetupForm::FormShow() {
  HWND form = win::FindWindowA(kFormClass, nullptr);
  if (form) win::SetForegroundWindow(form);
}

bool TSetupForm::IsChecked(Part part) const {
  return win::SendMessageA(PartHandle(part), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TSetupForm::EnablePart(Part part, bool enabled) { win::EnableWindow(PartHandle(part), enabled); }

void TSetupForm::LicenceCheckBoxClick() {
  bool accepted = IsChecked(Part::LicenceCheckBox);
  for (Part part : {Part::AdvancedGroupBox, Part::PathLabeledEdit, Part::PathBitBtn, Part::DesktopIconCheckBox,
                    Part::RunCheckBox, Part::NextBitBtn})
    EnablePart(part, accepted);
}

void TSetupForm::DesktopIconCheckBoxClick() { choices_.desktopShortcut = IsChecked(Part::DesktopIconCheckBox); }

void TSetupForm::RunCheckBoxClick() { choices_.runAfterInstall = IsChecked(Part::RunCheckBox); }

void TSetupForm::PathBitBtnClick() {
  win::ShowWindow(window_, SW_HIDE);
  if (BrowseForFolder(lang::ModuleWide(lang::LangTextBlock("sylvfolder", false)), InstallDir))
    win::SetWindowTextW(PartHandle(Part::PathLabeledEdit), InstallDir.c_str());
  win::ShowWindow(window_, SW_SHOW);
}

// The options page takes the licence area; the parts it covers are hidden, so that the keyboard
// cannot reach them beneath it.
void TSetupForm::NextBitBtnClick() {
  HWND group = PartHandle(Part::AdvancedGroupBox);
  if (win::IsWindowVisible(group)) return ConfirmFolder();
  HWND preLicence = PartHandle(Part::PreLicenceLabel);
  win::ShowWindow(preLicence, SW_HIDE);
  win::Box title = win::BoxOf(PartHandle(Part::TitleLabel));
  title.height += win::ScaledBox(DesignOf(Part::PreLicenceLabel).box, dpi_).height;
  win::Place(PartHandle(Part::TitleLabel), title);
  // Growing keeps the old pixels at the top and paints only the new area: the centred text moves, so
  // the whole label must be drawn again.
  win::InvalidateRect(PartHandle(Part::TitleLabel), nullptr, TRUE);
  win::ShowWindow(PartHandle(Part::LicenceMemo), SW_HIDE);
  win::ShowWindow(PartHandle(Part::LicenceCheckBox), SW_HIDE);
  win::ShowWindow(group, SW_SHOW);
}

// The installation is confirmed only once its folder exists: a refused folder leaves nothing to install.
void TSetupForm::ConfirmFolder() {
  InstallDir = win::WideWindowText(PartHandle(Part::PathLabeledEdit));
  install::Run none;
  FolderVerdict verdict = AcceptFolder(run_ ? *run_ : none, InstallDir, programFiles_);
  if (verdict == FolderVerdict::NoProductWord) return LangWarningBox(lang::LangTextBlock("pathdemand", false));
  // A folder that no installation may be cannot take one: the module's warning of a folder that cannot
  // be made says so in the user's language.
  if (verdict == FolderVerdict::Unusable || verdict == FolderVerdict::Kept)
    return LangWarningBox(lang::LangTextBlock("badfolder", false));
  choices_.confirmed = true;
  win::PostMessageA(window_, WM_CLOSE, 0, 0);
}

void TSetupForm::CancelBitBtnClick() { win::PostMessageA(window_, WM_CLOSE, 0, 0); }

void TSetupForm::OnCommand(int id) {
  using Handler = void (TSetupForm::*)();
  static const std::pair<Part, Handler> kHandlers[] = {
      {Part::LicenceCheckBox, &TSetupForm::LicenceCheckBoxClick},
      {Part::DesktopIconCheckBox, &TSetupForm::DesktopIconCheckBoxClick},
      {Part::RunCheckBox, &TSetupForm::RunCheckBoxClick},
      {Part::PathBitBtn, &TSetupForm::PathBitBtnClick},
      {Part::NextBitBtn, &TSetupForm::NextBitBtnClick},
      {Part::CancelBitBtn, &TSetupForm::CancelBitBtnClick},
  };
  if (id == IDCANCEL) return CancelBitBtnClick();
  for (const auto& [part, handler] : kHandlers)
    if (IdOf(part) == id && win::IsWindowEnabled(PartHandle(part))) return (this->*handler)();
}

void TSetupForm::DrawTitle(const DRAWITEMSTRUCT& item) {
  FillBackground(item.hDC, item.rcItem);
  win::DrawCentredText(item.hDC, item.rcItem, win::WideWindowText(item.hwndItem), boldFont_.Get(),
                       win::GetSysColor(COLOR_BTNTEXT));
}

void TSetupForm::DrawLabel(const DRAWITEMSTRUCT& item) {
  FillBackground(item.hDC, item.rcItem);
  std::wstring caption = win::WideWindowText(item.hwndItem);
  HGDIOBJ old = win::SelectObject(item.hDC, normalFont_.Get());
  win::SetBkMode(item.hDC, TRANSPARENT);
  win::SetTextColor(item.hDC, win::GetSysColor(COLOR_BTNTEXT));
  RECT r = item.rcItem;
  win::DrawTextW(item.hDC, caption.data(), static_cast<int>(caption.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
  win::SelectObject(item.hDC, old);
}

bool TSetupForm::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem == PartHandle(Part::TitleLabel)) {
    DrawTitle(item);
  } else if (item.hwndItem == PartHandle(Part::PreLicenceLabel)) {
    FillBackground(item.hDC, item.rcItem);
    win::DrawCentredText(item.hDC, item.rcItem, win::WideWindowText(item.hwndItem), normalFont_.Get(),
                         win::GetSysColor(COLOR_BTNTEXT));
  } else if (item.hwndItem == PartHandle(Part::PathLabel)) {
    DrawLabel(item);
  } else if (item.hwndItem == PartHandle(Part::BrandImage)) {
    FillBackground(item.hDC, item.rcItem);
    win::DrawKeyedPicture(item.hDC, pictures_.brand.Get(), item.rcItem.left, item.rcItem.top);
  } else if (item.hwndItem == PartHandle(Part::CancelBitBtn)) {
    win::DrawPictureButton(item, {win::WideWindowText(item.hwndItem), normalFont_.Get(), pictures_.cross.Get(),
                                  pictures_.crossDisabled.Get(), false, !OtherButtonHasFocus(), dpi_});
  } else if (item.hwndItem == PartHandle(Part::NextBitBtn)) {
    win::DrawPictureButton(item, {win::WideWindowText(item.hwndItem), normalFont_.Get(), pictures_.next.Get(),
                                  pictures_.nextDisabled.Get(), true, false, dpi_});
  } else {
    return false;
  }
  return true;
}

// Enter presses the focused button; only while none but Cancel has the focus is Cancel the default.
bool TSetupForm::OtherButtonHasFocus() const {
  HWND focus = win::GetFocus();
  return focus && (focus == PartHandle(Part::NextBitBtn) || focus == PartHandle(Part::PathBitBtn));
}

void TSetupForm::OnActivate(bool active) {
  HWND focus = win::GetFocus();
  if (!active && focus && win::IsChild(window_, focus)) savedFocus_ = focus;
  if (active && savedFocus_ && win::IsWindowVisible(savedFocus_)) win::SetFocus(savedFocus_);
}

void TSetupForm::MoveFocus(WPARAM wParam, LPARAM lParam) {
  HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                               : win::GetNextDlgTabItem(window_, win::GetFocus(), wParam != 0);
  if (target) win::SetFocus(target);
}

bool TSetupForm::HandleDialogKey(MSG& msg) { return win::IsDialogMessageW(window_, &msg); }

void TSetupForm::RunMessageLoop() {
  MSG msg;
  while (win::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window_ && HandleDialogKey(msg)) continue;
    win::TranslateMessage(&msg);
    win::DispatchMessageW(&msg);
  }
}

LRESULT TSetupForm::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
      return 0;
    case WM_DRAWITEM:
      return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case DM_GETDEFID:
      return MAKELONG(IdOf(Part::CancelBitBtn), DC_HASDEFID);
    case kButtonFocusChanged:
      win::InvalidateRect(PartHandle(Part::CancelBitBtn), nullptr, FALSE);
      return 0;
    case WM_NEXTDLGCTL:
      MoveFocus(wParam, lParam);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam) FormShow();
      break;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) != PartHandle(Part::LicenceMemo)) break;
      win::SetBkColor(reinterpret_cast<HDC>(wParam), win::GetSysColor(COLOR_WINDOW));
      win::SetTextColor(reinterpret_cast<HDC>(wParam), win::GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(win::GetSysColorBrush(COLOR_WINDOW));
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      // A form made ahead and never shown ran no loop: a quit would end the thread's next loop or box.
      if (shown_) win::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      break;
  }
  return win::DefWindowProcW(window_, msg, wParam, lParam);
}

LRESULT CALLBACK TSetupForm::FormProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* form = static_cast<TSetupForm*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    win::SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<LONG>(form));
    form->window_ = window;
  }
  TSetupForm* form = FormOf(window);
  if (!form) return win::DefWindowProcW(window, msg, wParam, lParam);
  return form->HandleMessage(msg, wParam, lParam);
}

WizardChoices RunSetupWizard(TSetupForm& form, win::ComApartment& com, const std::wstring& programFiles,
                             bool desktopShortcut) {
  form.SetProgramFiles(programFiles);
  form.FormCreate();
  if (!desktopShortcut) {
    win::SendMessageA(form.PartHandle(Part::DesktopIconCheckBox), BM_SETCHECK, BST_UNCHECKED, 0);
    form.DesktopIconCheckBoxClick();
  }
  form.Show();
  // The folder's dialog needs COM: entered once the wizard shows, so that the wizard does not wait for it.
  com.Enter();
  form.RunMessageLoop();
  return form.Choices();
}

}  // namespace setup
