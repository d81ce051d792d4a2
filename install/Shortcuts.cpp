// Shell link files through the shell's link object (IShellLinkW with IPersistFile).
#include "install/Shortcuts.h"


#include "install/FolderTools.h"
#include "lang/WideTexts.h"
#include "runtime/ComPointer.h"
#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "setup/Dialogue.h"
#include "setup/SetupContext.h"
#include "setup/SystemLocations.h"

namespace install {

namespace {

bool FillLink(IShellLinkW* link, const std::string& target, const std::string& arguments, int iconIndex,
              const std::wstring& description) {
  const std::wstring path = lang::SystemWide(target);
  return SUCCEEDED(link->SetPath(path.c_str())) &&
         SUCCEEDED(link->SetWorkingDirectory(lang::SystemWide(FolderOf(target)).c_str())) &&
         SUCCEEDED(link->SetDescription(description.c_str())) &&
         SUCCEEDED(link->SetArguments(lang::SystemWide(arguments).c_str())) && SUCCEEDED(link->SetShowCmd(SW_SHOW)) &&
         SUCCEEDED(link->SetIconLocation(path.c_str(), iconIndex));
}

// A new shell link object with its file interface; false when COM cannot make one.
template <class I>
bool CreateLinkObject(REFIID linkInterface, win::ComPointer<I>& link, win::ComPointer<IPersistFile>& file) {
  return SUCCEEDED(win::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, linkInterface,
                                         link.PutVoid())) &&
         SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.PutVoid()));
}

struct LinkJob {
  const ShellLinkRequest* link = nullptr;
  bool written = false;
};

bool Write(const ShellLinkRequest& link) {
  return CreateShellLink(link.target, link.linkPath, link.arguments, link.iconIndex, link.description);
}

DWORD WINAPI WriteOnThread(void* job) {
  auto* linkJob = static_cast<LinkJob*>(job);
  const bool com = SUCCEEDED(win::CoInitialize(nullptr));
  linkJob->written = com && Write(*linkJob->link);
  if (com) win::CoUninitialize();
  return 0;
}

}  // namespace

std::vector<bool> CreateShellLinks(const std::vector<ShellLinkRequest>& links) {
  std::vector<LinkJob> jobs(links.size());
  std::vector<HANDLE> threads;
  for (size_t i = 0; i < links.size(); ++i) {
    jobs[i].link = &links[i];
    HANDLE thread = win::CreateThread(nullptr, 0, WriteOnThread, &jobs[i], 0, nullptr);
    if (thread) threads.push_back(thread);
    else jobs[i].written = Write(links[i]);
  }
  for (HANDLE thread : threads) {
    win::WaitForSingleObject(thread, INFINITE);
    win::CloseHandle(thread);
  }
  std::vector<bool> written;
  for (const LinkJob& job : jobs) written.push_back(job.written);
  return written;
}

bool CreateShellLink(const std::string& target, const std::wstring& linkPath, const std::string& arguments,
                     int iconIndex, const std::wstring& description) {
  win::ComPointer<IShellLinkW> link;
  win::ComPointer<IPersistFile> file;
  if (!CreateLinkObject(IID_IShellLinkW, link, file) || !FillLink(link.Get(), target, arguments, iconIndex, description))
    return false;
  return !linkPath.empty() && SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
}

std::string ShellLinkTarget(const std::wstring& linkPath) {
  win::ComPointer<IShellLinkA> link;
  win::ComPointer<IPersistFile> file;
  if (linkPath.empty() || !CreateLinkObject(IID_IShellLinkA, link, file) ||
      FAILED(file->Load(linkPath.c_str(), STGM_READ)))
    return "";
  // The path as the link stores it, in the system's code page (the installation folder is such a path):
  // nothing resolved, nothing searched for.
  char target[MAX_PATH] = {};
  if (link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return "";
  return target;
}

void RemoveStartupShortcut() {
  // Without a known Startup folder the name would point into the current folder: nothing to remove.
  if (setup::StartupDir.empty()) return;
  std::string link = setup::StartupDir + setup::ProgName + ".lnk";
  if (fs::PathExists(link) && win::DeleteFileA(link.c_str())) setup::Note("Startup shortcut removed: " + link);
}

}  // namespace install
