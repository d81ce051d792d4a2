// Settings carry-over: collect the default profile's product values, write them to the user's key.
#include "install/SettingsCarryOver.h"

#include "context/SetupContext.h"
#include "runtime/HandleOwner.h"
#include "runtime/Win32.h"
#include "talk/Dialogue.h"

namespace install {

namespace {

std::string UserKeyPath() { return setup::CompanyKey + setup::ProgName; }
std::string DefaultKeyPath() { return ".DEFAULT\\" + setup::CompanyKey + setup::ProgName; }

double FileTimeAsDayCount(const FILETIME& written) {
  if (written.dwLowDateTime == 0 && written.dwHighDateTime == 0) return 0;
  FILETIME local{};
  SYSTEMTIME time{};
  if (!win::FileTimeToLocalFileTime(&written, &local) || !win::FileTimeToSystemTime(&local, &time)) return 0;
  return DayCount(time);
}

// Days from 1 Mar of year 0 of the proleptic Gregorian calendar, shifted so 30 Dec 1899 is day 0.
int64_t CivilDay(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2;
  int64_t era = (year >= 0 ? year : year - 399) / 400;
  int64_t yearOfEra = year - era * 400;
  int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 693899;
}

void ReadValueData(const setup::RegKey& key, TVal& value, const std::string& name) {
  switch (value.ValueKind) {
    case TValueKind::String:
    case TValueKind::ExpandableString: value.StrVal = key.ReadWideString(name).value_or(L""); break;
    case TValueKind::Integer: value.IntVal = key.ReadInteger(name).value_or(0); break;
    case TValueKind::Binary: key.ReadBinary(name, value.BinVal); break;
    case TValueKind::Unknown: break;
  }
}

CarriedValues CollectValues(const setup::RegKey& key) {
  CarriedValues values;
  for (std::string& name : key.ValueNames()) {
    DWORD type = 0, size = 0;
    std::unique_ptr<TVal> value;
    if (key.ValueTypeAndSize(name, type, size))
      value = std::make_unique<TVal>(key, name, KindOfRegistryType(type), static_cast<int32_t>(size));
    values.emplace_back(std::move(name), std::move(value));
  }
  return values;
}

// An expandable string arrives as a plain string, its references left unexpanded. False when the write
// failed; a value of another kind is not written and is no failure.
bool WriteValue(setup::RegKey& key, const std::string& name, const TVal& value) {
  switch (value.ValueKind) {
    case TValueKind::String:
    case TValueKind::ExpandableString: return key.WriteWideString(name, value.StrVal);
    case TValueKind::Integer: return key.WriteInteger(name, value.IntVal);
    case TValueKind::Binary: return key.WriteBinary(name, value.BinVal);
    case TValueKind::Unknown: break;
  }
  return true;
}

// The default profile's product key was written after the user's (a time not known counts as 0).
bool DefaultSettingsAreNewer() {
  const double user = KeyWriteTime(HKEY_CURRENT_USER, UserKeyPath());
  return KeyWriteTime(HKEY_USERS, DefaultKeyPath()) > user;
}

void ReportUnwrittenValue(const std::string& name) {
  setup::ErrorBox(setup::BuiltIn(setup::TextId::SettingsNotCarriedOver, {.name = name}));
}

}  // namespace

TValueKind KindOfRegistryType(DWORD type) {
  switch (type) {
    case REG_SZ: return TValueKind::String;
    case REG_EXPAND_SZ: return TValueKind::ExpandableString;
    case REG_DWORD: return TValueKind::Integer;
    case REG_BINARY: return TValueKind::Binary;
    default: return TValueKind::Unknown;
  }
}

TVal::TVal(const setup::RegKey& key, const std::string& name, TValueKind kind, int32_t size)
    : ValueKind(kind), DataSize(size < 0 ? 0 : size) {
  if (ValueKind == TValueKind::Binary) BinVal.assign(static_cast<size_t>(DataSize), 0);
  // A value that cannot be read is carried with what it has: empty text, 0 or zero bytes.
  ReadValueData(key, *this, name);
}

double DayCount(const SYSTEMTIME& time) {
  double day = static_cast<double>(CivilDay(time.wYear, time.wMonth, time.wDay));
  double ms = ((time.wHour * 60.0 + time.wMinute) * 60.0 + time.wSecond) * 1000.0 + time.wMilliseconds;
  return day + ms / 86400000.0;
}

// Opens with plain KEY_READ (0x20019): the user and default-profile keys are not redirected by WOW64.
double KeyWriteTime(HKEY root, const std::string& path) {
  win::RegistryKey key;
  if (win::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return 0;
  FILETIME written{};
  if (win::RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, &written) != ERROR_SUCCESS)
    return 0;
  return FileTimeAsDayCount(written);
}

std::optional<std::string> WriteCarriedValues(setup::RegKey& key, CarriedValues values) {
  for (auto& [name, value] : values) {
    if (!value) continue;
    if (!WriteValue(key, name, *value)) return name;
    value.reset();
  }
  return std::nullopt;
}

std::optional<std::string> CopyDefaultSettings() {
  if (!setup::KeyExists(HKEY_USERS, DefaultKeyPath(), setup::RunKeyAccess())) return std::nullopt;
  CarriedValues values;
  if (const setup::RegKey defaults = setup::RegKey::Open(HKEY_USERS, DefaultKeyPath(), setup::RunKeyAccess());
      defaults.IsOpen())
    values = CollectValues(defaults);
  setup::RegKey user = setup::ProductKey();
  return WriteCarriedValues(user, std::move(values));
}

void CarryOverDefaultSettings(bool vistaOrLater) {
  bool carried = !vistaOrLater || DefaultSettingsAreNewer();
  if (const std::optional<std::string> unwritten = carried ? CopyDefaultSettings() : std::nullopt) {
    // The default profile's key is kept so that the settings are not lost with it.
    setup::NoteFailure("Settings carry-over: a value could not be written: " + *unwritten);
    ReportUnwrittenValue(*unwritten);
    return;
  }
  setup::Note(carried ? "Settings carry-over: the default user profile's settings were copied to the user"
                      : "Settings carry-over: the user's own settings are newer and stay");
  if (setup::DeleteKeyTree(HKEY_USERS, DefaultKeyPath(), setup::RunKeyAccess()))
    setup::Note("Settings carry-over: the default user profile's key removed");
}

}  // namespace install
