// Names a Windows edition from its version facts by the family and edition tables.
#include "platform/WindowsEdition.h"

#include <windows.h>

#include <initializer_list>

#include "runtime/Text.h"

namespace platform {
namespace {

// Builds a display name such as "Microsoft Windows 7 Ultimate 64-bit" from the version numbers,
// product type, suite mask and architecture it is given. NameWindows splits by platform. The NT
// path appends a family text and then an edition text to a fixed prefix, while the 9x path needs
// only the build number and the CSD letter. Facts that the record lacks, such as the "ver" output
// or the product code, come through the EditionQueries callbacks. The code keeps no state of its
// own, and ComposeDescription joins name and service pack afterwards.
constexpr uint32_t kPlatform9x = VER_PLATFORM_WIN32_WINDOWS;
constexpr uint32_t kPlatformNt = VER_PLATFORM_WIN32_NT;
constexpr int kAnyMinor = -1;
constexpr uint16_t kArchX86 = 0, kArchItanium = 6, kArchX64 = 9;

std::string HexUpper(uint32_t value) { return text::Digits(value, 16); }

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A rule list: the first entry whose condition holds gives the text.
struct Choice {
  // Computed before the list is searched, so queries in later entries run even when an earlier
  // entry wins; order decides only the text.
  bool holds;
  const char* text;
};
std::string FirstChoice(std::initializer_list<Choice> choices, const char* otherwise) {
  for (const Choice& c : choices)
    if (c.holds) return c.text;
  return otherwise;
}

// ---- Family text of the NT versions -------------------------------------------------------

enum class FamilyRule { Fixed, Version52, FromVer };

// The texts end in a blank because the edition is appended directly after them. Where the rule is
// not Fixed, both texts stay empty and are not read.
struct FamilyRow {
  uint32_t major;
  int minor;
  FamilyRule rule;
  const char* workstation;
  const char* other;
};

// Searched from the top, so a kAnyMinor row must stand below the exact rows of its major. Version
// 5.1 stops at "XP ", while 5.3 falls through to "Unknown version ". An empty Fixed text, as for
// 6.4, leaves the family out of the name.
constexpr FamilyRow kFamilies[] = {
    {3, kAnyMinor, FamilyRule::Fixed, "NT ", "NT "},
    {4, kAnyMinor, FamilyRule::Fixed, "NT ", "NT "},
    {5, 0, FamilyRule::Fixed, "2000 ", "2000 "},
    {5, 1, FamilyRule::Fixed, "XP ", "XP "},
    {5, 2, FamilyRule::Version52, "", ""},
    {5, kAnyMinor, FamilyRule::Fixed, "Unknown version ", "Unknown version "},
    {6, 0, FamilyRule::Fixed, "Vista ", "Server 2008 "},
    {6, 1, FamilyRule::Fixed, "7 ", "Server 2008 R2 "},
    {6, 2, FamilyRule::FromVer, "", ""},
    {6, 3, FamilyRule::Fixed, "8.1 ", "Server 2012 R2 "},
    {6, kAnyMinor, FamilyRule::Fixed, "", ""},
    {10, 0, FamilyRule::Fixed, "10 ", "Server 10 "},
    {10, kAnyMinor, FamilyRule::Fixed, "", ""},
};

// Returns a pointer into the constant table, or null for a major that has no row, such as 7;
// NtFamily then reads the number from the "ver" output.
const FamilyRow* FindFamily(uint32_t major, uint32_t minor) {
  for (const FamilyRow& row : kFamilies)
    if (row.major == major && (row.minor == kAnyMinor || static_cast<uint32_t>(row.minor) == minor)) return &row;
  return nullptr;
}

bool IsWorkstation(const VersionFacts& f) { return f.productType == VER_NT_WORKSTATION; }

// Version 5.2 covers both servers and the x64 workstation, which gets "XP " here and "Professional
// x64" from Workstation5. The storage test compares the whole mask, so a further suite bit makes
// it fail.
std::string Family52(const VersionFacts& f, const EditionQueries& q) {
  return FirstChoice({{q.systemMetric(SM_SERVERR2) != 0, "Server 2003 R2 "},
                      {f.suiteMask == VER_SUITE_STORAGE_SERVER, "Storage Server 2003"},
                      {IsWorkstation(f) && f.architecture == kArchX64, "XP "}},
                     "Server 2003 ");
}

// Version 6.2 is what every later Windows reports to this program; the "ver" output tells them apart.
struct VerRow {
  // The leading blank ties the marker to the start of the version number: "[Version 6.3.9600]"
  // contains " 6.3", but a ".6.3" further along the number does not match.
  const char* marker;
  const char* workstation;
  const char* other;
};
constexpr VerRow kVerFamilies[] = {
    {" 6.2", "8 ", "Server 2012 "},
    {" 6.3", "8.1 ", "Server 2012 R2 "},
    {" 10", "10 ", "Server 10 "},
};

std::string FamilyFromVer(std::string_view ver, bool workstation) {
  for (const VerRow& row : kVerFamilies)
    if (Contains(ver, row.marker)) return workstation ? row.workstation : row.other;
  return FallbackFamily(ver, workstation);
}

// The "ver" text is asked for only when the table has no row or the row says FromVer; the other
// versions are settled by the numbers alone.
std::string NtFamily(const VersionFacts& f, const EditionQueries& q) {
  const FamilyRow* row = FindFamily(f.major, f.minor);
  if (!row) return FallbackFamily(q.verText(), IsWorkstation(f));
  if (row->rule == FamilyRule::Version52) return Family52(f, q);
  if (row->rule == FamilyRule::FromVer) return FamilyFromVer(q.verText(), IsWorkstation(f));
  return IsWorkstation(f) ? row->workstation : row->other;
}

// ---- Edition text from the product code (Vista and later) ----------------------------------

struct ProductRow {
  uint32_t code;
  const char* text;
};
constexpr ProductRow kProducts[] = {
    {1, "Ultimate"},
    {2, "Home Basic"},
    {3, "Home Premium"},
    {4, "Enterprise"},
    {5, "Home Basic N"},
    {6, "Business"},
    {7, "Standard Server"},
    {8, "Datacenter"},
    {9, "Small Business Server"},
    {10, "Enterprise"},
    {11, "Starter"},
    {12, "Datacenter (core installation)"},
    {13, "Standard Server (core installation)"},
    {14, "Enterprise (core installation)"},
    {15, "Enterprise for Itanium-based Systems"},
    {16, "Business N"},
    {17, "Web"},
    {18, "Cluster"},
    {19, "Home"},
    {20, "Storage Server Express"},
    {21, "Storage Server Standard"},
    {22, "Storage Server Workgroup"},
    {23, "Storage Server Enterprise"},
    {24, "for Small Business"},
    {25, "Small Business Server Premium"},
    {26, "Home Premium N"},
    {27, "Enterprise N"},
    {28, "Ultimate N"},
    {29, "Web (core installation)"},
    {30, "Essential Business Server Management Server"},
    {31, "Essential Business Server Security Server"},
    {32, "Essential Business Server Messaging Server"},
    {47, "Starter N"},
    {48, "Professional"},
    {49, "Professional N"},
    {66, "Starter E"},
    {67, "Home Basic E"},
    {68, "Home Premium E"},
    {69, "Professional E"},
    {70, "Enterprise E"},
    {71, "Ultimate E"},
    {0xABCDABCD, "UNLICENSED"},
};

// A code without a row stays visible in the name: 33 gives "Unknown 0x21".
std::string ProductName(uint32_t code) {
  for (const ProductRow& row : kProducts)
    if (row.code == code) return row.text;
  return "Unknown 0x" + HexUpper(code);
}

// Starts with a blank so that it can be appended as it is; an architecture other than x64 and x86
// adds nothing.
const char* BitnessSuffix(uint16_t architecture) {
  if (architecture == kArchX64) return " 64-bit";
  if (architecture == kArchX86) return " 32-bit";
  return "";
}

// ---- Edition text from product type and suite (before Vista) --------------------------------

bool Has(uint16_t mask, uint16_t bit) { return (mask & bit) != 0; }

// The system metrics come before the suite bits, so a machine that reports both a tablet and the
// personal suite is named "Tablet PC", not "Home".
std::string Workstation5(const VersionFacts& f, const EditionQueries& q) {
  return FirstChoice({{f.minor == 2 && f.architecture == kArchX64, "Professional x64"},
                      {q.systemMetric(SM_STARTER) != 0, "Starter"},
                      {q.systemMetric(SM_MEDIACENTER) != 0, "Media Center"},
                      {q.systemMetric(SM_TABLETPC) != 0, "Tablet PC"},
                      {Has(f.suiteMask, VER_SUITE_PERSONAL), "Home"},
                      {Has(f.suiteMask, VER_SUITE_EMBEDDEDNT), "Embedded"}},
                     "Professional");
}

std::string WorkstationEdition(const VersionFacts& f, const EditionQueries& q) {
  if (f.major == 4) return "Workstation";
  if (f.major == 5) return Workstation5(f, q);
  return "Unknown Workstation";
}

// Datacenter is tested before Enterprise, so a mask with both bits gives the Datacenter text. The
// Web entry compares the whole mask and matches only when no other suite bit is set.
std::string Server52(const VersionFacts& f) {
  const uint16_t m = f.suiteMask;
  if (f.architecture == kArchX86)
    return FirstChoice({{Has(m, VER_SUITE_COMPUTE_SERVER), "Compute Cluster"},
                        {Has(m, VER_SUITE_DATACENTER), "Datacenter"},
                        {Has(m, VER_SUITE_ENTERPRISE), "Enterprise"},
                        {m == VER_SUITE_BLADE, "Web"}},
                       "Standard");
  if (f.architecture == kArchItanium)
    return FirstChoice({{Has(m, VER_SUITE_DATACENTER), "Datacenter for Itanium-based Systems"},
                        {Has(m, VER_SUITE_ENTERPRISE), "Enterprise for Itanium-based Systems"}},
                       "Standard Itanium-based");
  if (f.architecture == kArchX64)
    return FirstChoice({{Has(m, VER_SUITE_DATACENTER), "Datacenter x64"}, {Has(m, VER_SUITE_ENTERPRISE), "Enterprise x64"}},
                       "Standard x64");
  return "Unknown on Architecture 0x" + HexUpper(f.architecture);
}

// SuiteEdition passes in only servers and domain controllers, which is why the last line can take
// whatever is not VER_NT_SERVER for a domain controller.
std::string ServerEdition(const VersionFacts& f) {
  const uint16_t m = f.suiteMask;
  if (f.major == 4) return Has(m, VER_SUITE_ENTERPRISE) ? "Server 4.0 Enterprise" : "Server 4.0";
  if (f.major == 5 && f.minor == 0)
    return FirstChoice({{Has(m, VER_SUITE_DATACENTER), "Datacenter Server"}, {Has(m, VER_SUITE_ENTERPRISE), "Advanced Server"}},
                       "Server");
  if (f.major == 5 && f.minor == 2) return Server52(f);
  return f.productType == VER_NT_SERVER ? "Unknown Server" : "Unknown Domain controller";
}

std::string SuiteEdition(const VersionFacts& f, const EditionQueries& q) {
  if (f.productType == VER_NT_WORKSTATION) return WorkstationEdition(f, q);
  if (f.productType == VER_NT_DOMAIN_CONTROLLER || f.productType == VER_NT_SERVER) return ServerEdition(f);
  return "Unknown";
}

// ---- Edition text from the registry (no extended record) ------------------------------------

std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A missing value adds no edition at all, while a value that is present but not recognised is
// reported as "Unknown".
std::string RegistryEdition(const EditionQueries& q) {
  const std::optional<std::string> type = q.productOptionsType();
  if (!type) return "";
  const std::string upper = AsciiUpper(*type);
  if (upper == "WINNT") return "Workstation";
  if (upper == "LANMANNT") return "Server";
  if (upper == "SERVERNT") return "Advanced Server";
  return "Unknown";
}

// The extended flag is tested first because the product type and suite mask that SuiteEdition
// reads belong to the extended record. The product code is queried for major 6 only.
std::string NtEdition(const VersionFacts& f, const EditionQueries& q) {
  if (!f.extended) return RegistryEdition(q);
  if (f.major == 6) return ProductText(q.productCode(), f.architecture);
  return SuiteEdition(f, q);
}

// NT 4.0 SP6 was re-released as 6a without changing the CSD text; only the hotfix key tells.
std::string NtServicePack(const VersionFacts& f, const EditionQueries& q) {
  // The hotfix query comes last, so it runs only for version 4 with exactly this CSD text.
  if (f.major == 4 && f.csd == "Service Pack 6" && q.hasQ246009Hotfix()) return "Service Pack 6a";
  return f.csd;
}

// For a 6.1 workstation with product code 1 on x64, the prefix gains "7 " and then "Ultimate
// 64-bit". The service pack stays in its own field and is not part of the name.
Identification NameNt(const VersionFacts& f, const EditionQueries& q) {
  Identification id{true, "Microsoft Windows ", "", f.major == 6 || f.major == 10};
  id.name += NtFamily(f, q);
  id.name += NtEdition(f, q);
  id.servicePack = NtServicePack(f, q);
  return id;
}

// ---- Windows 9x -----------------------------------------------------------------------------

std::string Family95(uint32_t b, char c) {
  // The exact builds must precede the b > 1080 entry, which would otherwise take them all. Build
  // 1214 with 'C' gives "95 OSR 2.5", build 1100 gives "95 OSR 2.x", and build 950 with 'A' gives
  // "95 OSR 1".
  return FirstChoice({{b == 1111, "95 OSR 2.0"},
                      {b == 1212 || b == 1213, "95 OSR 2.1"},
                      {b == 1214, c == 'C' ? "95 OSR 2.5" : "95 OSR 2.1"},
                      {b > 1080, "95 OSR 2.x"},
                      {c == 'A' || c == 'W', "95 OSR 1"}},
                     "95");
}

std::string Family9x(const VersionFacts& f) {
  // Windows 9x keeps the major and minor version in the high word of the build number, so only the
  // low word is compared: 0x040A08AE becomes 2222, which with minor 10 is "98 SE".
  const uint32_t b = f.build & 0xFFFF;
  // The letter is read from the second character of the CSD text; a shorter text gives '\0', which
  // matches none of the letters tested.
  const char c = f.csd.size() > 1 ? f.csd[1] : '\0';
  if (f.major != 4) return "Unknown 9x";
  if (f.minor == 0 || f.minor == 3) return Family95(b, c);
  if (f.minor == 10) return (b == 2222 || c == 'A' || c == 'B') ? "98 SE" : "98";
  if (f.minor == 90) return "Millennium";
  return "Unknown 9x";
}

}  // namespace

// Without a code the text is "Unknown", still followed by the bitness, as in "Unknown 64-bit".
std::string ProductText(std::optional<uint32_t> code, uint16_t architecture) {
  return (code ? ProductName(*code) : std::string("Unknown")) + BitnessSuffix(architecture);
}

std::string FallbackFamily(std::string_view verText, bool workstation) {
  // "ion" ends "Version"; the number starts after it and its blank, and the major ends at the first dot.
  const size_t ion = verText.find("ion");
  // The offset 4 skips "ion" and the blank: "[Version 11.0.1]" yields "11 ", or "Server 11 " for a
  // server. Without "ion" the number is taken from index 3.
  const size_t start = ion == std::string_view::npos ? 3 : ion + 4;
  const size_t dot = verText.find('.');
  std::string family = workstation ? "" : "Server ";
  // A missing dot, or one at or before the start, adds no number; the check also keeps the
  // unsigned length dot - start from wrapping round.
  if (dot != std::string_view::npos && dot > start) family += verText.substr(start, dot - start);
  return family + " ";
}

// Trimming only decides whether there is a service pack to show; the text is appended untrimmed.
std::string ComposeDescription(const std::string& name, const std::string& servicePack) {
  return text::TrimControls(servicePack).empty() ? name : name + " " + servicePack;
}

// For 9x the CSD text is passed on as the service pack and no query is made. A platform that is
// neither NT nor 9x gives a default Identification.
Identification NameWindows(const VersionFacts& facts, const EditionQueries& queries) {
  if (facts.platformId == kPlatformNt) return NameNt(facts, queries);
  if (facts.platformId == kPlatform9x) return {true, "Microsoft Windows " + Family9x(facts), facts.csd, false};
  return {};
}

}  // namespace platform
