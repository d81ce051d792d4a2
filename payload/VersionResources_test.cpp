// The version information of the setup program and of the programs it carries, as Windows reads it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "install/Payload.h"
#include "install/VersionCheck.h"
#include "tests/unit/ScratchFolder.h"

namespace {

// Texts of this file are Windows-1251 bytes (the program's own encoding); Windows keeps them in UTF-16.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(::MultiByteToWideChar(1251, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
  return wide;
}

std::string TempFile(const std::string& name) {
  char temp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + "version-" + name;
}

// A program the setup carries, written out of the payload of this test program.
std::string CarriedProgram(const std::string& name) {
  std::string path = TempFile(name + ".exe");
  install::PayloadView view;
  if (!install::LoadPayload(name, "exe", view)) return "";
  bool written = install::WritePayloadFile(view, testing_support::Wide(path)) == install::WriteResult::Written;
  install::ReleasePayload(view);
  return written ? path : "";
}

class VersionBlock {
 public:
  explicit VersionBlock(const std::string& path) {
    std::wstring file = Wide(path);
    DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), nullptr);
    block_.resize(size);
    if (size == 0 || !::GetFileVersionInfoW(file.c_str(), 0, size, block_.data())) block_.clear();
  }
  bool Found() const { return !block_.empty(); }
  // Language and code page of each translation, in the order listed.
  std::vector<DWORD> Translations() const {
    void* data = nullptr;
    UINT length = 0;
    if (!Query(L"\\VarFileInfo\\Translation", &data, &length)) return {};
    const WORD* words = static_cast<const WORD*>(data);
    std::vector<DWORD> translations;
    for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) translations.push_back(MAKELONG(words[i], words[i + 1]));
    return translations;
  }
  std::wstring Text(const wchar_t* translation, const wchar_t* name) const {
    void* data = nullptr;
    UINT length = 0;
    std::wstring path = std::wstring(L"\\StringFileInfo\\") + translation + L"\\" + name;
    if (!Query(path.c_str(), &data, &length) || !data) return L"<missing>";
    return static_cast<const wchar_t*>(data);
  }
  const VS_FIXEDFILEINFO* Fixed() const {
    void* data = nullptr;
    UINT length = 0;
    return Query(L"\\", &data, &length) && length >= sizeof(VS_FIXEDFILEINFO)
               ? static_cast<const VS_FIXEDFILEINFO*>(data) : nullptr;
  }

 private:
  bool Query(const wchar_t* path, void** data, UINT* length) const {
    return ::VerQueryValueW(const_cast<char*>(block_.data()), path, data, length) != FALSE;
  }
  std::vector<char> block_;
};

struct Program {
  const char* file;
  bool carried;  // a program of the payload (else the setup program of the build)
  const char* description;
  const char* descriptionRus;
};

constexpr Program kPrograms[] = {
    {"SylvSetup.exe", false, "Sylv 2.8.7d.202 Setup", "Установка Силв 2.8.7d.202"},
    {"uninstall.exe", true, "Sylv 2.8.7d.202 Uninstall", "Удаление Силв 2.8.7d.202"},
    {"volwake.exe", true, "Sylv 2.8.7d.202 helper", "Вспомогательная программа Силв 2.8.7d.202"},
    {"sysrvc.exe", true, "Sylv 2.8.7d.202 service", "Служба Силв 2.8.7d.202"},
};

std::string PathOf(const Program& program) {
  if (!program.carried) {
    std::string path = "Z:" SYLV_BINARY_DIR "\\bin\\" + std::string(program.file);  // the build's folder, as Wine shows it
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
  }
  std::string name(program.file);
  return CarriedProgram(name.substr(0, name.size() - 4));
}

class VersionResource : public ::testing::TestWithParam<Program> {};

TEST_P(VersionResource, NamesProductVersionAndMakerInEnglishAndRussian) {
  const Program& program = GetParam();
#ifndef SYLV_PAYLOAD_STANDINS
  if (program.carried) GTEST_SKIP() << "the payload holds the maker's own programs";
#endif
  std::string path = PathOf(program);
  VersionBlock block(path);
  ASSERT_TRUE(block.Found()) << path;
  // English (Windows-1252) first: the setup's version comparison reads the first translation.
  EXPECT_EQ(block.Translations(), (std::vector<DWORD>{MAKELONG(0x0409, 1252), MAKELONG(0x0419, 1251)}));
  std::string name(program.file);
  struct Expected {
    const wchar_t* translation;
    const char* description;
    const char* product;
    const char* company;
    const char* copyright;
  };
  for (const Expected& expected : {Expected{L"040904E4", program.description, "Sylv", SYLV_PUBLISHER, SYLV_LEGAL_COPYRIGHT},
                                   Expected{L"041904E3", program.descriptionRus, "Силв", SYLV_PUBLISHER_RUS,
                                            SYLV_LEGAL_COPYRIGHT_RUS}}) {
    SCOPED_TRACE(expected.description);
    EXPECT_EQ(block.Text(expected.translation, L"FileDescription"), Wide(expected.description));
    EXPECT_EQ(block.Text(expected.translation, L"ProductName"), Wide(expected.product));
    EXPECT_EQ(block.Text(expected.translation, L"ProductVersion"), L"2.8.7d.202");
    EXPECT_EQ(block.Text(expected.translation, L"FileVersion"), L"2.8.7.202");
    EXPECT_EQ(block.Text(expected.translation, L"CompanyName"), Wide(expected.company));
    EXPECT_EQ(block.Text(expected.translation, L"LegalCopyright"), Wide(expected.copyright));
    EXPECT_EQ(block.Text(expected.translation, L"OriginalFilename"), Wide(name));
  }
  const VS_FIXEDFILEINFO* fixed = block.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(8, 2));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(202, 7));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(8, 2));
  // What the setup itself reads when it compares an installed program with the one it carries.
  EXPECT_EQ(install::ReadFileVersionText(testing_support::Wide(path)), "2.8.7.202");
  if (program.carried) ::DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResource, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           std::string name(info.param.file);
                           return name.substr(0, name.size() - 4);
                         });

// The player keeps the version the setup compares installed players with: 2.8.7.4 under Russian, 1251.
TEST(PlayerVersionResource, KeepsItsRussianFileVersion) {
#ifndef SYLV_PAYLOAD_STANDINS
  GTEST_SKIP() << "the payload holds the maker's own player";
#endif
  std::string path = CarriedProgram("Sylv");
  VersionBlock block(path);
  ASSERT_TRUE(block.Found());
  EXPECT_EQ(block.Translations(), std::vector<DWORD>{MAKELONG(0x0419, 1251)});
  EXPECT_EQ(install::ReadFileVersionText(testing_support::Wide(path)), "2.8.7.4");
  ::DeleteFileA(path.c_str());
}

}  // namespace
