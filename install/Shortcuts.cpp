// Shell link files through the shell's link object (IShellLinkW with IPersistFile).
#include "install/Shortcuts.h"


#include "context/SetupContext.h"
#include "install/FolderTools.h"
#include "install/SystemLocations.h"
#include "lang/WideTexts.h"
#include "runtime/ComApartment.h"
#include "runtime/ComPointer.h"
#include "runtime/FileSystem.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"
#include "transaction/Transaction.h"

namespace install {

namespace {

bool FillLink(IShellLinkW* link, const std::wstring& target, const std::wstring& arguments, int iconIndex,
              const std::wstring& description) {
  return SUCCEEDED(link->SetPath(target.c_str())) && SUCCEEDED(link->SetWorkingDirectory(FolderOf(target).c_str())) &&
         SUCCEEDED(link->SetDescription(description.c_str())) && SUCCEEDED(link->SetArguments(arguments.c_str())) &&
         SUCCEEDED(link->SetShowCmd(SW_SHOW)) && SUCCEEDED(link->SetIconLocation(target.c_str(), iconIndex));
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
  // The link object works in either apartment; a single-threaded one would make a window on the first
  // such thread of a run that has none.
  win::ComApartment com;
  com.Enter(win::ComApartment::Model::MultiThreaded);
  linkJob->written = com.Entered() && Write(*linkJob->link);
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

bool CreateShellLink(const std::wstring& target, const std::wstring& linkPath, const std::wstring& arguments,
                     int iconIndex, const std::wstring& description) {
  win::ComPointer<IShellLinkW> link;
  win::ComPointer<IPersistFile> file;
  if (!CreateLinkObject(IID_IShellLinkW, link, file) || !FillLink(link.Get(), target, arguments, iconIndex, description))
    return false;
  return !linkPath.empty() && SUCCEEDED(file->Save(linkPath.c_str(), TRUE));
}

std::wstring ShellLinkTarget(const std::wstring& linkPath) {
  win::ComPointer<IShellLinkW> link;
  win::ComPointer<IPersistFile> file;
  if (linkPath.empty() || !CreateLinkObject(IID_IShellLinkW, link, file) ||
      FAILED(file->Load(linkPath.c_str(), STGM_READ)))
    return L"";
  // The path as the link stores it: nothing resolved, nothing searched for. Its item list names the target
  // in UTF-16; the path text beside it may have been kept in the system's code page (Wine keeps only that),
  // so it counts only for a link without an item list.
  wchar_t target[MAX_PATH] = {};
  PIDLIST_ABSOLUTE items = nullptr;
  if (SUCCEEDED(link->GetIDList(&items)) && items) {
    const bool named = win::SHGetPathFromIDListW(items, target);
    win::CoTaskMemFree(items);
    if (named) return target;
  }
  if (link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH) != S_OK) return L"";
  return target;
}

void RemoveStartupShortcut(Run& run, const std::wstring& startup) {
  // Without a known Startup folder the name would point into the current folder: nothing to remove.
  if (startup.empty()) return;
  // During the run it goes aside until the run ends, so that undoing the run needs no room to put it back.
  std::wstring link = startup + lang::SystemWide(setup::ProgName) + L".lnk";
  if (fs::PathExists(link) && run.KeepAside(link)) setup::NoteWide(L"Startup shortcut removed: " + link);
}

}  // namespace install
