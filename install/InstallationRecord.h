// The installation record: what a setup installed, kept in the installation folder with its commit, so
// that the uninstaller removes that and nothing else and a later setup knows the folder for the product's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace install {

class Run;

// What one installation consists of; every path in UTF-16, folders ending with "\".
struct InstallationRecord {
  std::wstring folder;                 // the installation folder, where the record lies
  std::vector<std::wstring> files;     // the installed files but the modules
  std::vector<std::wstring> modules;   // the language modules
  std::vector<std::wstring> folders;   // the folders of the installation, each removed once it is empty
  std::vector<std::wstring> shortcuts; // the product's shortcut files (".lnk")
  std::wstring entry;                  // the Uninstall entry's key under HKEY_LOCAL_MACHINE; empty: none
};

// The record's text: a header line, the folder's line, then a line for each path and the entry; each
// line checksummed as the journal's are, paths in UTF-8. Never fails.
std::string EncodeRecord(const InstallationRecord& record);
// The record of a text that EncodeRecord wrote; nothing when a line is changed, cut short or missing (the
// header, the folder's line), or holds a word or a number of fields that EncodeRecord never writes.
std::optional<InstallationRecord> ParseRecord(std::string_view text);

// The record's path in an installation folder (ending with "\").
std::wstring RecordPathIn(const std::wstring& folder);

// A record as found in a folder.
enum class RecordState {
  Absent,      // no record there
  Unreadable,  // a file there that cannot be read or is not as EncodeRecord writes it
  Read,
};
struct FoundRecord {
  RecordState state = RecordState::Absent;
  InstallationRecord record;  // when Read
};
// Reads the record in `folder` (ending with "\"). Never fails; see the states.
FoundRecord ReadRecordIn(const std::wstring& folder);

// Records in `run`'s journal that the record in `folder` (ending with "\") is about to be written, ahead
// of the write, so that the write itself waits for no journal line: as a new file, which undoing the run
// removes, or as the replacement of the record there, which undoing the run puts back. False when it could
// not be recorded.
bool RecordRecordWrite(Run& run, const std::wstring& folder);
// Writes the record into its folder, as RecordRecordWrite announced: a record already there is kept aside
// until the run ends. False when it could not be written, with the record there as it was.
bool WriteRecord(Run& run, const InstallationRecord& record);

}  // namespace install
