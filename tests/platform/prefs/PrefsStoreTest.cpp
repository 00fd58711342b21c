// Reads, writes and the file format of the preference store, in memory and on disk.
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "RawConnection.h"
#include "platform/prefs/PrefsFile.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

using test::RawConnection;
using test::TempFolder;

// With no fallback passed, an integer reads as 0 and a text as empty, so the getters alone cannot
// tell a missing key from one that stores such a value; Find can, by returning no value.
TEST(PrefsStore, AbsentKeysGiveTheCallersDefault) {
  PrefsStore store = PrefsStore::InMemory();
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.GetInt("playerLevel", 1), 1);
  EXPECT_EQ(store.GetText("AdmobIsEnable"), "");
  EXPECT_EQ(store.GetText("playerName", "New Player"), "New Player");
  EXPECT_FALSE(store.Find("coins").has_value());
}

TEST(PrefsStore, AKeyReadAsTheOtherTypeGivesTheDefault) {
  PrefsStore store = PrefsStore::InMemory();
  store.SetInt("coins", 5);
  store.SetText("playerName", "Bob");
  // The stored type decides and nothing is converted: "coins" holds 5, yet asking for text gives
  // "none", not "5".
  EXPECT_EQ(store.GetText("coins", "none"), "none");
  EXPECT_EQ(store.GetInt("playerName", -3), -3);
  EXPECT_EQ(store.GetInt("coins", -3), 5);
  EXPECT_EQ(store.GetText("playerName", "none"), "Bob");

  // A write of the other type replaces the value and its type.
  store.SetText("coins", "many");
  // The fallback 7 shows that the earlier 5 went when "many" was written; had the number been left
  // beside the text, it could still surface here.
  EXPECT_EQ(store.GetInt("coins", 7), 7);
  EXPECT_EQ(store.GetText("coins"), "many");
  store.SetInt("coins", 9);
  EXPECT_EQ(store.GetText("coins", "none"), "none");
  EXPECT_EQ(store.GetInt("coins"), 9);
}

TEST(PrefsStore, AStoredEmptyTextIsNotReplacedByTheDefault) {
  PrefsStore store = PrefsStore::InMemory();
  store.SetText("playerName", "");
  // Presence of the key, not the content of the value, decides whether the fallback is used.
  EXPECT_EQ(store.GetText("playerName", "New Player"), "");
  ASSERT_TRUE(store.Find("playerName").has_value());
  EXPECT_EQ(std::get<std::string>(store.Find("playerName")->value), "");
}

TEST(PrefsStore, IntegersKeepTheWhole32BitRange) {
  PrefsStore store = PrefsStore::InMemory();
  for (const std::int32_t value :
       {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, std::numeric_limits<std::int32_t>::max()}) {
    store.SetInt("n", value);
    // The fallback 42 is none of the samples, so a value that was lost or refused cannot pass by
    // matching it, as 0 would with the usual default.
    EXPECT_EQ(store.GetInt("n", 42), value);
  }
}

TEST(PrefsStore, ListIsSortedByKeyBytes) {
  PrefsStore store = PrefsStore::InMemory();
  store.SetInt("b", 2);
  store.SetText("a", "x");
  store.SetInt("B", 3);
  store.SetInt("\xc3\xa9", 4);  // a byte above 0x7f sorts after every ASCII key
  store.SetInt("a", 1);         // overwrite, still one entry
  const auto entries = store.List();
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.key);
  // Bytes give B = 0x42, a = 0x61, b = 0x62 and 0xc3 last; an order that ignores case would put
  // "B" next to "b" instead.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "\xc3\xa9"}));
  // Index 1 is "a", first written as "x" and then as 1. std::get throws if the entry still holds
  // text, so this checks the type as well as the number.
  EXPECT_EQ(std::get<std::int32_t>(entries[1].value), 1);
}

TEST(PrefsStore, FileStoreIsPersistentAndCreatesItsFolder) {
  TempFolder folder;
  // Neither parent folder exists yet, so Open has to create both levels before it can create the
  // file.
  const auto file = folder / "deeper/still/prefs.sqlite3";
  std::ostringstream warnings;
  {
    PrefsStore store = PrefsStore::Open(file, warnings);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.file(), file);
    store.SetInt("coins", 120);
    store.SetText("playerName", "Bob");
    store.SetText("Skin Selected", "");
    store.SetInt("coins", 95);
    store.Save();
  }
  // The first store was destroyed with its block, so these values can only come from the file.
  // Both openings share one warnings stream, which must still be empty.
  PrefsStore reopened = PrefsStore::Open(file, warnings);
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(reopened.GetInt("coins"), 95);
  EXPECT_EQ(reopened.GetText("playerName"), "Bob");
  EXPECT_EQ(reopened.GetText("Skin Selected", "default"), "");
  // Four writes but three keys: the second "coins" replaced the first.
  EXPECT_EQ(reopened.List().size(), 3u);
}

TEST(PrefsStore, WritesAreOnDiskWithoutSaveOrClosing) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  PrefsStore store = PrefsStore::Open(file);
  store.SetInt("levelsCompleted", 3);
  // Another connection sees the write while the store is still open: it committed when SetInt returned.
  RawConnection other(file);
  // Text returns the column converted to text, hence "3" in quotes.
  EXPECT_EQ(other.Text("SELECT int_value FROM prefs WHERE key = 'levelsCompleted'"), "3");
}

// A new file gets its table without waiting for the disk; every write after that is synced in full, on a
// new file as on an old one.
TEST(PrefsStore, WritesToANewOrAnOldFileAreFullySynced) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  // The first pass creates the file and closes it when `opened` goes out of scope; the second pass
  // then finds the finished file and takes the path for an existing one.
  for (const char* which : {"new", "old"}) {
    PrefsFileOpen opened = OpenPrefsFile(file, 200);
    ASSERT_EQ(opened.outcome, PrefsFileOpen::Outcome::Ready) << which << ": " << opened.reason;
    // The synchronous level belongs to a connection and is not stored in the file, so it has to be
    // asked on the connection that OpenPrefsFile returned; a RawConnection would report its own.
    // The statement is declared after `opened` and so is finalized before the connection closes.
    SqliteStatement level(opened.db.get(), "PRAGMA synchronous");
    ASSERT_EQ(level.Step(), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(level.Get(), 0), 3) << which << " file: synchronous=EXTRA";
  }
}

TEST(PrefsStore, NoJournalFileRemainsAfterAWrite) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  PrefsStore store = PrefsStore::Open(file);
  const std::vector<std::string> onlyTheStore = {"prefs.sqlite3"};
  // The whole folder listing is compared, so a side file of whatever name fails the test, also one
  // left by making the table.
  EXPECT_EQ(folder.Names(), onlyTheStore);
  for (int i = 0; i < 5; ++i) {
    store.SetInt("coins", i);
    store.SetText("name" + std::to_string(i), std::string(5000, 'x'));  // several pages per write
    EXPECT_EQ(folder.Names(), onlyTheStore) << "after write " << i;
  }
  store.Save();
  EXPECT_EQ(folder.Names(), onlyTheStore);
}

TEST(PrefsStore, FileHoldsOneTableWithOneValueColumnSetPerRow) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    PrefsStore store = PrefsStore::Open(file);
    store.SetInt("coins", 5);
    store.SetText("playerName", "Bob");
    store.SetText("switched", "text first");
    // Text first, then an integer: the row must end with text_value back at NULL, which shows that
    // a write sets both columns.
    store.SetInt("switched", 1);
  }
  RawConnection raw(file);
  // group_concat joins all the names, so a second table would appear in the result and break the
  // match.
  EXPECT_EQ(raw.Text("SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"), "prefs");
  EXPECT_EQ(raw.Text("SELECT group_concat(name || ':' || type || ':' || pk) FROM pragma_table_info('prefs')"),
            "key:TEXT:1,int_value:INTEGER:0,text_value:TEXT:0");
  EXPECT_EQ(raw.Text("SELECT typeof(int_value) || ',' || typeof(text_value) FROM prefs WHERE key = 'coins'"),
            "integer,null");
  EXPECT_EQ(raw.Text("SELECT typeof(int_value) || ',' || typeof(text_value) FROM prefs WHERE key = 'playerName'"),
            "null,text");
  EXPECT_EQ(raw.Text("SELECT typeof(int_value) || ',' || typeof(text_value) FROM prefs WHERE key = 'switched'"),
            "integer,null");
  // Write-ahead logging is recorded in the file itself, so a fresh connection that reports
  // "delete" shows the store did not switch the file to it.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "delete");
}

TEST(PrefsStore, KeysAndValuesAreStoredVerbatim) {
  // The sample with a NUL is given its length, 3 + 1 + 6 = 10, because a plain literal would end
  // at the NUL and leave just "nul".
  const std::vector<std::string> samples = {
      "it's",
      "\"quoted\"",
      "'); DROP TABLE prefs; --",
      "x' OR '1'='1",
      "?1 ?2 :name @p $v %",
      "line\nbreak\ttab\r",
      std::string("nul\0inside", 10),
      "\xff\xfe not utf-8 \x80",
      "\xf0\x9f\x8f\x83 runner",
      std::string(100000, 'z'),
  };
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    PrefsStore store = PrefsStore::Open(file);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Each text's value is the next sample, and the last key, number 9, wraps round to sample 0.
      // So every sample serves once as a key and once as a value, and no key is paired with
      // itself.
      store.SetText(samples[i], samples[(i + 1) % samples.size()]);
      // The prefix gives the integers keys of their own; without it they would replace the texts
      // just written.
      store.SetInt("int:" + samples[i], static_cast<std::int32_t>(i));
    }
  }
  PrefsStore store = PrefsStore::Open(file);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(store.GetText(samples[i]), samples[(i + 1) % samples.size()]) << "key #" << i;
    EXPECT_EQ(store.GetInt("int:" + samples[i], -1), static_cast<std::int32_t>(i)) << "key #" << i;
  }
  EXPECT_EQ(store.List().size(), 2 * samples.size());
  // A key that differs only after a NUL byte is a different key.
  EXPECT_EQ(store.GetText(std::string("nul", 3), "absent"), "absent");
}

TEST(PrefsStore, RowsOfAnotherShapeReadAsAbsent) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  { PrefsStore created = PrefsStore::Open(file); }
  {
    // Rows another program might write into the public file.
    RawConnection raw(file);
    // Column affinity leaves 1.5 a real and the blob a blob, so these types do reach the file.
    // 4294967296 is 2^32: cut to 32 bits it would read as 0, so the range has to be checked before
    // narrowing.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('both', 1, 'one'), ('neither', NULL, NULL), "
                       "('wide', 4294967296, NULL), ('blob', NULL, x'00ff'), ('real', 1.5, NULL), "
                       "('fine', -7, NULL)"),
              SQLITE_OK);
  }
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings);
  // Odd rows are no reason to warn about the file or to refuse it.
  EXPECT_EQ(warnings.str(), "");
  for (const char* key : {"both", "neither", "wide", "blob", "real"}) {
    EXPECT_EQ(store.GetInt(key, 11), 11) << key;
    EXPECT_EQ(store.GetText(key, "d"), "d") << key;
  }
  EXPECT_EQ(store.GetInt("fine"), -7);
  // Six rows went in and one comes out: List leaves out the same rows that the getters treat as
  // absent.
  ASSERT_EQ(store.List().size(), 1u);
  EXPECT_EQ(store.List()[0].key, "fine");
  // Writing such a key gives it a proper value again.
  store.SetInt("both", 2);
  // The row held 1 and 'one'. It reads as 2 only if the write also cleared the text, since a row
  // with both columns set counts as absent.
  EXPECT_EQ(store.GetInt("both"), 2);
}

TEST(PrefsStore, AMovedStoreKeepsWorking) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  PrefsStore first = PrefsStore::Open(file);
  first.SetInt("coins", 1);
  PrefsStore second = std::move(first);
  second.SetInt("coins", 2);
  PrefsStore third = PrefsStore::InMemory();
  // Assigning over a store in memory must hand over the file as well as the values; the checks
  // below fail if `third` stays in memory.
  third = std::move(second);
  third.SetInt("coins", 3);
  EXPECT_TRUE(third.persistent());
  // `third` is still open and holds the file, so this opening can only read what is saved, and the
  // 3 must already be on disk.
  EXPECT_EQ(PrefsStore::Open(file).GetInt("coins"), 3);
}

}  // namespace
}  // namespace tr
