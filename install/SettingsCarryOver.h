// Carrying the product's settings over from the default user profile into the installing user's hive.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context/Registry.h"

namespace install {

// The kind of a collected value as the registry reports it; every other type is Unknown.
enum class TValueKind : uint8_t { Unknown, String, ExpandableString, Integer, Binary };

// The kind for a registry type: REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY, else Unknown.
TValueKind KindOfRegistryType(DWORD type);

// One collected value; reading its data from `key` never fails (a failed read leaves the empty text, 0
// or zero-filled bytes).
class TVal {
 public:
  TVal(const setup::RegKey& key, const std::string& name, TValueKind kind, int32_t size);

  TValueKind ValueKind;
  int32_t DataSize;
  std::wstring StrVal;  // as Windows keeps it, so that a path of any letters arrives whole
  int32_t IntVal = 0;
  std::vector<uint8_t> BinVal;
};

// The default profile's values in enumeration order; a name without TVal could not be queried.
using CarriedValues = std::vector<std::pair<std::string, std::unique_ptr<TVal>>>;

// The last-write time of root\path as days since 30 Dec 1899 in local time; 0 when unknown.
double KeyWriteTime(HKEY root, const std::string& path);

// Days since 30 Dec 1899 with the time of day as the fraction; never fails.
double DayCount(const SYSTEMTIME& time);

// Moves the default profile's product settings into the user's key (when `vistaOrLater`, only when
// they are newer), then deletes the default profile's key; a value that cannot be written is
// reported with ErrorBox and leaves the default profile's key in place.
void CarryOverDefaultSettings(bool vistaOrLater);

// Copies the default profile's values into the user's product key; the name of the first value that
// cannot be written, which ends the copy; nothing when all were.
std::optional<std::string> CopyDefaultSettings();

// Writes the collected values into `key` and releases them; the name of the first value that cannot be
// written, which ends the writing (every value is released all the same); nothing when all were.
std::optional<std::string> WriteCarriedValues(setup::RegKey& key, CarriedValues values);

}  // namespace install
