// Test fixture: the maker's values the unit tests are built with (tests/CMakeLists.txt), written out.
// The name and the key differ, so that a test catches one used for the other.
#pragma once

namespace testing_support {

inline const char* const kMakerName = "Q's Test Maker";
inline const char* const kMakerNameCyrillic = "Кью'с Тест";  // Windows-1251, as the build stores it
inline const wchar_t* const kWideMakerNameCyrillic = L"Кью'с Тест";
inline const char* const kMakerSite = "http://maker.test.example";
// The product's settings key under HKEY_CURRENT_USER: Software, the maker's key name, the product.
inline const char* const kProductKey = "Software\\QsTestKey\\Sylv";

}  // namespace testing_support
