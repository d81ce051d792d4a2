// Tests of naming the Windows edition from its version facts, as tables.
#include "platform/WindowsEdition.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using platform::VersionFacts;

// Argument order differs from field order: type and architecture come before suite and service
// pack, so that most rows can leave the last two out. The braces put them back in the order
// VersionFacts declares, and the build stays 0.
VersionFacts Nt(uint32_t major, uint32_t minor, uint8_t type, uint16_t arch, uint16_t suite = 0, std::string csd = "") {
  return {true, major, minor, 0, VER_PLATFORM_WIN32_NT, std::move(csd), suite, type, arch};
}
// The zeros at the end stand for suite, type and architecture, which mean nothing without the
// extended record. The fixed build 1381 is also used for the 3.51 row.
VersionFacts BasicNt(uint32_t major, uint32_t minor, std::string csd = "") {
  return {false, major, minor, 1381, VER_PLATFORM_WIN32_NT, std::move(csd), 0, 0, 0};
}
// Major is fixed at 4. The one 9x row with another major has to spell out its whole record.
VersionFacts Win9x(uint32_t minor, uint32_t build, std::string csd = "") {
  return {false, 4, minor, build, VER_PLATFORM_WIN32_WINDOWS, std::move(csd), 0, 0, 0};
}

// Framed by line breaks as in a real capture. FallbackFamily takes "10 " from such text: it starts
// after "ion" and one more character and stops at the first dot.
const char* const kVer10 = "\r\nMicrosoft Windows [Version 10.0.19045.3803]\r\n";

// The answers of the on-demand queries; `ver` absent means the command must not be run.
struct Answers {
  // Absent and 0 are different answers: for version 6.1 on x64 the first must give "Unknown
  // 64-bit", the second "Unknown 0x0 64-bit".
  std::optional<uint32_t> productCode = std::nullopt;
  // With the default 0 none of SM_STARTER, SM_MEDIACENTER, SM_TABLETPC and SM_SERVERR2 answers,
  // since their indexes are not 0.
  int metricOn = 0;  // the one system metric that answers non-zero
  bool hotfix = false;
  // Absent means that no REG_SZ was read. The name then ends right after "NT ", whereas an
  // unrecognised text must give "Unknown".
  std::optional<std::string> productOptions = std::nullopt;
  // An empty string differs from an absent one: it permits the run and plays a command that
  // produced nothing.
  std::optional<std::string> ver = std::nullopt;
};

// The member order is what the brace rows below rely on. The expected name also labels the row in
// failure messages.
struct Case {
  VersionFacts facts;
  Answers answers;
  std::string name;
  // Expected exactly as reported, blanks included, so " A " must come back as " A ".
  std::string servicePack = "";
};

// Runs NameWindows on one row. The lambdas hold references to the row, which is enough because the
// queries are used only during this call. Their order must match the members of EditionQueries.
platform::Identification Name(const Case& c) {
  const Answers& a = c.answers;
  // The metric query answers 1 for the chosen index and 0 for any other, so a rule that asks for
  // the wrong metric does not match its row.
  platform::EditionQueries q{[&] { return a.productCode; }, [&](int index) { return index == a.metricOn ? 1 : 0; },
                             [&] { return a.hotfix; }, [&] { return a.productOptions; },
                             [&] {
                               // ADD_FAILURE records the error and goes on, whereas FAIL returns
                               // without a value and would not compile in a lambda that returns a
                               // string.
                               if (!a.ver) ADD_FAILURE() << "ran \"ver\" for " << c.name;
                               return a.ver.value_or("");
                             }};
  return platform::NameWindows(c.facts, q);
}

// One Vista flag holds for the whole table, so versions that differ in it need separate tests:
// 10.0 stands in the table with true, 7.0 and 11.0 in the one with false. The EXPECT checks do not
// stop at a failing row, so one run reports all of them.
void ExpectNames(const std::vector<Case>& cases, bool vista) {
  for (const Case& c : cases) {
    const platform::Identification id = Name(c);
    // The name is the label here because id.name may be empty when the identification failed.
    EXPECT_TRUE(id.ok) << c.name;
    EXPECT_EQ(id.name, c.name);
    EXPECT_EQ(id.servicePack, c.servicePack) << c.name;
    EXPECT_EQ(id.vistaOrLater, vista) << c.name;
  }
}

// Unlisted codes are shown in hexadecimal, so 101 becomes 0x65. For 6.4 no family is named and the
// edition follows "Windows" directly. The 10.0.18362 row contains no "ion", so the 10 expected
// there cannot come from FallbackFamily, which would start at the fourth character.
TEST(NameWindows, VistaAndLaterTakeTheEditionFromTheProductCode) {
  // Rows without a `ver` answer also prove that the command is not run for them, because Name
  // reports a failure if it is.
  ExpectNames({
      {Nt(6, 0, 1, 0), {3}, "Microsoft Windows Vista Home Premium 32-bit"},
      {Nt(6, 0, 3, 6), {15}, "Microsoft Windows Server 2008 Enterprise for Itanium-based Systems"},
      {Nt(6, 1, 1, 0, 0, "Service Pack 1"), {1}, "Microsoft Windows 7 Ultimate 32-bit", "Service Pack 1"},
      {Nt(6, 1, 3, 9), {10}, "Microsoft Windows Server 2008 R2 Enterprise 64-bit"},
      {Nt(6, 1, 1, 9), {101}, "Microsoft Windows 7 Unknown 0x65 64-bit"},
      {Nt(6, 1, 1, 9), {0}, "Microsoft Windows 7 Unknown 0x0 64-bit"},
      {Nt(6, 1, 1, 9), {0xABCDABCD}, "Microsoft Windows 7 UNLICENSED 64-bit"},
      {Nt(6, 1, 1, 9), {std::nullopt}, "Microsoft Windows 7 Unknown 64-bit"},
      {Nt(6, 1, 1, 0), {std::nullopt}, "Microsoft Windows 7 Unknown 32-bit"},
      {Nt(6, 3, 3, 9), {8}, "Microsoft Windows Server 2012 R2 Datacenter 64-bit"},
      {Nt(6, 4, 1, 9), {48}, "Microsoft Windows Professional 64-bit"},
      // Version 6.2 is told apart by the "ver" output.
      {Nt(6, 2, 1, 9), {48, 0, false, {}, kVer10}, "Microsoft Windows 10 Professional 64-bit"},
      {Nt(6, 2, 3, 9), {7, 0, false, {}, kVer10}, "Microsoft Windows Server 10 Standard Server 64-bit"},
      {Nt(6, 2, 1, 9), {48, 0, false, {}, "\r\nMicrosoft Windows 10.0.18362\r\n"}, "Microsoft Windows 10 Professional 64-bit"},
      {Nt(6, 2, 1, 0), {4, 0, false, {}, "\r\nMicrosoft Windows [Version 6.2.9200]\r\n"}, "Microsoft Windows 8 Enterprise 32-bit"},
      {Nt(6, 2, 3, 9), {8, 0, false, {}, "Microsoft Windows [Version 6.2.9200]"}, "Microsoft Windows Server 2012 Datacenter 64-bit"},
      {Nt(6, 2, 1, 9), {48, 0, false, {}, "Microsoft Windows [Version 6.3.9600]"}, "Microsoft Windows 8.1 Professional 64-bit"},
      {Nt(6, 2, 3, 9), {7, 0, false, {}, "Microsoft Windows [Version 6.3.9600]"}, "Microsoft Windows Server 2012 R2 Standard Server 64-bit"},
      {Nt(6, 2, 1, 9), {48, 0, false, {}, "\r\nMicrosoft Windows [Version 12.0.30000]\r\n"}, "Microsoft Windows 12 Professional 64-bit"},
      {Nt(6, 2, 3, 9), {7, 0, false, {}, "Microsoft Windows [Version 12.0.1]"}, "Microsoft Windows Server 12 Standard Server 64-bit"},
      // No interpreter: an empty capture or a single line break leaves only the blank.
      {Nt(6, 2, 1, 9), {48, 0, false, {}, ""}, "Microsoft Windows  Professional 64-bit"},
      {Nt(6, 2, 3, 9), {7, 0, false, {}, "\r\n"}, "Microsoft Windows Server  Standard Server 64-bit"},
      // Reported as 10 (table 3 then applies, the extended record not being from 6.x).
      {Nt(10, 0, 1, 9), {}, "Microsoft Windows 10 Unknown Workstation"},
      {Nt(10, 0, 3, 9), {}, "Microsoft Windows Server 10 Unknown Server"},
      {Nt(10, 1, 2, 9), {}, "Microsoft Windows Unknown Domain controller"},
  }, true);
}

// Suite bits combine, and the rows fix which one wins. On 5.2, 0x0002 alone gives Enterprise and
// 0x0400 alone gives Web, but 0x0402 must give Enterprise. 0x0082 gives Datacenter although it
// contains 0x0002, and 0x4082 gives Compute Cluster although it contains both. On 5.1, 0x0040
// gives Embedded, but together with 0x0200 it gives Home.
TEST(NameWindows, OlderNtTakesTheEditionFromProductTypeAndSuite) {
  // Metrics come before suite bits: with SM_SERVERR2 on, 0x2000 must still read "R2 Standard x64".
  // On 5.2 the architecture also matters for a workstation, where 9 gives XP Professional x64 and
  // 0 gives Server 2003 Professional.
  ExpectNames({
      {Nt(4, 0, 1, 0, 0, "Service Pack 6"), {}, "Microsoft Windows NT Workstation", "Service Pack 6"},
      {Nt(4, 0, 3, 0, 0x0002), {}, "Microsoft Windows NT Server 4.0 Enterprise"},
      {Nt(4, 0, 2, 0), {}, "Microsoft Windows NT Server 4.0"},
      {Nt(5, 0, 1, 0, 0, "Service Pack 4"), {}, "Microsoft Windows 2000 Professional", "Service Pack 4"},
      {Nt(5, 0, 3, 0, 0x0082), {}, "Microsoft Windows 2000 Datacenter Server"},
      {Nt(5, 0, 3, 0, 0x0002), {}, "Microsoft Windows 2000 Advanced Server"},
      {Nt(5, 0, 2, 0), {}, "Microsoft Windows 2000 Server"},
      {Nt(5, 1, 1, 0), {}, "Microsoft Windows XP Professional"},
      {Nt(5, 1, 1, 0, 0x0200, ""), {{}, SM_STARTER}, "Microsoft Windows XP Starter"},
      {Nt(5, 1, 1, 0, 0x0200), {{}, SM_MEDIACENTER}, "Microsoft Windows XP Media Center"},
      {Nt(5, 1, 1, 0, 0x0200), {{}, SM_TABLETPC}, "Microsoft Windows XP Tablet PC"},
      {Nt(5, 1, 1, 0, 0x0240), {}, "Microsoft Windows XP Home"},
      {Nt(5, 1, 1, 0, 0x0040), {}, "Microsoft Windows XP Embedded"},
      {Nt(5, 1, 2, 0), {}, "Microsoft Windows XP Unknown Domain controller"},
      {Nt(5, 1, 0, 0), {}, "Microsoft Windows XP Unknown"},
      {Nt(5, 3, 1, 0), {}, "Microsoft Windows Unknown version Professional"},
      {Nt(5, 3, 3, 0), {}, "Microsoft Windows Unknown version Unknown Server"},
      // 5.2: XP x64 and the Server 2003 family.
      {Nt(5, 2, 1, 9, 0, "Service Pack 2"), {}, "Microsoft Windows XP Professional x64", "Service Pack 2"},
      {Nt(5, 2, 1, 0), {}, "Microsoft Windows Server 2003 Professional"},
      {Nt(5, 2, 3, 9), {}, "Microsoft Windows Server 2003 Standard x64"},
      {Nt(5, 2, 3, 9, 0x0082), {}, "Microsoft Windows Server 2003 Datacenter x64"},
      {Nt(5, 2, 3, 9, 0x0002), {}, "Microsoft Windows Server 2003 Enterprise x64"},
      {Nt(5, 2, 3, 0), {{}, SM_SERVERR2}, "Microsoft Windows Server 2003 R2 Standard"},
      {Nt(5, 2, 3, 9, 0x2000), {{}, SM_SERVERR2}, "Microsoft Windows Server 2003 R2 Standard x64"},
      {Nt(5, 2, 3, 0, 0x2000), {}, "Microsoft Windows Storage Server 2003Standard"},
      {Nt(5, 2, 3, 0, 0x2010), {}, "Microsoft Windows Server 2003 Standard"},
      {Nt(5, 2, 3, 0, 0x4082), {}, "Microsoft Windows Server 2003 Compute Cluster"},
      {Nt(5, 2, 3, 0, 0x0082), {}, "Microsoft Windows Server 2003 Datacenter"},
      {Nt(5, 2, 3, 0, 0x0402), {}, "Microsoft Windows Server 2003 Enterprise"},
      {Nt(5, 2, 3, 0, 0x0400), {}, "Microsoft Windows Server 2003 Web"},
      {Nt(5, 2, 3, 0, 0x0410), {}, "Microsoft Windows Server 2003 Standard"},
      {Nt(5, 2, 3, 6, 0x0082), {}, "Microsoft Windows Server 2003 Datacenter for Itanium-based Systems"},
      {Nt(5, 2, 2, 6, 0x0002), {}, "Microsoft Windows Server 2003 Enterprise for Itanium-based Systems"},
      {Nt(5, 2, 3, 6), {}, "Microsoft Windows Server 2003 Standard Itanium-based"},
      {Nt(5, 2, 3, 12), {}, "Microsoft Windows Server 2003 Unknown on Architecture 0xC"},
      // A major no table names: the family comes from the "ver" output.
      {Nt(7, 0, 1, 9), {{}, 0, false, {}, "Microsoft Windows [Version 7.0.100]"}, "Microsoft Windows 7 Unknown Workstation"},
      {Nt(11, 0, 3, 9), {{}, 0, false, {}, ""}, "Microsoft Windows Server  Unknown Server"},
  }, false);
}

// The match is exact: another letter case or a trailing blank keeps the text as it was, and so
// does version 5.0. The rule holds with and without the extended record.
TEST(NameWindows, Nt4ServicePack6WithTheHotfixKeyIs6a) {
  // The hotfix key is present in every row, so a row that keeps its text does so because of its
  // version or its spelling.
  ExpectNames({
      {Nt(4, 0, 1, 0, 0, "Service Pack 6"), {{}, 0, true}, "Microsoft Windows NT Workstation", "Service Pack 6a"},
      {BasicNt(4, 0, "Service Pack 6"), {{}, 0, true, "WinNT"}, "Microsoft Windows NT Workstation", "Service Pack 6a"},
      {Nt(4, 0, 1, 0, 0, "service pack 6"), {{}, 0, true}, "Microsoft Windows NT Workstation", "service pack 6"},
      {Nt(4, 0, 1, 0, 0, "Service Pack 6 "), {{}, 0, true}, "Microsoft Windows NT Workstation", "Service Pack 6 "},
      {Nt(5, 0, 1, 0, 0, "Service Pack 6"), {{}, 0, true}, "Microsoft Windows 2000 Professional", "Service Pack 6"},
  }, false);
}

// The registry type replaces product type and suite, which the basic record does not carry.
// "WINNTX" must give "Unknown", so a text that merely begins like a known one does not count.
TEST(NameWindows, WithoutTheExtendedRecordTheRegistryNamesTheEdition) {
  ExpectNames({
      {BasicNt(4, 0, "Service Pack 3"), {{}, 0, false, "WinNT"}, "Microsoft Windows NT Workstation", "Service Pack 3"},
      {BasicNt(4, 0), {{}, 0, false, "LanmanNT"}, "Microsoft Windows NT Server"},
      {BasicNt(4, 0), {{}, 0, false, "serverNT"}, "Microsoft Windows NT Advanced Server"},
      {BasicNt(3, 51), {{}, 0, false, "WINNTX"}, "Microsoft Windows NT Unknown"},
      {BasicNt(4, 0), {{}, 0, false, std::nullopt}, "Microsoft Windows NT "},
  }, false);
}

TEST(NameWindows, Windows9xFamilies) {
  ExpectNames({
      {Win9x(0, 950), {}, "Microsoft Windows 95"},
      {Win9x(3, 950), {}, "Microsoft Windows 95"},
      {Win9x(0, 0x04000457), {}, "Microsoft Windows 95 OSR 2.0"},
      {Win9x(0, 1212), {}, "Microsoft Windows 95 OSR 2.1"},
      {Win9x(0, 1213), {}, "Microsoft Windows 95 OSR 2.1"},
      {Win9x(0, 1214, " C"), {}, "Microsoft Windows 95 OSR 2.5", " C"},
      {Win9x(0, 1214, " B"), {}, "Microsoft Windows 95 OSR 2.1", " B"},
      {Win9x(0, 1100, " A"), {}, "Microsoft Windows 95 OSR 2.x", " A"},
      {Win9x(0, 950, " A"), {}, "Microsoft Windows 95 OSR 1", " A"},
      {Win9x(0, 950, " W"), {}, "Microsoft Windows 95 OSR 1", " W"},
      {Win9x(0, 1080, "C"), {}, "Microsoft Windows 95", "C"},
      {Win9x(10, 1998), {}, "Microsoft Windows 98"},
      {Win9x(10, 0x040A08AE), {}, "Microsoft Windows 98 SE"},
      {Win9x(10, 1998, " A "), {}, "Microsoft Windows 98 SE", " A "},
      {Win9x(10, 1998, " B"), {}, "Microsoft Windows 98 SE", " B"},
      {Win9x(10, 1998, " C"), {}, "Microsoft Windows 98", " C"},
      {Win9x(90, 3000), {}, "Microsoft Windows Millennium"},
      {Win9x(20, 3000), {}, "Microsoft Windows Unknown 9x"},
      {{false, 5, 0, 1, VER_PLATFORM_WIN32_WINDOWS, "", 0, 0, 0}, {}, "Microsoft Windows Unknown 9x"},
  }, false);
}

// 0 and 3 are the neighbours of the two accepted platforms, 1 for 9x and 2 for NT.
TEST(NameWindows, OtherPlatformsFail) {
  for (uint32_t platformId : {0u, 3u}) {
    // Apart from the platform these are the facts of a valid 6.1 workstation on x64 with product
    // code 48, so nothing else can cause the failure.
    Case c{{true, 6, 1, 7601, platformId, "", 0, 1, 9}, {48}, ""};
    const platform::Identification id = Name(c);
    EXPECT_FALSE(id.ok) << platformId;
    EXPECT_EQ(id.name, "");
    EXPECT_FALSE(id.vistaOrLater);
  }
}

// In "Edition X, Version 9.1" the first "ion" ends at index 6, the blank at 7 is skipped and the
// text from 8 to the dot is "X, Version 9". One blank is added in every row, so an empty family
// still yields " ", or "Server  " when it is not a workstation.
TEST(FallbackFamily, TakesTheTextAfterTheFirstIonUpToTheFirstDot) {
  struct Row { const char* ver; bool workstation; const char* family; };
  const Row rows[] = {
      {"\r\nMicrosoft Windows [Version 10.0.19045]\r\n", true, "10 "},
      {"\r\nMicrosoft Windows [Version 10.0.19045]\r\n", false, "Server 10 "},
      {"Edition X, Version 9.1", true, "X, Version 9 "},  // the first "ion" counts
      {"abcdef.g", true, "def "},                          // no "ion": from the fourth character
      {"a.b Version 7", true, " "},                        // the dot lies before the start
      {"Version 7", true, " "},                            // no dot
      {"", false, "Server  "},
  };
  for (const Row& r : rows) EXPECT_EQ(platform::FallbackFamily(r.ver, r.workstation), r.family) << r.ver;
}

// The joining blank is added to those the text already has: " A " after "SE" gives two blanks
// before the A and one after it. Tabs and line breaks count as blank too.
TEST(ComposeDescription, AppendsTheUntrimmedServicePackUnlessItIsBlank) {
  struct Row { const char* name; const char* sp; const char* description; };
  const Row rows[] = {
      {"Microsoft Windows 7 Ultimate 32-bit", "Service Pack 1", "Microsoft Windows 7 Ultimate 32-bit Service Pack 1"},
      {"Microsoft Windows 98 SE", " A ", "Microsoft Windows 98 SE  A "},
      {"Microsoft Windows 10 Professional 64-bit", "", "Microsoft Windows 10 Professional 64-bit"},
      {"Microsoft Windows XP Professional", " \t\r\n", "Microsoft Windows XP Professional"},
  };
  for (const Row& r : rows) EXPECT_EQ(platform::ComposeDescription(r.name, r.sp), r.description) << r.name;
}

}  // namespace
