// Tests of the pure decisions of the loading: module names, fallbacks, the remembered module.
#include "lang/ModuleChoice.h"

#include <gtest/gtest.h>

namespace {

// Checks the loading's decisions with tables of literal names and indexes, without files or
// language globals. A "!" is refused anywhere in a name, a "~" only at its start.
TEST(IsModuleName, RefusesTheCodeTableAndTemporaryCopies) {
  for (const char* name : {"english.lng", "a~b.lng", "english.lng~"}) EXPECT_TRUE(lang::IsModuleName(name)) << name;
  for (const char* name : {"!codes.lng", "a!b.lng", "x.lng!", "~english.lng", "~!codes.lng"})
    EXPECT_FALSE(lang::IsModuleName(name)) << name;
}

TEST(NoteModule, FindsTheFallbackModulesByFoldedName) {
  std::vector<std::string> list;
  int russian = -1, english = -1;
  // "Russian.lng.bak" leaves the index at 1, because the whole name has to match.
  for (const char* name : {"english.lng", "RUSSIAN.LNG", "Russian.lng.bak", "polish.lng", "English.lng"})
    lang::NoteModule(list, name, russian, english);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(russian, 1);
  EXPECT_EQ(english, 4);  // a later entry of the same name replaces the earlier index
}

// With both modules missing, a Russian speaker is told of russian.lng first; for other users the
// Russian index plays no part.
TEST(MissingFallback, AsksRussianSpeakersForBothModules) {
  struct Case {
    bool useRussian;
    int russian, english;
    std::string missing;
  } cases[] = {
      {false, -1, -1, "english.lng"}, {true, -1, -1, "russian.lng"}, {true, 0, -1, "english.lng"},
      {true, -1, 0, "russian.lng"},   {false, -1, 0, ""},           {true, 1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lang::MissingFallback(c.useRussian, c.russian, c.english), c.missing)
        << c.useRussian << c.russian << c.english;
}

TEST(RememberedModule, MatchesExactlyAndOnlyWhenItChangesTheChoice) {
  // "german.lng" stands at 1 and 3: starting from selection 0, the search stops at 1.
  const std::vector<std::string> list = {"english.lng", "german.lng", "russian.lng", "german.lng"};
  struct Case {
    int selected;
    std::string remembered;
    int index;
  } cases[] = {
      {0, "german.lng", 1},   // the first exact match
      {1, "german.lng", -1},  // already selected
      {0, "German.lng", -1},  // case counts
      {0, "!codes.lng", -1},
      {0, "", -1},
      {2, "english.lng", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(lang::RememberedModule(list, c.selected, c.remembered), c.index) << c.remembered;
}

}  // namespace
