// What a shipped language module must make the setup show, read from the module file itself: the
// texts of both wizard pages and of the completion message, each as the user reads it (UTF-16).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/driver/SetupRun.h"

namespace journey {

// A shipped module as the journeys read it: its file in payload/lang, and the code page its texts
// are written in.
struct Module {
  const char* file;
  UINT codePage;
};

// The module's bytes decoded with that code page (empty when it cannot be decoded).
std::wstring Decoded(const std::string& bytes, UINT codePage);

// The texts of one module, taken from the file; a missing key gives an empty text.
class ModuleTexts {
 public:
  explicit ModuleTexts(const Module& module);
  // The first line of the key's entry.
  std::string First(const std::string& key) const;
  // The entry's lines from `from` on, joined with "\r\n".
  std::string Block(const std::string& key, size_t from = 0) const;
  // The module's text as the setup shows it.
  std::wstring Shown(const std::string& bytes) const;
  std::wstring ShownFirst(const std::string& key) const { return Shown(First(key)); }

 private:
  std::string bytes_;
  UINT codePage_;
};

// Every text of one wizard page, compared with the module's; failures are the test's.
void ExpectPage(HWND form, bool optionsPage, const ModuleTexts& m);
// The completion message: the one box, with the module's text and the product, captioned "Sylv".
void ExpectCompletion(const Outcome& outcome, const ModuleTexts& m);

}  // namespace journey
