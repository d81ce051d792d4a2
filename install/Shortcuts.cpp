// Shell link files through the shell's link object (IShellLinkA with IPersistFile).
#include "install/Shortcuts.h"

#include <exception>
#include <vector>

#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace install {

namespace {

// Releases a COM interface when the scope ends.
template <class I>
struct ComRef {
  I* p = nullptr;
  ~ComRef() {
    if (p) p->Release();
  }
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }

// The ANSI path in UTF-16, as IPersistFile wants it; empty on failure.
std::wstring Utf16Path(const std::string& path) {
  int length = win::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return L"";
  std::vector<wchar_t> wide(length);
  if (win::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length) <= 0) return L"";
  return wide.data();
}

bool FillLink(IShellLinkA* link, const std::string& target, const std::string& arguments, int iconIndex,
              const std::string& description) {
  return SUCCEEDED(link->SetPath(target.c_str())) &&
         SUCCEEDED(link->SetWorkingDirectory(FolderOf(target).c_str())) &&
         SUCCEEDED(link->SetDescription(description.c_str())) && SUCCEEDED(link->SetArguments(arguments.c_str())) &&
         SUCCEEDED(link->SetShowCmd(SW_SHOW)) && SUCCEEDED(link->SetIconLocation(target.c_str(), iconIndex));
}

// A new shell link object with its file interface; false when COM cannot make one.
bool CreateLinkObject(ComRef<IShellLinkA>& link, ComRef<IPersistFile>& file) {
  return SUCCEEDED(win::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                         reinterpret_cast<void**>(&link.p))) &&
         SUCCEEDED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)));
}

}  // namespace

bool CreateShellLink(const std::string& target, const std::string& linkPath, const std::string& arguments,
                     int iconIndex, const std::string& description) {
  ComRef<IShellLinkA> link;
  ComRef<IPersistFile> file;
  if (!CreateLinkObject(link, file) || !FillLink(link.p, target, arguments, iconIndex, description)) return false;
  std::wstring path = Utf16Path(linkPath);
  return !path.empty() && SUCCEEDED(file.p->Save(path.c_str(), TRUE));
}

std::string ShellLinkTarget(const std::string& linkPath) {
  ComRef<IShellLinkA> link;
  ComRef<IPersistFile> file;
  std::wstring path = Utf16Path(linkPath);
  if (path.empty() || !CreateLinkObject(link, file) || FAILED(file.p->Load(path.c_str(), STGM_READ))) return "";
  // The path as the link stores it: nothing resolved, nothing searched for.
  char target[MAX_PATH] = {};
  if (link.p->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return "";
  return target;
}

void RemoveStartupShortcut() {
  try {
    // Without a known Startup folder the name would point into the current folder: nothing to remove.
    if (setup::StartupDir.empty()) return;
    std::string link = setup::StartupDir + setup::ProgName + ".lnk";
    if (fs::PathExists(link)) win::DeleteFileA(link.c_str());
  } catch (const std::exception&) {
    setup::WarningBox("Can't handle Startup System!", "Нет доступа к системе автозапуска!");
  }
}

}  // namespace install
