// Registry entries of HKEY_LOCAL_MACHINE as they were before a run, recorded as journal steps and put back.
#pragma once

#include <optional>
#include <string>

#include "transaction/Journal.h"

namespace install {

// Every value of the key (names and data as stored, byte for byte), or that it is absent; nothing
// when the key exists but cannot be read. Works in the run's registry view; leaves no key open.
std::optional<JournalStep> SnapshotKey(const std::string& key);

// One value of the key (its name in the system's code page), or that it is absent; nothing when it
// cannot be read. Leaves no key open.
std::optional<JournalStep> SnapshotValue(const std::string& key, const std::wstring& name);

// True when the step is a registry snapshot as SnapshotKey or SnapshotValue wrote it. Never fails.
bool IsRegistrySnapshot(const JournalStep& step);

// True when the step recorded a key or a value that existed. Never fails.
bool RecordedPresent(const JournalStep& step);

// Makes the key of the step reach the disk as it is now (RegFlushKey); true also when the key is not there
// (nothing of it to write). False when Windows could not write it. Leaves no key open.
bool FlushRecordedKey(const JournalStep& step);

// Puts the key or the value back as the step recorded it: the values it held, and no other; a key
// that was absent is deleted, a value that was absent is deleted. False when any part of it failed.
bool RestoreRegistry(const JournalStep& step);

}  // namespace install
