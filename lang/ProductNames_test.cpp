// Tests of the product's name of a module: read in the module's own code page, as the shortcuts that
// the setup names by it.
#include "lang/ProductNames.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/FileSystem.h"

namespace {

// A module's bytes: the header line, the code and character set keys, then `rest`.
std::string Module(const std::string& code, const std::string& charSet, const std::string& rest) {
  return "Test module\r\n[LangVer]\r\n1\r\n\r\n[LangCode]\r\n" + code + "\r\n\r\n[LangCharSet]\r\n" + charSet +
         "\r\n\r\n" + rest;
}

TEST(ProductNameOfModule, ReadsTheNameInTheModulesCodePage) {
  const std::string cyrillic = "\xD1\xE8\xEB\xE2";  // "Силв" in Windows-1251
  const struct {
    const char* what;
    std::string module;
    std::wstring name;
  } cases[] = {
      {"a Latin name", Module("1033", "0", "[ProgName]\r\nSylv\r\n"), L"Sylv"},
      {"its character set's code page", Module("1033", "204", "[progname]\r\n" + cyrillic + "\r\n"), L"Силв"},
      {"no code page in the character set: the first code's", Module("1058\r\n1049", "1", "[ProgName]\r\n" + cyrillic + "\r\n"),
       L"Силв"},
      {"no name", Module("1033", "0", "[ProgDescr0]\r\nForest\r\n"), L""},
      {"an empty name", Module("1033", "0", "[ProgName]\r\n\r\n"), L""},
  };
  for (const auto& c : cases) EXPECT_EQ(lang::ProductNameOfModule(c.module), c.name) << c.what;
}

// The shipped modules that name the product in Cyrillic give the names their shortcuts have.
TEST(ProductNameOfModule, TheShippedModulesNameTheProduct) {
  const struct {
    const char* file;
    std::wstring name;
  } modules[] = {{"english.lng", L"Sylv"}, {"russian.lng", L"Силв"}, {"ukrainian.lng", L"Сілв"}, {"belarussian.lng", L"Сілв"}};
  for (const auto& m : modules) {
    const std::string path = std::string("Z:") + SYLV_SOURCE_DIR + "/payload/lang/" + m.file;  // ASCII
    std::optional<std::string> bytes = fs::ReadWholeFile(std::wstring(path.begin(), path.end()));
    ASSERT_TRUE(bytes) << m.file;
    EXPECT_EQ(lang::ProductNameOfModule(*bytes), m.name) << m.file;
  }
}

}  // namespace
