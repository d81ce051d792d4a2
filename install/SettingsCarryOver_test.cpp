// Tests of the settings carry-over from the default profile, in a registry sandbox.
#include "install/SettingsCarryOver.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "context/SetupContext.h"
#include "runtime/Win32.h"
#include "tests/unit/BoxRecorder.h"
#include "tests/unit/MakerValues.h"
#include "tests/unit/RegistrySandbox.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What Get reports of one value. The defaults describe a missing value: not found, REG_NONE, no
// bytes.
struct Value {
  bool found = false;
  DWORD type = REG_NONE;
  Bytes data;
};

// Takes one byte more than the text, because the registry's size of a REG_SZ counts the closing
// zero: "x" becomes two bytes.
Bytes TextBytes(const std::string& text) { return Bytes(text.c_str(), text.c_str() + text.size() + 1); }

// Makes the key with any missing parents, or opens the one that exists, then sets the value. It
// calls the system functions directly and not through win::, so a hook set by a test does not
// touch its preparations.
void Put(HKEY root, const std::string& path, const std::string& name, DWORD type, const Bytes& data) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  ::RegSetValueExA(key, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()));
  ::RegCloseKey(key);
}

// A missing key or value gives the default Value and not a test failure, so callers can check for
// absence through `found`.
Value Get(HKEY root, const std::string& path, const std::string& name) {
  Value value;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
  DWORD size = 0;
  // The first query passes no buffer and learns type and size; the second fills the buffer sized
  // from it. An empty binary value has size 0 and still counts as found, which the EmptyBlob row
  // needs.
  if (::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
    value.data.resize(size);
    value.found = ::RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size) ==
                  ERROR_SUCCESS;
  }
  ::RegCloseKey(key);
  return value;
}

// A text value as Windows keeps it, in UTF-16 (letters of any code page).
void PutWide(HKEY root, const std::string& path, const wchar_t* name, const std::wstring& text) {
  HKEY key = nullptr;
  ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
}

// A missing value, or one that is not REG_SZ, leaves the text empty. The path is widened byte by
// byte, which is right for ASCII key paths alone.
std::wstring GetWide(HKEY root, const std::string& path, const wchar_t* name) {
  wchar_t text[512] = L"";
  // The size offered is one character short of the array (1022 of 1024 bytes), so the last
  // character stays zero and ends the text.
  DWORD size = sizeof text - sizeof(wchar_t);
  ::RegGetValueW(root, std::wstring(path.begin(), path.end()).c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size);
  return text;
}

// Each test gets a fresh fixture. The sandbox is the first member, so it exists before the
// recorder and goes after it.
class CarryOver : public ::testing::Test {
 protected:
  // The code under test builds its paths from CompanyKey and ProgName, so this name has to yield
  // the same path as kProductKey. The language is fixed because the box texts depend on it.
  void SetUp() override {
    setup::ProgName = "Sylv";
    setup::UseRussian = false;
  }
  void PutDefault(const std::string& name, DWORD type, const Bytes& data) {
    Put(HKEY_USERS, defaultKey_, name, type, data);
  }
  void PutUser(const std::string& name, DWORD type, const Bytes& data) { Put(HKEY_CURRENT_USER, userKey_, name, type, data); }
  bool DefaultKeyExists() { return testing_support::RegistrySandbox::KeyExists(HKEY_USERS, defaultKey_); }

  testing_support::RegistrySandbox sandbox_;
  const std::string userKey_ = testing_support::kProductKey;
  const std::string defaultKey_ = std::string(".DEFAULT\\") + testing_support::kProductKey;
  testing_support::BoxRecorder boxes_;
  bool vistaOrLater_ = true;  // the Windows the carry-over is told it runs on
};

// Covers every branch of KindOfRegistryType in one pass, together with values the user already
// has.
TEST_F(CarryOver, CarriesTheFourKindsAndDropsEverythingElseWithTheDefaultKey) {
  // With false the write times are not compared. The user key is written after most of the default
  // values below, so a comparison could decide against the copy.
  vistaOrLater_ = false;
  const Bytes qword{1, 0, 0, 0, 0, 0, 0, 0};
  // The empty name is the key's unnamed default value, which is carried like any named one.
  PutDefault("", REG_SZ, TextBytes("default value"));
  PutDefault("Text", REG_SZ, TextBytes("Силв"));
  PutDefault("Path", REG_EXPAND_SZ, TextBytes("%TEMP%\\sounds"));
  PutDefault("Count", REG_DWORD, {42, 0, 0, 0});
  PutDefault("Blob", REG_BINARY, {1, 2, 3});
  PutDefault("EmptyBlob", REG_BINARY, {});
  // This type and the next two become TValueKind::Unknown. WriteValue skips that kind and returns
  // true, so they vanish without a box and without stopping the copy.
  PutDefault("Multi", REG_MULTI_SZ, {'a', 0, 'b', 0, 0});
  PutDefault("Big", REG_QWORD, qword);
  PutDefault("None", REG_NONE, {7});
  // CollectValues lists the values of one key and does not descend, so this subkey is not copied;
  // it disappears when the default key's tree is deleted.
  Put(HKEY_USERS, defaultKey_ + "\\Sub", "Inner", REG_SZ, TextBytes("x"));
  PutUser("Count", REG_DWORD, {1, 0, 0, 0});
  PutUser("Keep", REG_SZ, TextBytes("mine"));
  // Polish letters that a western code page lacks in part. They survive because text is read and
  // written through the wide functions.
  const std::wstring recordings = L"C:\\users\\\u0141ukasz\\Nagrania \u017C\u00F3\u0142wia";
  PutWide(HKEY_USERS, defaultKey_, L"Recordings", recordings);

  install::CarryOverDefaultSettings(vistaOrLater_);

  EXPECT_EQ(GetWide(HKEY_CURRENT_USER, userKey_, L"Recordings"), recordings);  // a path of any letters arrives whole
  struct Expected {
    const char* name;
    bool found;
    DWORD type;
    Bytes data;
  };
  const std::vector<Expected> expected{
      {"", true, REG_SZ, TextBytes("default value")},
      {"Text", true, REG_SZ, TextBytes("Силв")},
      {"Path", true, REG_SZ, TextBytes("%TEMP%\\sounds")},  // arrives as a plain string, unexpanded
      {"Count", true, REG_DWORD, {42, 0, 0, 0}},            // overwrites the user's own
      {"Blob", true, REG_BINARY, {1, 2, 3}},
      {"EmptyBlob", true, REG_BINARY, {}},
      {"Keep", true, REG_SZ, TextBytes("mine")},  // values the default profile lacks stay
      {"Multi", false, REG_NONE, {}},
      {"Big", false, REG_NONE, {}},
      {"None", false, REG_NONE, {}},
  };
  for (const Expected& e : expected) {
    Value got = Get(HKEY_CURRENT_USER, userKey_, e.name);
    EXPECT_EQ(got.found, e.found) << e.name;
    // For a value that is absent, type and data have no meaning; a wrongly missing one is reported
    // once, by the check above.
    if (!e.found || !got.found) continue;
    EXPECT_EQ(got.type, e.type) << e.name;
    EXPECT_EQ(got.data, e.data) << e.name;
  }
  EXPECT_FALSE(testing_support::RegistrySandbox::KeyExists(HKEY_CURRENT_USER, userKey_ + "\\Sub"));
  EXPECT_FALSE(DefaultKeyExists());
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Both write times are 0, and 0 > 0 is false, so CopyDefaultSettings and its call of
// setup::ProductKey are not reached.
TEST_F(CarryOver, NoKeyInEitherHiveCreatesNothing) {
  install::CarryOverDefaultSettings(vistaOrLater_);
  EXPECT_FALSE(testing_support::RegistrySandbox::KeyExists(HKEY_CURRENT_USER, userKey_));
  EXPECT_FALSE(DefaultKeyExists());
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A missing user key has time 0, so a default key with a known time counts as newer.
TEST_F(CarryOver, OnVistaCopiesIntoAMissingUserKeyButNotOverALaterOne) {
  PutDefault("Volume", REG_DWORD, {5, 0, 0, 0});
  install::CarryOverDefaultSettings(vistaOrLater_);
  EXPECT_TRUE(Get(HKEY_CURRENT_USER, userKey_, "Volume").found);
  EXPECT_FALSE(DefaultKeyExists());

  // The first call deleted the default key, so this makes it anew. The pause keeps its write time
  // apart from that of the user key, written next.
  PutDefault("Later", REG_DWORD, {6, 0, 0, 0});
  ::Sleep(30);
  PutUser("Mine", REG_DWORD, {7, 0, 0, 0});  // the user key is now the newer one
  install::CarryOverDefaultSettings(vistaOrLater_);
  EXPECT_FALSE(Get(HKEY_CURRENT_USER, userKey_, "Later").found);
  EXPECT_FALSE(DefaultKeyExists());  // deleted all the same
}

// The same order of writes as in the test before, with the opposite result: without vistaOrLater
// the comparison is skipped.
TEST_F(CarryOver, OnXpCopiesEvenWhenTheDefaultKeyIsOlder) {
  vistaOrLater_ = false;
  PutDefault("Volume", REG_DWORD, {5, 0, 0, 0});
  ::Sleep(30);
  PutUser("Mine", REG_DWORD, {7, 0, 0, 0});
  install::CarryOverDefaultSettings(vistaOrLater_);
  EXPECT_TRUE(Get(HKEY_CURRENT_USER, userKey_, "Volume").found);
  EXPECT_FALSE(DefaultKeyExists());
}

// Last-write times handed out in the order the keys are asked for: the user key, then the default key.
std::deque<FILETIME> writeTimes;
// The real query runs first, so the handle and the result code are genuine; the write time alone
// is replaced.
LONG WINAPI TimedQueryInfo(HKEY key, LPSTR className, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                           LPDWORD longestSubKey, LPDWORD longestClass, LPDWORD values, LPDWORD longestName,
                           LPDWORD longestData, LPDWORD security, PFILETIME written) {
  LONG rc = win::RegQueryInfoKeyA.real(key, className, classSize, reserved, subKeys, longestSubKey, longestClass,
                                       values, longestName, longestData, security, written);
  // A caller that asks for no write time uses up no entry, and once the queue is empty the real
  // time passes through.
  if (written && !writeTimes.empty()) {
    *written = writeTimes.front();
    writeTimes.pop_front();
  }
  return rc;
}

// Fixes the comparison as strict: on a tie the user's settings win.
TEST_F(CarryOver, OnVistaCopiesOnlyWhenTheDefaultKeyIsStrictlyNewer) {
  struct Case {
    const char* name;
    // These are the high halves of a FILETIME, the low halves being 0. One step is 2^32 units of
    // 100 ns, about 7 minutes, which a day count in a double tells apart with ease.
    DWORD userTime, defaultTime;
    bool copied;
  };
  const std::vector<Case> cases{
      {"default newer", 0x01D00000, 0x01D00001, true},
      {"user newer", 0x01D00001, 0x01D00000, false},
      {"equal", 0x01D00000, 0x01D00000, false},
      {"user time unknown", 0, 0x01D00000, true},
  };
  win::Hook<decltype(&::RegQueryInfoKeyA)> hook{win::RegQueryInfoKeyA, TimedQueryInfo};
  // The user key is cleared for each case, or the Volume copied by "default newer" would still be
  // found in "user newer".
  for (const Case& c : cases) {
    ::RegDeleteTreeA(HKEY_CURRENT_USER, userKey_.c_str());
    // Both keys must exist: KeyWriteTime returns before the query when a key cannot be opened, and
    // the default key would then receive the time meant for the user key.
    PutUser("Mine", REG_DWORD, {7, 0, 0, 0});
    PutDefault("Volume", REG_DWORD, {5, 0, 0, 0});
    writeTimes = {FILETIME{0, c.userTime}, FILETIME{0, c.defaultTime}};
    install::CarryOverDefaultSettings(vistaOrLater_);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, userKey_, "Volume").found, c.copied) << c.name;
    EXPECT_FALSE(DefaultKeyExists()) << c.name;
    // An empty queue shows that both times were really taken.
    EXPECT_TRUE(writeTimes.empty()) << c.name;
  }
}

// Refuses writes of the one name and passes the others to the real function.
LONG WINAPI RefuseCount(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  if (std::string(name) == "Count") return ERROR_ACCESS_DENIED;
  return win::RegSetValueExA.real(key, name, reserved, type, data, size);
}

TEST_F(CarryOver, AValueThatCannotBeWrittenIsReportedAndTheDefaultKeyKept) {
  struct Case {
    bool russian;
    std::string text;
  };
  const std::vector<Case> cases{{false, "Failed to set data for 'Count'"},
                                {true, "Не удалось записать данные для 'Count'"}};
  vistaOrLater_ = false;
  // Put bypasses win::, so the hook stops the carry-over's write of Count but not the one that
  // prepares it.
  win::Hook<decltype(&::RegSetValueExA)> hook{win::RegSetValueExA, RefuseCount};
  for (const Case& c : cases) {
    // The recorder gathers boxes across calls; without clearing, the second case would also see
    // the first one's text.
    boxes_.Clear();
    setup::UseRussian = c.russian;
    Put(HKEY_USERS, defaultKey_, "Count", REG_DWORD, {42, 0, 0, 0});
    install::CarryOverDefaultSettings(vistaOrLater_);
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{c.text});
    // A failed write returns from CarryOverDefaultSettings before DeleteKeyTree is reached.
    EXPECT_TRUE(DefaultKeyExists());
    EXPECT_EQ(Get(HKEY_USERS, defaultKey_, "Count").data, (Bytes{42, 0, 0, 0}));
  }
}

std::vector<REGSAM> openAccess;
// Notes the access mask before the real open, so a failed open is recorded too.
LONG WINAPI RecordOpenAccess(HKEY root, LPCSTR path, DWORD options, REGSAM access, PHKEY key) {
  openAccess.push_back(access);
  return win::RegOpenKeyExA.real(root, path, options, access, key);
}

TEST(KeyWriteTime, IsTheLocalTimeOfTheLastWriteOrZero) {
  testing_support::RegistrySandbox sandbox;
  // Even with the run's keys in the 64-bit view the key is opened with KEY_READ alone.
  setup::RunningWindows.win64 = true;
  // The list is global, so entries of earlier opens have to go before the hook starts filling it.
  openAccess.clear();
  win::Hook<decltype(&::RegOpenKeyExA)> hook{win::RegOpenKeyExA, RecordOpenAccess};
  EXPECT_EQ(install::KeyWriteTime(HKEY_CURRENT_USER, "Software\\Missing"), 0.0);
  Put(HKEY_CURRENT_USER, "Software\\Fresh", "v", REG_DWORD, {1, 0, 0, 0});
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  double written = install::KeyWriteTime(HKEY_CURRENT_USER, "Software\\Fresh");
  // The tolerance is 60 s as a fraction of a day, about 0.0007. A time left in UTC would miss it
  // in any zone with an offset.
  EXPECT_NEAR(written, install::DayCount(now), 60.0 / 86400);  // within a minute of the local clock
  // One entry for the missing key and one for the fresh key. A request for the 64-bit view would
  // add 0x100 and show as 0x20119.
  EXPECT_EQ(openAccess, (std::vector<REGSAM>{0x20019, 0x20019}));
  // The flag is global and would otherwise stay set for later tests.
  setup::RunningWindows.win64 = false;
}

SYSTEMTIME fakeLocal;
bool localConversionFails = false;
const FILETIME kLocalMarker{0x1234, 0x5678};
// The local form of any time is the marker; only the marker converts to `fakeLocal`.
BOOL WINAPI FakeToLocal(const FILETIME*, LPFILETIME local) {
  if (localConversionFails) return FALSE;
  *local = kLocalMarker;
  return TRUE;
}
// A time that has not passed through FakeToLocal becomes 15 June 1990, so leaving out the local
// step gives a visibly wrong day count.
BOOL WINAPI FakeToSystemTime(const FILETIME* time, LPSYSTEMTIME out) {
  const bool local = time->dwLowDateTime == kLocalMarker.dwLowDateTime && time->dwHighDateTime == kLocalMarker.dwHighDateTime;
  *out = local ? fakeLocal : SYSTEMTIME{1990, 6, 0, 15, 0, 0, 0, 0};
  return TRUE;
}

// The key is real so that it can be opened; its time and both conversions are faked, which makes
// the result independent of clock and time zone.
TEST(KeyWriteTime, ConvertsThroughLocalTimeAndGivesZeroForAZeroOrUnconvertibleTime) {
  testing_support::RegistrySandbox sandbox;
  Put(HKEY_CURRENT_USER, "Software\\Fresh", "v", REG_DWORD, {1, 0, 0, 0});
  win::Hook<decltype(&::RegQueryInfoKeyA)> times{win::RegQueryInfoKeyA, TimedQueryInfo};
  win::Hook<decltype(&::FileTimeToLocalFileTime)> toLocal{win::FileTimeToLocalFileTime, FakeToLocal};
  win::Hook<decltype(&::FileTimeToSystemTime)> toSystem{win::FileTimeToSystemTime, FakeToSystemTime};
  fakeLocal = SYSTEMTIME{2000, 1, 0, 1, 12, 0, 0, 0};
  struct Case {
    const char* name;
    FILETIME written;
    bool conversionFails;
    double expected;
  };
  // The fakes would turn even a zero time into 36526.5, so the 0.0 of the second row proves the
  // early return. The third row shows that both halves must be zero for it.
  const std::vector<Case> cases{
      {"converted", {5, 0x01D00000}, false, 36526.5},
      {"both halves zero", {0, 0}, false, 0.0},
      {"only the low half set", {5, 0}, false, 36526.5},
      {"local conversion fails", {5, 0x01D00000}, true, 0.0},
  };
  for (const Case& c : cases) {
    // One entry is enough, as KeyWriteTime queries one key once.
    writeTimes = {c.written};
    localConversionFails = c.conversionFails;
    EXPECT_DOUBLE_EQ(install::KeyWriteTime(HKEY_CURRENT_USER, "Software\\Fresh"), c.expected) << c.name;
  }
  localConversionFails = false;
}

TEST(DayCount, CountsDaysSince30December1899WithTheTimeAsFraction) {
  struct Case {
    // The fields run year, month, weekday, day, then the time. The weekday stays 0 because
    // DayCount does not read it.
    SYSTEMTIME time;
    double expected;
  };
  // For 1 Jan 1900 CivilDay counts January as month 10 of 1899: era 4, year 299 of it, day 306, so
  // 584388 + 109513 - 693899 = 2. The last two rows step over a leap day, with 6:00 as .25 and
  // 18:00 as .75.
  const std::vector<Case> cases{
      {{1899, 12, 0, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 0, 1, 0, 0, 0, 0}, 2.0},
      {{1900, 3, 0, 1, 0, 0, 0, 0}, 61.0},  // 1900 was no leap year
      {{1970, 1, 0, 1, 0, 0, 0, 0}, 25569.0},
      {{2000, 1, 0, 1, 12, 0, 0, 0}, 36526.5},
      {{2024, 2, 0, 29, 6, 0, 0, 0}, 45351.25},
      {{2024, 3, 0, 1, 18, 0, 0, 0}, 45352.75},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(install::DayCount(c.time), c.expected) << c.time.wYear << "-" << c.time.wMonth;
}

}  // namespace
