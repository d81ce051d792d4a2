// File-system questions every module asks, through the seam; paths are UTF-16.
#pragma once

#include <optional>
#include <string>

namespace fs {

// True when a file or folder of that path exists; false when it does not or cannot be asked.
bool PathExists(const std::wstring& path);
// True when the path names an existing folder; false for a file, a missing path or an error.
bool FolderExists(const std::wstring& path);
// True when the path names a link (a file or folder with FILE_ATTRIBUTE_REPARSE_POINT: a junction, a
// symbolic link, a mount point); false for anything else, a missing path or an error.
bool IsLink(const std::wstring& path);
// The whole content of a file, read while others may go on reading and writing it; nothing when it
// cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::wstring& path);
// What an open file holds from where it stands to its end; nothing when it cannot be read. The file
// stays open.
std::optional<std::string> ReadOpenFile(void* file);
// Whether a write waits until its bytes are on the disk.
enum class Flush { Yes, No };
// Creates or truncates the file and writes `bytes` into it, through to the disk unless `flush` is No;
// false when it cannot (a read-only file is made writable first).
bool WriteWholeFile(const std::wstring& path, const std::string& bytes, Flush flush = Flush::Yes);
// Deletes the file, read-only or not; true when Windows then finds no file of that name (or found none
// before), false when it stays (held open, no right, a deletion that Windows defers or that reported
// success without taking place).
bool DeleteFileForGood(const std::wstring& path);

// True for a path that names its place whatever the current folder: a drive letter with ":" and a
// separator ("C:\x"), or two separators, a server, a separator and a share ("\\server\share");
// "\" and "/" both count as separators. Never fails.
bool IsAbsolutePath(const std::wstring& path);
// True for an absolute path that names the root of a drive or of a share, with or without final
// separators. Never fails.
bool IsRootPath(const std::wstring& path);
// The full path that Windows makes of `path` ("/" becomes "\", doubled separators, "." and ".." go);
// nothing when Windows cannot make one or it would be longer than MAX_PATH.
std::optional<std::wstring> FullPath(const std::wstring& path);
// Makes the typed folder the full path Windows makes of it, ending with "\" ("/" becomes "\",
// doubled separators, "." and ".." go); false, with the text unchanged, when it is not an absolute
// path or no full path can be made of it.
bool MakeFullFolderPath(std::wstring& folder);
// The running program's own full path; empty when Windows cannot tell it within MAX_PATH.
std::wstring OwnProgramPath();
// Whether the two paths name the same existing file or folder, by volume serial number and file
// index, however they are spelt; nothing when either cannot be opened or asked.
std::optional<bool> SameFileIdentity(const std::wstring& a, const std::wstring& b);

// Appends "\" to a path that is not empty and does not end with it; never fails.
void WithTrailingBackslash(std::wstring& path);
// The path ending with "\": the same rule, on a copy. Never fails.
std::wstring EndingWithBackslash(std::wstring path);
// The path with one final "\" removed, if it has one; never fails.
std::wstring WithoutTrailingBackslash(const std::wstring& path);

}  // namespace fs
