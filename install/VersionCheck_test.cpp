// Tests of the version readers and the comparison of a packaged copy with an installed file.
#include "install/VersionCheck.h"

#include <gtest/gtest.h>

#include <vector>

#include "context/SetupContext.h"
#include "install/Payload.h"
#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/ScratchFolder.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::Wide;

// Where the scratch folders of these tests go under %TEMP%.
const char* const kScratchPrefix = "sylv_version_";

// Extracts a payload resource into the folder's file `name` and gives its path.
std::string Extract(const ScratchFolder& folder, const std::string& resource, const std::string& kind,
                    const std::string& name) {
  install::PayloadView view;
  // The checks here are EXPECT, so after a failure the helper still releases the view and returns
  // the path; the calling test then goes on with a file that may be missing.
  EXPECT_TRUE(install::LoadPayload(resource, kind, view)) << resource;
  EXPECT_EQ(install::WritePayloadFile(view, Wide(folder / name)), install::WriteResult::Written);
  install::ReleasePayload(view);
  return folder / name;
}

// GoogleTest builds a new fixture object for every test, so each one starts with a folder and a
// recorder of its own, and a box recorded in one test cannot be counted in another.
class WithBoxes : public ::testing::Test {
 protected:
  ScratchFolder folder_{kScratchPrefix};
  testing_support::BoxRecorder boxes_;
};
// The empty classes only give the tests suite names of their own; folder and recorder come from
// the shared base.
class ReadLangVerFile : public WithBoxes {};
class PackagedOlder : public WithBoxes {};

TEST(IsOlderVersionText, ComparesComponentsAsNumbers) {
  struct Case {
    const char* packaged;
    const char* installed;
    bool older;
  } cases[] = {
      {"2.8.7.4", "2.8.10.0", true},
      {"2.9.0.0", "2.8.99.99", false},
      {"2.8.7.4", "2.8.7.4", false},
      {"2.8.7.4", "2.8.7.5", true},
      {"2.8.7.5", "2.8.7.4", false},
      {"10.0.0.0", "9.9.9.9", false},
      // Unparsable packaged component: older; unparsable installed component: not older.
      {"2.8.x.4", "2.8.7.4", true},
      {"2.8.7.4", "2.8.x.4", false},
      {"2.8.7.4b", "2.8.7.4", true},
      {"2.8.7.4", "2.8.7.4b", false},
      // More than four components: the rest after the third "." is no integer.
      {"2.8.7.4.1", "2.8.7.4", true},
      {"2.8.7.4", "2.8.7.4.1", false},
      // Fewer components: a text without a further "." is taken whole, so a missing component is
      // the empty text, which fails like any unparsable one.
      {"2.8", "2.8.1.0", true},
      {"2.8.1.0", "2.8", false},
      {"2.8", "2.9", true},
      {"3", "2.8.7.4", false},
      // Empty components (leading or doubled ".") fail to parse as well.
      {"2..7.4", "2.8.7.4", true},
      {"2.8.7.4", "2..7.4", false},
      {"2.8..4", "2.8.7.4", true},
      {".8.7.4", "2.8.7.4", true},
      {"", "2.8.7.4", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(install::IsOlderVersionText(c.packaged, c.installed), c.older) << c.packaged << " vs " << c.installed;
}

// Fixes which line is taken, not whether it is a number. A blank line at the end counts as the
// last line, so a module without the key that ends in two line breaks yields the empty text, while
// one line break after "2871" still yields "2871".
TEST(LangVerLine, TakesTheLineAfterTheKeyElseTheLastLine) {
  struct Case {
    std::string content;
    std::string line;
  } cases[] = {
      {"English module\r\n[LangVer]\r\n2871\r\n\r\n[LangName]\r\nEnglish", "2871"},
      {"[LANGVER]  \r\n2880\r\n", "2880"},
      {"\t[langver]\r\n1\r\n2", "2"},  // a line starting with a blank is no key line
      {"[LangVerX]\r\n5\r\n[LangVer]\r\n7\r\n", "7"},
      {"[LangVer] comment\r\n9", "9"},
      {"[LangVer]\n28\r71\n", "2871"},  // a lone CR is dropped
      {"[LangName]\r\nEnglish\r\n2871\r\n", "2871"},
      {"[LangName]\r\nEnglish\r\n2871\r\n\r\n", ""},
      {"2871\x1A\r\n[LangVer]\r\n1", "2871"},  // 0x1A ends the file
      {"x\r\n[LangVer]", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(install::LangVerLine(c.content), c.line) << c.content;
}

TEST_F(ReadLangVerFile, ReadsTheNumber) {
  EXPECT_EQ(install::ReadLangVer(Wide(folder_.Write("english.lng", "English\r\n[LangVer]\r\n2871\r\n\r\n[LangName]\r\n"))), 2871);
  // Without a key line the last line is read, and the blank before its number does not keep it
  // from parsing.
  EXPECT_EQ(install::ReadLangVer(Wide(folder_.Write("plain.lng", "no key\r\n 42"))), 42);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The result 0 alone would not tell a missing file from a faulty one; the empty list of boxes
// does.
TEST_F(ReadLangVerFile, MissingFileIsZeroWithoutMessage) {
  EXPECT_EQ(install::ReadLangVer(Wide(folder_ / "missing.lng")), 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ReadLangVerFile, NonIntegerIsZeroAfterAMessage) {
  std::string path = folder_.Write("bad.lng", "[LangVer]\r\nv2871\r\n");
  EXPECT_EQ(install::ReadLangVer(Wide(path)), 0);
  // Comparing the whole list checks both the wording with the full path and that exactly one box
  // appeared.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Can't handle the language support file " + path});
}

// The contents are built with explicit lengths because they hold zero bytes, at which a plain
// literal would be cut off. The lengths set the edge cases: "SY3BS\0" ends right where the field
// at offset 6 begins, and "SYCOK\xFF" holds one byte of a two-byte field, which must give 0 and
// not 0xFF.
TEST(ReadHeaderVersion, ReadsLittleEndianFieldsAndZeroWhenShort) {
  ScratchFolder folder{kScratchPrefix};
  struct Case {
    std::string content;
    long offset;
    int width;
    uint32_t value;
  } cases[] = {
      {std::string("SY3BS\0\x10", 7), 6, 1, 16},
      {std::string("SY3BS\0", 6), 6, 1, 0},
      {std::string("SYCOK\x34\x12\0", 8), 5, 2, 0x1234},
      {std::string("SYCOK\xFF", 6), 5, 2, 0},
      {std::string("PAK\0\0\0\xFF\xFF", 8), 6, 2, 0xFFFF},
      {"", 0, 1, 0},
  };
  char name[] = "h0.bin";
  for (const Case& c : cases) {
    std::string path = folder.Write(name, c.content);
    // Raises the digit, so every case gets a file of its own: h0.bin, h1.bin and so on. One digit
    // is enough for ten cases.
    ++name[1];
    EXPECT_EQ(install::ReadHeaderVersion(Wide(path), c.offset, c.width), c.value) << path;
  }
  EXPECT_EQ(install::ReadHeaderVersion(Wide(folder / "missing.3bs"), 6, 1), 0u);
}

// A program without a version resource: this test program.
std::string UnversionedProgram() {
  char path[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

TEST(ReadFileVersionText, ReadsThePlayersVersionAndNothingFromOthers) {
  ScratchFolder folder{kScratchPrefix};
  EXPECT_EQ(install::ReadFileVersionText(Wide(Extract(folder, "Sylv", "exe", "Sylv.exe"))), "2.8.7.4");
  EXPECT_EQ(install::ReadFileVersionText(Wide(UnversionedProgram())), "");
  EXPECT_EQ(install::ReadFileVersionText(Wide(Extract(folder, "bass", "dll", "bass.dll"))), "");
  EXPECT_EQ(install::ReadFileVersionText(Wide(folder / "missing.exe")), "");
}

// Runs pairs of files through the dispatch by kind and checks the texts as well as the verdict.
// The two "cok" files hold the same bytes in opposite order, so they read as 1 and 256 only if the
// low byte comes first. The same "3bs" pair is passed again under other kinds: as "pak" the 7-byte
// files are too short and give "0", while "dll" and "3BS" have no reader and leave both texts
// empty.
TEST_F(PackagedOlder, ReadsEachKindsField) {
  std::string old3bs = folder_.Write("~syac.3bs", std::string("SY3BS\0\x02", 7));
  std::string new3bs = folder_.Write("syac.3bs", std::string("SY3BS\0\x10", 7));
  std::string shortFile = folder_.Write("short.3bs", std::string("SY3BS\0", 6));
  std::string oldCok = folder_.Write("~sybf.cok", std::string("SYCOK\x01\x00", 7));
  std::string newCok = folder_.Write("sybf.cok", std::string("SYCOK\x00\x01", 7));
  std::string oldLng = folder_.Write("~english.lng", "[LangVer]\r\n2870\r\n");
  std::string newLng = folder_.Write("english.lng", "[LangVer]\r\n2871\r\n");
  struct Case {
    const char* kind;
    std::string temp, target;
    bool older;
    const char* packaged;
    const char* installed;
  } cases[] = {
      {"3bs", old3bs, new3bs, true, "2", "16"},
      {"3bs", new3bs, old3bs, false, "16", "2"},
      {"3bs", new3bs, new3bs, false, "16", "16"},
      {"3bs", old3bs, shortFile, false, "2", "0"},
      {"cok", oldCok, newCok, true, "1", "256"},
      {"lng", oldLng, newLng, true, "2870", "2871"},
      {"pak", old3bs, new3bs, false, "0", "0"},  // 16-bit value at offset 6 needs 8 bytes
      {"dll", old3bs, new3bs, false, "", ""},
      {"3BS", old3bs, new3bs, false, "", ""},
  };
  for (const Case& c : cases) {
    install::VersionVerdict verdict = install::IsPackagedOlder(c.kind, Wide(c.temp), Wide(c.target));
    EXPECT_EQ(verdict.older, c.older) << c.kind << " " << c.temp;
    EXPECT_EQ(verdict.packaged, c.packaged) << c.kind << " " << c.temp;
    EXPECT_EQ(verdict.installed, c.installed) << c.kind << " " << c.temp;
  }
  // The modules in the table all have a readable number, so no box may have appeared.
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The empty version texts matter here: had the files been read, both would be "0" and two boxes
// would have been recorded.
TEST_F(PackagedOlder, CodeTableIsNeverCompared) {
  // Neither copy has a readable [LangVer]: reading either would show a message.
  std::string temp = folder_.Write("~!codes.lng", "codes\r\nno version\r\n");
  std::string target = folder_.Write("!codes.lng", "codes\r\nno version\r\n");
  install::VersionVerdict verdict = install::IsPackagedOlder("lng", Wide(temp), Wide(target));
  EXPECT_FALSE(verdict.older);
  EXPECT_EQ(verdict.packaged, "");
  EXPECT_EQ(verdict.installed, "");
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// The packaged module reads as 2871 and the installed one as 0 after its message. Since 0 is not
// greater than 2871, the packaged copy is not older, and the unreadable installed file does not
// hold up its replacement.
TEST_F(PackagedOlder, UnreadableModulesShowOneMessageEachAndCountAsZero) {
  std::string temp = folder_.Write("~german.lng", "[LangVer]\r\n2871\r\n");
  std::string target = folder_.Write("german.lng", "[LangVer]\r\nnew\r\n");
  install::VersionVerdict verdict = install::IsPackagedOlder("lng", Wide(temp), Wide(target));
  EXPECT_FALSE(verdict.older);
  EXPECT_EQ(verdict.installed, "0");
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Can't handle the language support file " + target});
}

// The same payload is extracted under two names, so both versions are equal and the copy must not
// count as older.
TEST(PackagedOlderExe, ComparesFileVersions) {
  ScratchFolder folder{kScratchPrefix};
  std::string player = Extract(folder, "Sylv", "exe", "~Sylv.exe");
  std::string installedPlayer = Extract(folder, "Sylv", "exe", "Sylv.exe");
  // Serves as an installed program without a version: its empty text ends the comparison before
  // any component is parsed.
  std::string helper = UnversionedProgram();
  install::VersionVerdict same = install::IsPackagedOlder("exe", Wide(player), Wide(installedPlayer));
  EXPECT_FALSE(same.older);
  EXPECT_EQ(same.packaged, "2.8.7.4");
  EXPECT_EQ(same.installed, "2.8.7.4");
  // An installed program without a version is replaced without a question.
  install::VersionVerdict unversioned = install::IsPackagedOlder("exe", Wide(player), Wide(helper));
  EXPECT_FALSE(unversioned.older);
  EXPECT_EQ(unversioned.installed, "");
}

}  // namespace
