// Registry snapshots through keys of their own and the W functions, which hand over a value's data as it
// is stored (texts in UTF-16), so that it is put back byte for byte.
#include "transaction/RegistrySnapshot.h"

#include <vector>

#include "context/SetupContext.h"
#include "runtime/Text.h"
#include "runtime/WideText.h"
#include "runtime/Win32.h"

namespace install {

namespace {

// Records a key's values, or one value, as fields of a journal step, and puts them back from such
// a step. A snapshot starts as absent and becomes present only when something is found; when the
// key is there but cannot be read, no step is returned, so absence is not recorded by mistake.
// Restoring first checks the shape of the step, and the restore functions rely on that check when
// they index and decode its fields.
constexpr char kAbsent[] = "absent";
constexpr char kPresent[] = "present";
// The one above the limit is for the terminating zero.
constexpr DWORD kLongestName = 16384;  // value names have at most 16383 characters

// `data` holds raw bytes, zeros included, not text.
struct RawValue {
  std::wstring name;
  DWORD type;
  std::string data;
};

// "name:type:data", the name as UTF-8 and both texts in hexadecimal.
std::string Encode(const RawValue& value) {
  return text::HexOf(text::Utf8Of(value.name)) + ":" + text::Digits(value.type, 10) + ":" + text::HexOf(value.data);
}

std::optional<RawValue> Decode(const std::string& field) {
  // "41:1:4200" has its colons at 2 and 4, giving the name "A", type 1 and the bytes 42 00.
  // Without any ":" `first + 1` wraps to 0, the second search finds nothing either, and the field
  // is refused.
  size_t first = field.find(':'), second = field.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) return std::nullopt;
  std::optional<std::string> name = text::BytesOfHex(field.substr(0, first));
  std::optional<int32_t> type = text::ParseInteger(field.substr(first + 1, second - first - 1));
  std::optional<std::string> data = text::BytesOfHex(field.substr(second + 1));
  if (!name || !type || !data) return std::nullopt;
  return RawValue{text::WideFromCodePage(*name, CP_UTF8), static_cast<DWORD>(*type), *data};
}

// The key of HKEY_LOCAL_MACHINE that a snapshot or a restore works on, opened (or created) for it alone
// with the run's access mask; not open on failure.
setup::RegKey MachineKey(const std::string& key, bool create = false) {
  return create ? setup::RegKey::Create(HKEY_LOCAL_MACHINE, key, setup::RunKeyAccess())
                : setup::RegKey::Open(HKEY_LOCAL_MACHINE, key, setup::RunKeyAccess());
}

bool MachineKeyExists(const std::string& key) {
  return setup::KeyExists(HKEY_LOCAL_MACHINE, key, setup::RunKeyAccess());
}

// The value at `index` of `key`; nothing at the end of the list or on an error (`failed`).
std::optional<RawValue> ValueAt(HKEY key, DWORD index, bool& failed) {
  // The name buffer has the full length from the start, so ERROR_MORE_DATA is about the data
  // alone.
  std::wstring name(kLongestName, L'\0');
  std::string data(4096, '\0');
  for (;;) {
    // Set anew in each turn, because the call overwrites the lengths.
    DWORD nameLength = kLongestName, type = 0, size = static_cast<DWORD>(data.size());
    LONG result = win::RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                     reinterpret_cast<BYTE*>(data.data()), &size);
    if (result == ERROR_MORE_DATA && size > data.size()) {
      data.resize(size);
      continue;
    }
    // The reported size is no larger than the buffer, so doubling makes sure that the next try has
    // more room.
    if (result == ERROR_MORE_DATA) {
      data.resize(data.size() * 2);
      continue;
    }
    if (result == ERROR_NO_MORE_ITEMS) return std::nullopt;
    if (result != ERROR_SUCCESS) return failed = true, std::nullopt;
    return RawValue{name.substr(0, nameLength), type, data.substr(0, size)};
  }
}

std::optional<std::vector<RawValue>> ValuesOf(HKEY key) {
  std::vector<RawValue> values;
  // ValueAt returns nothing both at the end and on an error; the flag keeps a partly read list
  // from passing as complete.
  bool failed = false;
  for (DWORD index = 0;; ++index) {
    std::optional<RawValue> value = ValueAt(key, index, failed);
    if (!value) break;
    values.push_back(std::move(*value));
  }
  if (failed) return std::nullopt;
  return values;
}

bool SetValue(HKEY key, const RawValue& value) {
  return win::RegSetValueExW(key, value.name.c_str(), 0, value.type,
                             reinterpret_cast<const BYTE*>(value.data.data()),
                             static_cast<DWORD>(value.data.size())) == ERROR_SUCCESS;
}

bool DeleteValue(HKEY key, const std::wstring& name) {
  LONG result = win::RegDeleteValueW(key, name.c_str());
  // A value already gone counts as deleted, so a restore can be repeated.
  return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

// The key's values become exactly `values`.
bool PutValues(HKEY key, const std::vector<RawValue>& values) {
  // The list is read in full before anything is deleted, as a deletion would shift the indexes.
  std::optional<std::vector<RawValue>> now = ValuesOf(key);
  if (!now) return false;
  bool ok = true;
  for (const RawValue& value : *now) {
    bool kept = false;
    for (const RawValue& wanted : values) kept = kept || wanted.name == value.name;
    // The call stands before `&& ok`, so one failure does not keep the remaining values from being
    // handled.
    if (!kept) ok = DeleteValue(key, value.name) && ok;
  }
  for (const RawValue& value : values) ok = SetValue(key, value) && ok;
  return ok;
}

bool RestoreKey(const JournalStep& step) {
  const std::string key = text::Utf8Of(step.paths[0]);
  // The key did not exist before the run, so it goes with everything below it; one already gone is
  // a success.
  if (step.data[0] == kAbsent)
    return !MachineKeyExists(key) || setup::DeleteKeyTree(HKEY_LOCAL_MACHINE, key, setup::RunKeyAccess());
  std::vector<RawValue> values;
  for (size_t i = 1; i < step.data.size(); ++i) values.push_back(*Decode(step.data[i]));
  // Created if need be, since the run may have removed it. Only the values of the key itself are
  // put back, as subkeys are not recorded.
  const setup::RegKey machine = MachineKey(key, true);
  return machine.IsOpen() && PutValues(machine.Get(), values);
}

bool RestoreValue(const JournalStep& step) {
  const std::string key = text::Utf8Of(step.paths[0]);
  const bool present = step.data[1] == kPresent;
  // The key is created only when there is a value to put back; restoring an absence must not leave
  // a new key behind.
  const setup::RegKey machine = MachineKey(key, present);
  if (!machine.IsOpen()) return !present;  // no key: the value is absent as it was
  std::optional<std::string> name = text::BytesOfHex(step.data[0]);
  return present ? SetValue(machine.Get(), *Decode(step.data[2]))
                 : DeleteValue(machine.Get(), text::WideFromCodePage(*name, CP_UTF8));
}

}  // namespace

std::optional<JournalStep> SnapshotKey(const std::string& key) {
  JournalStep step{StepKind::RegKey, {text::WideFromCodePage(key, CP_UTF8)}, {kAbsent}};
  const setup::RegKey machine = MachineKey(key);
  if (!machine.IsOpen()) {
    if (MachineKeyExists(key)) return std::nullopt;  // there, but not for us to read
    return step;
  }
  std::optional<std::vector<RawValue>> values = ValuesOf(machine.Get());
  if (!values) return std::nullopt;
  step.data = {kPresent};
  // A key without values stays "present" with no further field, which differs from "absent".
  for (const RawValue& value : *values) step.data.push_back(Encode(value));
  return step;
}

std::optional<JournalStep> SnapshotValue(const std::string& key, const std::wstring& wideName) {
  JournalStep step{
      StepKind::RegValue, {text::WideFromCodePage(key, CP_UTF8)}, {text::HexOf(text::Utf8Of(wideName)), kAbsent}};
  const setup::RegKey machine = MachineKey(key);
  if (!machine.IsOpen()) {
    if (MachineKeyExists(key)) return std::nullopt;
    return step;
  }
  std::optional<std::vector<RawValue>> values = ValuesOf(machine.Get());
  if (!values) return std::nullopt;
  // Without a match the step stays as it began, with the value absent.
  for (const RawValue& value : *values)
    if (value.name == wideName) step.data = {step.data[0], kPresent, Encode(value)};
  return step;
}

// Damaged fields have to be refused here, because the restore functions dereference what Decode
// returns without looking.
bool IsRegistrySnapshot(const JournalStep& step) {
  if (step.paths.size() != 1 || step.data.empty()) return false;
  if (step.kind == StepKind::RegKey) {
    if (step.data[0] == kAbsent) return step.data.size() == 1;
    if (step.data[0] != kPresent) return false;
    for (size_t i = 1; i < step.data.size(); ++i)
      if (!Decode(step.data[i])) return false;
    return true;
  }
  if (step.kind != StepKind::RegValue || step.data.size() < 2 || !text::BytesOfHex(step.data[0])) return false;
  if (step.data[1] == kAbsent) return step.data.size() == 2;
  // For a value the fields are its name, "present" and the encoded value, exactly three.
  return step.data[1] == kPresent && step.data.size() == 3 && Decode(step.data[2]).has_value();
}

bool RecordedPresent(const JournalStep& step) {
  // The state is the second field here, as the first holds the value's name.
  if (step.kind == StepKind::RegValue) return step.data.size() > 1 && step.data[1] == kPresent;
  return !step.data.empty() && step.data[0] == kPresent;
}

bool FlushRecordedKey(const JournalStep& step) {
  const setup::RegKey machine = MachineKey(text::Utf8Of(step.paths[0]));
  // A key that does not open counts as flushed, as after a restore that deleted it.
  return !machine.IsOpen() || win::RegFlushKey(machine.Get()) == ERROR_SUCCESS;
}

bool RestoreRegistry(const JournalStep& step) {
  if (!IsRegistrySnapshot(step)) return false;
  return step.kind == StepKind::RegKey ? RestoreKey(step) : RestoreValue(step);
}

}  // namespace install
