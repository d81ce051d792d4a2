// Test support: a shell link file read back through the shell, as Explorer would read it.
#include "tests/unit/ShellLinkReader.h"

#include <objbase.h>
#include <shlobj.h>

#include "tests/unit/ScratchFolder.h"

namespace testing_support {

// The show command comes from the file itself, since Wine's GetShowCmd always answers 1.
LinkContents ReadLink(const std::string& linkPath) {
  LinkContents read;
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
    return read;
  link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  wchar_t wide[MAX_PATH] = L"";
  ::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
  if (file && SUCCEEDED(file->Load(wide, STGM_READ))) {
    char text[MAX_PATH] = "";
    link->GetPath(text, MAX_PATH, nullptr, 0), read.path = text;
    link->GetWorkingDirectory(text, MAX_PATH), read.folder = text;
    link->GetDescription(text, MAX_PATH), read.description = text;
    link->GetArguments(text, MAX_PATH), read.arguments = text;
    link->GetIconLocation(text, MAX_PATH, &read.icon), read.iconPath = text;
  }
  if (file) file->Release();
  link->Release();
  std::string bytes = ReadAll(linkPath);
  if (bytes.size() >= 0x40) read.showCmd = *reinterpret_cast<const DWORD*>(&bytes[0x3C]);
  return read;
}

}  // namespace testing_support
