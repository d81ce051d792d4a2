// The product's names that its language modules give it: the product's shortcuts are named by them.
#pragma once

#include <string>
#include <string_view>

namespace lang {

// The [ProgName] text of a whole module (its bytes) as UTF-16, read in the module's code page as the
// interface reads it once the module is selected: its [LangCharSet]'s, else the ANSI code page of its
// first [LangCode], else the system's. Empty when the module names none. Never fails.
std::wstring ProductNameOfModule(std::string_view module);

}  // namespace lang
