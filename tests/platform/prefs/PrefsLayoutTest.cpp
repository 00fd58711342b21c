// Store files whose prefs table was made by someone else: any table with the columns the game needs is used
// as it is, and one that cannot be used as it is stays where it is, untouched, while the game runs in memory.
#include <gtest/gtest.h>

#include <sstream>

#include "RawConnection.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

using test::Lines;
using test::RawConnection;
using test::ReadBytes;
using test::TempFolder;

// Opens a store on files whose prefs table was created by a foreign schema, and checks that the
// table is either used or refused with the file unchanged. The fixture builds the file through a
// raw SQLite connection, then the single test body reads and writes through the store and inspects
// the result from outside. A case's `refusal` decides which of the two outcomes is expected.
struct LayoutCase {
  const char* name;
  const char* schema;  // makes "prefs" (and whatever else); a row 'coins' = 7 is added when `rowAdded`
  // Turned off where the insert in SetUp would fail or store something else: a view, a missing
  // int_value, a required extra column, or a TEXT column that would turn 7 into '7'.
  bool rowAdded = true;
  const char* refusal = nullptr;  // null: the store uses the file; else a word of the one warning
};

class PrefsTableMadeElsewhere : public testing::TestWithParam<LayoutCase> {
 protected:
  // The raw connection closes when SetUp returns, so the store later opens a file that nobody else
  // holds.
  void SetUp() override {
    RawConnection raw(file);
    ASSERT_EQ(raw.Exec(GetParam().schema), SQLITE_OK) << GetParam().schema;
    if (GetParam().rowAdded) {
      // Names its columns because their order differs between cases; by position, 'coins' would
      // land in text_value in the first one.
      ASSERT_EQ(raw.Exec("INSERT INTO prefs(key, int_value, text_value) VALUES('coins', 7, NULL)"), SQLITE_OK);
    }
  }

  TempFolder folder;
  // Must stay below `folder`: members are initialised in the order of declaration, and this one
  // uses it.
  std::filesystem::path file = folder / "prefs.sqlite3";
};

TEST_P(PrefsTableMadeElsewhere, IsUsedWhenItHasTheNeededColumnsAndLeftAloneWhenNot) {
  const LayoutCase& c = GetParam();
  // Taken before the store first touches the file, so that any write during opening would show in
  // the comparison at the end.
  const std::string before = ReadBytes(file);
  std::ostringstream warnings;
  {
    PrefsStore store = PrefsStore::Open(file, warnings);
    if (c.rowAdded) {
      // Holds for refused tables too: a table with repeating keys, for example, is still read into
      // memory before the store gives up on the file.
      EXPECT_EQ(store.GetInt("coins"), 7) << "what could be read is there";
    }
    // One write changes the existing row and the other adds a new one, so both paths are tried on
    // each accepted table.
    store.SetInt("coins", 9);
    store.SetText("playerName", "Ann");
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_EQ(store.persistent(), c.refusal == nullptr) << warnings.str();
  }
  const std::vector<std::string> onlyTheStore = {"prefs.sqlite3"};
  // Compared after the store has closed, so a leftover journal file would fail this as well.
  EXPECT_EQ(folder.Names(), onlyTheStore) << "nothing is moved aside";
  if (c.refusal == nullptr) {
    EXPECT_EQ(warnings.str(), "");
    RawConnection raw(file);
    EXPECT_EQ(raw.Text("SELECT int_value FROM prefs WHERE key = 'coins'"), "9");
    EXPECT_EQ(raw.Text("SELECT text_value FROM prefs WHERE key = 'playerName'"), "Ann");
    // Two rows mean that 'coins' was changed in place; a second 'coins' row beside the old one
    // would make three.
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs"), "2");
  } else {
    const auto lines = Lines(warnings.str());
    ASSERT_EQ(lines.size(), 1u) << warnings.str();
    EXPECT_NE(lines[0].find(c.refusal), std::string::npos) << lines[0];
    // A foreign layout must not be reported as damage, since damaged files are the ones that get
    // moved aside.
    EXPECT_EQ(lines[0].find("damaged"), std::string::npos) << lines[0];
    EXPECT_EQ(ReadBytes(file), before) << "the file is not written";
  }
}

// The first seven cases leave `refusal` null and must be used; the other seven must be refused.
// The less obvious refusals follow from SQLite's rules: NOCASE makes "Coins" and "coins" the same
// key, NUMERIC would turn a text such as "007" into the number 7, and a NOT NULL column without a
// default rejects an insert that does not mention it. The closing lambda puts the case name into
// the test name, so names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsTableMadeElsewhere,
    testing::Values(
        LayoutCase{"ColumnsInAnotherOrder",
                   "CREATE TABLE prefs(text_value TEXT, int_value INTEGER, key TEXT PRIMARY KEY NOT NULL)"},
        LayoutCase{"AnExtraColumn",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT, note)"},
        LayoutCase{"AnExtraColumnWithADefault",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT, "
                   "changed INTEGER NOT NULL DEFAULT 0)"},
        LayoutCase{"ARowNumberAndAUniqueKey",
                   "CREATE TABLE prefs(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, int_value, text_value)"},
        LayoutCase{"NamesInCapitals",
                   "CREATE TABLE PREFS(KEY TEXT PRIMARY KEY, INT_VALUE INT, TEXT_VALUE VARCHAR(99))"},
        LayoutCase{"WithoutRowid",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT) WITHOUT ROWID"},
        LayoutCase{"Strict", "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT) STRICT"},
        LayoutCase{"AView",
                   "CREATE TABLE data(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT); "
                   "INSERT INTO data VALUES('coins', 7, NULL); CREATE VIEW prefs AS SELECT * FROM data",
                   false, "view"},
        LayoutCase{"AMissingColumn", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", false, "no column int_value"},
        LayoutCase{"KeysThatRepeat", "CREATE TABLE prefs(key TEXT, int_value INTEGER, text_value TEXT)", true,
                   "not unique"},
        LayoutCase{"KeysThatIgnoreCase",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, int_value INTEGER, text_value TEXT)", true,
                   "not unique"},
        LayoutCase{"AnExtraColumnThatNeedsAValue",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT, owner TEXT NOT NULL)",
                   false, "owner"},
        LayoutCase{"IntegersKeptAsText", "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value TEXT, text_value TEXT)",
                   false, "int_value"},
        LayoutCase{"TextsTurnedIntoNumbers",
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value NUMERIC)", true,
                   "text_value"}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tr
