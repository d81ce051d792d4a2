// Reading a language module file line by line, and the key lookups over it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "runtime/HandleOwner.h"

namespace lang {

// One module file, opened read-only with others allowed to read but not to write it.
class ModuleFile {
 public:
  // Opens `path`, or when already open goes back to its start; false when neither works.
  bool Restart(const std::wstring& path);
  // Closes the file when it is open.
  void Close();
  bool IsOpen() const { return handle_.Valid(); }

  // The next line into `line`; false at the end of the file and on a read error (Failed() tells which).
  bool ReadLine(std::string& line);
  // True when the last read failed.
  bool Failed() const { return failed_; }

 private:
  bool Refill();

  win::KernelHandle handle_;
  std::string buffer_;
  size_t pos_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

// Reads `file` (opened or restarted at `path`) from its start to the key's first value line; `first` is
// empty when the key is missing or its entry starts empty. False when the file cannot be opened or read.
bool FindFirstLine(ModuleFile& file, const std::wstring& path, std::string_view key, std::string& first);

// Goes on after FindFirstLine: the block's lines joined by CR LF, without the first when `skipFirst`.
// False when the file cannot be read.
bool ReadBlockRest(ModuleFile& file, const std::string& first, bool skipFirst, std::string& block);

}  // namespace lang
