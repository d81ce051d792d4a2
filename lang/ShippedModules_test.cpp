// Verifies the shipped language modules and the code table with the setup program's own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "lang/ModuleFile.h"
#include "lang/ModuleText.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"
#include "tests/unit/ScratchFolder.h"

namespace {

// One row holds what a shipped module must declare and how its bytes must be encoded; the tests
// below loop over the rows and compare them with the files. The two code pages differ where the
// declared character set names none: english.lng is written in 1252, yet its 255 gives CP_ACP.
struct ShippedModule {
  std::string file;
  // The order counts, as the list is compared whole with the module's [LangCode] block, and its
  // first code picks the code page when the character set names none.
  std::vector<int> codes;
  // The number as the module has it, which need not be a character set: french.lng declares the
  // locale number 1036.
  int charSet;
  UINT codePage;    // the code page the module's bytes are written in
  UINT decodedWith; // the code page its character set gives: CP_ACP (the system's) when it gives none
};

// A module is checked here only if it has a row, so a new module needs one, with its codes in the
// order of its file.
const ShippedModule kModules[] = {
    {"polish.lng", {1045}, 238, 1250, 1250},
    {"portugues_br.lng", {1046}, 255, 1252, CP_ACP},
    {"ukrainian.lng", {1058}, 204, 1251, 1251},
    {"english.lng", {1033, 2057, 3081, 4105, 5129, 6153, 7177, 8201, 9225, 10249, 11273, 12297, 13321}, 255, 1252, CP_ACP},
    {"french.lng", {1036, 2060, 3084, 4108, 5132, 6156}, 1036, 1252, CP_ACP},
    {"japanese.lng", {1041}, 128, 932, 932},
    {"korean.lng", {1042}, 129, 949, 949},
    {"Simplified_Chinese.lng", {1028, 2052, 3076, 4100, 5124}, 134, 936, 936},
    {"italian.lng", {1040}, 255, 1252, CP_ACP},
    {"czech.lng", {1029}, 238, 1250, 1250},
    {"spanish.lng", {1034, 2058, 3082, 4106, 5130, 6154, 7178, 8202, 9226, 10250, 11274, 12298, 13322, 14346, 15370,
                     16394, 17418, 18442, 19466, 20490},
     255, 1252, CP_ACP},
    {"german.lng", {1031, 2055, 3079, 4103, 5127}, 1, 1252, CP_ACP},
    {"russian.lng", {1049, 1087, 1092, 2073}, 204, 1251, 1251},
    {"belarussian.lng", {1059}, 204, 1251, 1251},
    {"serbian.lng", {3098}, 204, 1251, 1251},
    {"bulgarian.lng", {1026}, 204, 1251, 1251},
};

// The keys the setup program asks for.
const char* const kKeysRead[] = {
    "langver",      "langcode",       "langcharset", "progname",        "progdescr0",      "prelicence",
    "licencetext",  "postlicence",    "installoptions", "sylvfolder",   "pathdemand",      "badfolder",
    "desktopshortcut", "runafterinstall", "cancel",   "next",            "soundquest",      "olderfilever",
    "filesinstall", "uninstall",      "installdone",
};

// SYLV_SOURCE_DIR must come without a drive letter, because "Z:" is put before it.
std::string ShippedPath(const std::string& name) {
  std::string path = std::string("Z:") + SYLV_SOURCE_DIR + "/payload/lang/" + name;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Binary mode keeps CR, LF and 0x1A as they stand in the file, which the line-break checks depend
// on. A file that cannot be opened gives an empty string, so callers must test for that.
std::string ReadBytes(const std::string& name) {
  std::ifstream in(ShippedPath(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the first CR or LF outside a CR LF pair stands, or npos.
size_t StrayLineBreak(const std::string& bytes) {
  // Both halves of a pair are tested, so each kind of lone byte is found: "a\nb" gives 1, and so
  // does "a\r\r\nb", whose first CR is followed by another CR. A CR as the last byte or an LF as
  // the first has no partner and counts as stray.
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return i;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return i;
  }
  return std::string::npos;
}

// The marks of UTF-8 and of UTF-16 in both byte orders; rfind with position 0 looks at the start
// of the text only.
bool HasByteOrderMark(const std::string& b) {
  return b.rfind("\xEF\xBB\xBF", 0) == 0 || b.rfind("\xFF\xFE", 0) == 0 || b.rfind("\xFE\xFF", 0) == 0;
}

// With no output buffer the call only counts the characters, and MB_ERR_INVALID_CHARS makes it
// return 0 at a byte sequence the code page lacks. Empty input is accepted beforehand, because the
// call also returns 0 for a length of zero.
bool ValidInCodePage(const std::string& bytes, UINT codePage) {
  return bytes.empty() || win::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                                   static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// The first value line and the whole block of `key`, read as the setup program reads them.
struct Entry {
  bool readable = false;
  std::string first, block, rest;
};

// Reads the entry in two passes, the whole block first and then the part after its first line.
// `readable` is the result of the first pass.
Entry Lookup(const std::string& file, const std::string& key) {
  Entry entry;
  lang::ModuleFile module;
  entry.readable = lang::FindFirstLine(module, testing_support::Wide(ShippedPath(file)), key, entry.first) &&
                   lang::ReadBlockRest(module, entry.first, false, entry.block);
  // The first pass has already read through the block, so the key is looked up again before the
  // second reading.
  lang::FindFirstLine(module, testing_support::Wide(ShippedPath(file)), key, entry.first);
  lang::ReadBlockRest(module, entry.first, true, entry.rest);
  return entry;
}

TEST(ShippedModules, AreTextsInTheirCodePage) {
  for (const ShippedModule& m : kModules) {
    std::string bytes = ReadBytes(m.file);
    // An assertion, since a missing file reads as empty and would pass every check below.
    ASSERT_FALSE(bytes.empty()) << m.file << " is missing or empty";
    EXPECT_FALSE(HasByteOrderMark(bytes)) << m.file;
    size_t stray = StrayLineBreak(bytes);
    EXPECT_EQ(stray, std::string::npos) << m.file << ": a CR or LF outside CR LF at byte " << stray;
    // The row's own code page is used, not `decodedWith`, whose CP_ACP would make the result
    // depend on the machine's system code page.
    EXPECT_TRUE(ValidInCodePage(bytes, m.codePage)) << m.file << " has bytes invalid in code page " << m.codePage;
  }
}

TEST(ShippedModules, HoldEveryKeyTheSetupReads) {
  for (const ShippedModule& m : kModules) {
    for (const char* key : kKeysRead) {
      Entry entry = Lookup(m.file, key);
      ASSERT_TRUE(entry.readable) << m.file;
      // A first line of blanks fails as well, because EndsBlock takes bytes up to 0x20 for the end
      // of a block.
      EXPECT_FALSE(lang::EndsBlock(entry.first)) << m.file << ": [" << key << "] is missing or empty";
    }
    // [PreLicence] needs a second line: the first is the preparation text, the next the licence's
    // title, which is read by skipping the first.
    EXPECT_FALSE(Lookup(m.file, "prelicence").rest.empty()) << m.file << ": [PreLicence] lacks its title line";
  }
}

TEST(ShippedModules, DeclareTheirCodesCharacterSetAndVersion) {
  for (const ShippedModule& m : kModules) {
    // A list with a line that does not convert comes back as nullopt, which equals no row, so it
    // fails here too.
    EXPECT_EQ(lang::ParseCodeList(Lookup(m.file, "langcode").block), m.codes) << m.file;
    EXPECT_EQ(text::ParseInteger(Lookup(m.file, "langcharset").first), m.charSet) << m.file;
    std::optional<int32_t> version = text::ParseInteger(Lookup(m.file, "langver").first);
    ASSERT_TRUE(version.has_value()) << m.file;
    // These two are the modules the loader falls back on, so they must have the newest version,
    // while the others may be as old as 2702.
    if (m.file == "english.lng" || m.file == "russian.lng") {
      EXPECT_EQ(*version, 2871) << m.file;
    }
    EXPECT_GE(*version, 2702) << m.file;
    EXPECT_LE(*version, 2871) << m.file;
  }
}

TEST(ShippedModules, AreShownInTheCodePageOfTheirCharacterSet) {
  for (const ShippedModule& m : kModules) EXPECT_EQ(text::CodePageOfCharSet(m.charSet), m.decodedWith) << m.file;
  // One sample for each code page that a character set in the table names: 1251, 932, 949, 936 and
  // 1250. Modules that give CP_ACP are left out, as their decoding would vary with the system.
  const std::pair<const char*, const wchar_t*> kCancel[] = {
      {"russian.lng", L"Отмена"}, {"japanese.lng", L"キャンセル"}, {"korean.lng", L"취소"},
      {"Simplified_Chinese.lng", L"取消"}, {"czech.lng", L"Storno"},
  };
  for (auto [file, wide] : kCancel) {
    int charSet = text::ParseInteger(Lookup(file, "langcharset").first).value_or(-1);
    EXPECT_EQ(text::WideFromCodePage(Lookup(file, "cancel").first, text::CodePageOfCharSet(charSet)), wide) << file;
  }
}

// --- The code table ------------------------------------------------------------------------------

struct LocaleLine {
  std::string name, language;
  int lcid = 0;
  std::string abbreviation;
};

// Splits "name LCID ABC" at its last two blanks; false when the shape is wrong.
bool ParseLocaleLine(const std::string& line, LocaleLine& out) {
  // The line is cut from its end because names contain blanks. In "English (United States) 1033
  // ENU" the last blank is at 28 and the one before at 23, so the number is the 4 characters from
  // 24. When the result is false, `out` may be partly filled.
  size_t last = line.rfind(' ');
  if (last == std::string::npos || last == 0) return false;
  size_t middle = line.rfind(' ', last - 1);
  if (middle == std::string::npos || middle == 0) return false;
  out.name = line.substr(0, middle);
  out.abbreviation = line.substr(last + 1);
  std::string number = line.substr(middle + 1, last - middle - 1);
  std::optional<int32_t> lcid = text::ParseInteger(number);
  // Digits only: forms such as "$419", which a module's code list may use, are refused in this
  // table.
  if (!lcid || number.find_first_not_of("0123456789") != std::string::npos) return false;
  out.lcid = *lcid;
  // The name without its region, in lower case, is the sort key: "English (United States)" gives
  // "english". A name without " (" is taken whole.
  out.language = text::AsciiLower(out.name.substr(0, out.name.find(" (")));
  bool letters = out.abbreviation.size() == 3 &&
                 std::all_of(out.abbreviation.begin(), out.abbreviation.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  // A blank at the end of the name means that two blanks stood before the number.
  return letters && !out.name.empty() && out.name.back() != ' ';
}

std::vector<std::string> SplitCrLf(const std::string& bytes) { return lang::SplitBlock(bytes); }

TEST(CodeTable, IsAsciiWithCrLfAndNoFinalLineEnd) {
  std::string bytes = ReadBytes("codes.lng");
  ASSERT_FALSE(bytes.empty()) << "codes.lng is missing or empty";
  // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass the
  // comparison.
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_EQ(StrayLineBreak(bytes), std::string::npos);
  // A final CR LF would add an empty line to the split and upset the line count expected below.
  EXPECT_NE(bytes.back(), '\n');
}

TEST(CodeTable, ListsTheLocalesInOrder) {
  std::vector<std::string> lines = SplitCrLf(ReadBytes("codes.lng"));
  auto gap = std::find(lines.begin(), lines.end(), "");
  ASSERT_EQ(gap - lines.begin(), 153);
  std::vector<LocaleLine> locales(153);
  for (size_t i = 0; i < 153; ++i) ASSERT_TRUE(ParseLocaleLine(lines[i], locales[i])) << lines[i];
  for (size_t i = 1; i < locales.size(); ++i) {
    const LocaleLine &a = locales[i - 1], &b = locales[i];
    // Both comparisons are strict, so a repeated language and LCID pair fails as well as a wrong
    // order.
    bool ordered = a.language < b.language || (a.language == b.language && a.lcid < b.lcid);
    EXPECT_TRUE(ordered) << lines[i - 1] << " / " << lines[i];
  }
  for (const char* sample : {"English (United States) 1033 ENU", "Russian 1049 RUS", "Chinese (PRC) 2052 CHS",
                             "Serbian (Cyrillic) 3098 SRB"})
    EXPECT_NE(std::find(lines.begin(), gap, sample), gap) << sample;
}

TEST(CodeTable, ListsTheCharacterSetsAfterOneEmptyLine) {
  const std::pair<const char*, int> kSets[] = {
      {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},      {"MAC_CHARSET", 77},
      {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129},  {"JOHAB_CHARSET", 130},     {"GB2312_CHARSET", 134},
      {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},  {"TURKISH_CHARSET", 162},   {"VIETNAMESE_CHARSET", 163},
      {"HEBREW_CHARSET", 177},    {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},    {"RUSSIAN_CHARSET", 204},
      {"THAI_CHARSET", 222},      {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255},
  };
  std::vector<std::string> lines = SplitCrLf(ReadBytes("codes.lng"));
  // 153 locales, the empty line and 19 character sets make 173 lines, so the fixed indexes below
  // stay in range.
  ASSERT_EQ(lines.size(), 153u + 1 + 19);
  EXPECT_EQ(lines[153], "");
  EXPECT_EQ(lines[154], "ANSI_CHARSET\t0 ");
  // Starts at 1 because the ANSI_CHARSET line, checked above, has a blank where the others have a
  // tab and a description. For i = 1, lines[155] must begin with "DEFAULT_CHARSET", a tab, "1" and
  // a tab.
  for (size_t i = 1; i < 19; ++i) {
    const std::string& line = lines[154 + i];
    std::string prefix = std::string(kSets[i].first) + "\t" + std::to_string(kSets[i].second) + "\t";
    EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    EXPECT_GT(line.size(), prefix.size()) << line << " has no description";
    EXPECT_EQ(text::CountOf(line, '\t'), 2u) << line;
  }
}

}  // namespace
