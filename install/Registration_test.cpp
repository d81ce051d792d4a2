// Tests of the product's registration values.
#include "install/Registration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "context/SetupContext.h"
#include "runtime/WideText.h"
#include "tests/unit/MakerValues.h"

namespace {

// UninstallValues takes only the display name as an argument and reads the rest from the setup
// globals, so these must be set before each call.
TEST(UninstallValues, FollowTheLanguageAndLeaveOutUnsetVersions) {
  setup::ProgName = "Sylv";
  setup::InstallDir = L"C:\\Program Files\\Sylv\\";
  struct Case {
    bool russian;
    std::string version;
    // Only the version values expected for this case; they stand between the two groups that are
    // always written.
    std::vector<std::string> names;
    std::string publisher;
  };
  const std::vector<std::string> common{"InstallLocation", "InstallDate", "Publisher", "URLInfoAbout", "HelpLink",
                                        "URLUpdateInfo"};
  // The two numbers are judged separately: "2" has no second component, while "beta.8" loses its
  // major number and still keeps minor 8.
  const std::vector<Case> cases{
      {false, "2.8.7d.202", {"VersionMajor", "VersionMinor"}, testing_support::kMakerName},
      {true, "2", {"VersionMajor"}, testing_support::kMakerNameCyrillic},
      {false, "beta.8", {"VersionMinor"}, testing_support::kMakerName},
      {false, "", {}, testing_support::kMakerName},
  };
  for (const Case& c : cases) {
    setup::UseRussian = c.russian;
    setup::ProgVersion = c.version;
    // Built in the order of writing, because comparing the vectors checks the order as well as the
    // names.
    std::vector<std::string> expected{"DisplayName", "UninstallString", "QuietUninstallString", "DisplayIcon",
                                      "DisplayVersion"};
    expected.insert(expected.end(), c.names.begin(), c.names.end());
    expected.insert(expected.end(), common.begin(), common.end());
    std::vector<std::string> names;
    std::string publisher;
    std::wstring location;
    for (const install::UninstallValue& value : install::UninstallValues("Sylv")) {
      names.push_back(value.name);
      // The value holds UTF-16, so it is narrowed to code page 1251 to be compared with the
      // expected narrow text.
      if (value.name == "Publisher") publisher = text::NarrowToCodePage(value.text, 1251);
      if (value.name == "InstallLocation") location = value.text;
    }
    EXPECT_EQ(names, expected) << c.version;
    EXPECT_EQ(publisher, c.publisher);
    EXPECT_EQ(location, L"C:\\Program Files\\Sylv");
  }
  // Leaves the shared language flag off for later tests in this process, whatever the last case
  // set.
  setup::UseRussian = false;
}

TEST(LeadingVersionNumbers, TakeTheFirstTwoComponentsThatAreNumbers) {
  struct Case {
    std::string version;
    int32_t major, minor;
  };
  // A sign is no digit, so "-1" gives -1 as an unreadable component, not as a parsed number.
  // 2147483648 has ten digits and passes the length check, then exceeds the signed 32-bit range.
  const std::vector<Case> cases{
      {"2.8.7d.202", 2, 8}, {"10.0", 10, 0},       {"3", 3, -1},         {"", -1, -1},
      {"2.8a.1", 2, -1},    {".8", -1, 8},         {"2..1", 2, -1},      {"-1.8", -1, 8},
      {"2147483647.1", 2147483647, 1},             {"2147483648.1", -1, 1}, {"02.08", 2, 8},
  };
  for (const Case& c : cases) {
    const install::VersionNumbers numbers = install::LeadingVersionNumbers(c.version);
    EXPECT_EQ(numbers.major, c.major) << c.version;
    EXPECT_EQ(numbers.minor, c.minor) << c.version;
  }
}

TEST(EstimatedSizeValue, KeepsTheDwordBitsAndClampsBeyondThem) {
  // 0x80000000 comes back as a negative int32_t with the same bits, hence the cast before
  // comparing. 0x100000005 would become 5 if merely cut to 32 bits; clamping gives 0xFFFFFFFF.
  const std::vector<std::pair<int64_t, uint32_t>> cases{
      {0, 0}, {123456, 123456}, {0x80000000LL, 0x80000000u}, {0xFFFFFFFFLL, 0xFFFFFFFFu}, {0x100000005LL, 0xFFFFFFFFu}};
  for (const auto& [size, expected] : cases)
    EXPECT_EQ(static_cast<uint32_t>(install::EstimatedSizeValue(size)), expected) << size;
}

}  // namespace
