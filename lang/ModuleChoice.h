// The decisions of module loading, as pure functions: which names are modules, the fallback check, the remembered choice.
#pragma once

#include <string>
#include <vector>

namespace lang {

// True when a listed file name is a module: names holding "!", such as the code table, are not, nor
// names beginning with "~", the setup's own temporary copies.
bool IsModuleName(const std::string& name);

// Appends `name` to `list` and, when it is "russian.lng" or "english.lng" (ASCII-folded), sets that index;
// a later entry of the same name replaces the earlier index. Never fails.
void NoteModule(std::vector<std::string>& list, const std::string& name, int& russian, int& english);

// The fallback module that is missing ("russian.lng" for a Russian-speaking user, else "english.lng"),
// or empty when none is.
std::string MissingFallback(bool useRussian, int russian, int english);

// The index to select for a remembered file name: the first exact match, when it differs from the
// selected module's name; -1 when the choice stands.
int RememberedModule(const std::vector<std::string>& list, int selected, const std::string& remembered);

}  // namespace lang
