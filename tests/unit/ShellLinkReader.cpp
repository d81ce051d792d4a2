// Test support: a shell link file read back through the shell, as Explorer would read it.
#include "tests/unit/ShellLinkReader.h"

#include <objbase.h>
#include <shlobj.h>

#include "tests/unit/ScratchFolder.h"

namespace testing_support {

// The show command comes from the file itself, since Wine's GetShowCmd always answers 1.
namespace {

// Loads a link file through the shell's COM objects and copies its settings into a LinkContents,
// with Narrow turning the UTF-16 answers into the system's code page. The show command takes a
// separate path, straight from the file's bytes. The overload for narrow paths widens its argument
// and hands over to the wide one.
std::string Narrow(const wchar_t* text) {
  char narrow[MAX_PATH * 2] = "";
  ::WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
  return narrow;
}

}  // namespace

LinkContents ReadLink(const std::wstring& linkPath) {
  LinkContents read;
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
    return read;
  // `file` stays null if the interface is refused, which both later uses check.
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (file && SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ))) {
    wchar_t text[MAX_PATH] = L"";
    // The comma runs the getter before `text` is copied, as one buffer serves all the getters.
    link->GetPath(text, MAX_PATH, nullptr, 0), read.path = Narrow(text);
    link->GetWorkingDirectory(text, MAX_PATH), read.folder = Narrow(text);
    link->GetDescription(text, MAX_PATH), read.wideDescription = text, read.description = Narrow(text);
    link->GetArguments(text, MAX_PATH), read.arguments = Narrow(text);
    link->GetIconLocation(text, MAX_PATH, &read.icon), read.iconPath = Narrow(text);
  }
  if (file) file->Release();
  link->Release();
  std::string bytes = ReadAll(linkPath);
  // The DWORD at 0x3C ends at 0x40, so a file under 64 bytes leaves showCmd at 0.
  if (bytes.size() >= 0x40) read.showCmd = *reinterpret_cast<const DWORD*>(&bytes[0x3C]);
  return read;
}

LinkContents ReadLink(const std::string& linkPath) {
  wchar_t wide[MAX_PATH] = L"";
  ::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
  return ReadLink(std::wstring(wide));
}

}  // namespace testing_support
