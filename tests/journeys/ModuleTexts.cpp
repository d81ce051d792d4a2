// Reads a shipped module's entries as the lookups define them, and checks the wizard and the
// completion message against them.
#include "tests/journeys/ModuleTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/driver/JourneySupport.h"

namespace journey {
namespace {

// Only ASCII capitals change, whatever the locale. In a double-byte code page a trail byte may
// change too, so Entry uses the result for comparing alone and returns the original lines.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  return text;
}

// A line without bytes ends the block too, since all_of is true for an empty range. Without the
// cast, bytes from 0x80 up would be negative where char is signed, and a Cyrillic line would pass
// for a blank one.
bool EndsBlock(const std::string& line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// The lines of the key's entry in the module file, up to the first empty line.
std::vector<std::string> Entry(const std::string& bytes, const std::string& key) {
  std::vector<std::string> lines, entry;
  // With <=, a file ending in "\r\n" yields one last empty line, and an empty file yields a single
  // empty line.
  for (size_t start = 0; start <= bytes.size();) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  const std::string head = "[" + key + "]";
  // Only the line is lowered, so callers must pass the key in lower case. The closing bracket in
  // the head keeps "progdescr" from matching "[progdescr0]"; of duplicate entries the first wins.
  auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Lower(l).rfind(head, 0) == 0; });
  for (auto line = found == lines.end() ? found : found + 1; line != lines.end() && !EndsBlock(*line); ++line)
    entry.push_back(*line);
  return entry;
}

std::string Joined(const std::vector<std::string>& lines, size_t from) {
  std::string text;
  for (size_t i = from; i < lines.size(); ++i) text += (i > from ? "\r\n" : "") + lines[i];
  return text;
}

// The module's text with %1, %2, ... replaced by the arguments in turn.
std::string Filled(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    // Each number is replaced once, at its first place, and the first number not found ends the
    // filling. The two characters replaced below allow for %1 to %9 only: "%1, %2" with {"a", "b"}
    // gives "a, b".
    size_t at = text.find("%" + std::to_string(i + 1));
    if (at == std::string::npos) break;
    text.replace(at, 2, args[i]);
  }
  return text;
}

}  // namespace

std::wstring Decoded(const std::string& bytes, UINT codePage) {
  std::wstring wide(bytes.size(), L'\0');
  int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                                     static_cast<int>(wide.size()));
  // A double-byte character takes two bytes but gives one UTF-16 unit, so the buffer is cut to the
  // real length; leftover nulls would make every comparison fail. A failed call returns 0 and
  // leaves an empty text.
  wide.resize(length > 0 ? length : 0);
  return wide;
}

ModuleTexts::ModuleTexts(const Module& module)
    : bytes_(ReadBytes(WinPath(SYLV_SOURCE_DIR "/payload/lang/" + std::string(module.file)))),
      codePage_(module.codePage) {}

std::string ModuleTexts::First(const std::string& key) const {
  std::vector<std::string> entry = Entry(bytes_, key);
  return entry.empty() ? "" : entry.front();
}

std::string ModuleTexts::Block(const std::string& key, size_t from) const { return Joined(Entry(bytes_, key), from); }

std::wstring ModuleTexts::Shown(const std::string& bytes) const { return Decoded(bytes, codePage_); }

void ExpectPage(HWND form, bool optionsPage, const ModuleTexts& m) {
  const std::string name = m.First("progname");
  EXPECT_EQ(WideTextOf(form), m.Shown(name));
  // Arguments are filled in as undecoded bytes, innermost first, and Shown decodes the finished
  // text once.
  const std::string description = Filled(m.Block("progdescr0"), {"2.8.7d.202"});
  EXPECT_EQ(WideTextOf(Part(form, kTitleLabel)),
            m.Shown(Filled(m.First("prelicence"), {name + " 2.8.7d.202", description})));
  EXPECT_EQ(WideTextOf(Part(form, kCancelBitBtn)), m.ShownFirst("cancel"));
  EXPECT_EQ(WideTextOf(Part(form, kNextBitBtn)), m.ShownFirst("next"));
  if (!optionsPage) {
    EXPECT_EQ(WideTextOf(Part(form, kPreLicenceLabel)), m.Shown(m.Block("prelicence", 1)));
    EXPECT_EQ(WideTextOf(Part(form, kLicenceMemo)), m.Shown(m.Block("licencetext")));
    EXPECT_EQ(WideTextOf(Part(form, kLicenceCheckBox)), m.ShownFirst("postlicence"));
    return;
  }
  EXPECT_EQ(WideTextOf(Part(form, kAdvancedGroupBox)), m.ShownFirst("installoptions"));
  EXPECT_EQ(WideTextOf(Part(form, kPathLabel)), m.ShownFirst("sylvfolder"));
  EXPECT_EQ(WideTextOf(Part(form, kDesktopIconCheckBox)), m.ShownFirst("desktopshortcut"));
  EXPECT_EQ(WideTextOf(Part(form, kRunCheckBox)), m.ShownFirst("runafterinstall"));
}

void ExpectCompletion(const Outcome& outcome, const ModuleTexts& m) {
  // The assertion leaves this function before boxes[0] is read when there is no box.
  ASSERT_EQ(outcome.boxes.size(), 1u) << ::testing::PrintToString(Describe(outcome.boxes));
  std::string product = m.First("progname") + " 2.8.7d.202\r\n" + m.First("progdescr0");
  EXPECT_EQ(outcome.boxes[0].wideText, m.Shown(Filled(m.First("installdone"), {product})));
  EXPECT_EQ(outcome.boxes[0].wideCaption, L"Sylv");
}

}  // namespace journey
