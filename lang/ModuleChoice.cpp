// The decisions of module loading.
#include "lang/ModuleChoice.h"

#include "runtime/Text.h"

namespace lang {

// Decides from names and indexes alone which files count as modules, where the fallback modules
// stand, which of them is missing and whether a remembered name changes the selection.
bool IsModuleName(const std::string& name) {
  return name.find('!') == std::string::npos && (name.empty() || name[0] != '~');
}

void NoteModule(std::vector<std::string>& list, const std::string& name, int& russian, int& english) {
  list.push_back(name);
  std::string folded = text::AsciiLower(name);
  int index = static_cast<int>(list.size()) - 1;
  if (folded == "russian.lng") russian = index;
  else if (folded == "english.lng") english = index;
}

std::string MissingFallback(bool useRussian, int russian, int english) {
  if (useRussian && russian < 0) return "russian.lng";
  if (english < 0) return "english.lng";
  return "";
}

int RememberedModule(const std::vector<std::string>& list, int selected, const std::string& remembered) {
  // The range check comes first, so a selection of -1 never indexes the list. A second entry of
  // the same name also counts as already selected.
  bool sameAsSelected = selected >= 0 && selected < static_cast<int>(list.size()) && list[selected] == remembered;
  if (sameAsSelected) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == remembered) return static_cast<int>(i);
  return -1;
}

}  // namespace lang
