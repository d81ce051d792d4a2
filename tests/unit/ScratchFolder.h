// Test fixture: a folder of its own under %TEMP% for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace testing_support {

class ScratchFolder {
 public:
  // Creates %TEMP%\<prefix><process id>_<count>\, removing a leftover of that name first.
  explicit ScratchFolder(const std::string& prefix);
  // Removes the folder with its files and subfolders.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's path, ending in a backslash.
  const std::string& Path() const { return path_; }
  // True when the constructor made the folder rather than finding it there.
  bool Created() const { return created_; }
  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path_ + name; }
  // Writes `bytes` as the folder's file `name` and gives its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::string path_;
  bool created_ = false;
};

// Deletes the folder (with or without its final "\") and everything in it, through Windows directly
// (a test's hooks of the seam cannot keep its files behind), never through a link: a link inside is
// removed itself, its target left alone. Whatever cannot be deleted stays; never fails.
void RemoveFolderTree(const std::wstring& folder);
// The same for a folder named in the system's code page.
void RemoveFolderTree(const std::string& folder);

// A path written in the system's code page (as the tests spell their folders) in UTF-16; never fails.
std::wstring Wide(const std::string& path);

// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::string& path);
std::string ReadAll(const std::wstring& path);
// Replaces a file's content with `content`.
void WriteAll(const std::string& path, const std::string& content);
// True when something exists at `path`.
bool Exists(const std::string& path);
bool Exists(const std::wstring& path);

}  // namespace testing_support
