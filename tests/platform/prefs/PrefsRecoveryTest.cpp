// What the store does with a file it cannot use as it is: damaged files are moved aside and replaced, files
// that cannot be opened or written are left alone while the store runs in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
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
using test::WriteBytes;

// Brings a store file into a bad or blocked state, opens it, and checks values, warnings, file
// bytes and folder contents afterwards. Damaged content must be renamed and replaced by a working
// store, while a path that is blocked, read-only or locked must be left alone with the store
// running in memory, which ExpectInMemoryFallback checks. Raw connections play a second copy of
// the program holding a lock. Tests with such locks open the store with this short wait, so that
// giving up takes 20 ms.
constexpr PrefsStore::Options kShortWait{.busyTimeoutMs = 20};

// A fixed seed makes std::mt19937 produce the same bytes on each run, so a failure can be
// repeated.
std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFFu);
  return bytes;
}

// A store file of many pages, so that cutting it short loses part of its table.
void WriteLargeStore(const std::filesystem::path& file) {
  // Opened first so that the prefs table exists for the raw inserts. Both connections close on
  // return, before the caller reads or cuts the file.
  PrefsStore store = PrefsStore::Open(file);
  RawConnection raw(file);
  // One transaction for all rows; otherwise each of the 400 inserts would commit, and sync, on its
  // own.
  raw.Exec("BEGIN");
  for (int i = 0; i < 400; ++i) {
    // Fills the columns by position, so it relies on the store creating them in the order key,
    // int_value, text_value. The texts alone come to 400 * 300 = 120000 bytes, about 30 pages of
    // 4096 bytes.
    raw.Exec("INSERT INTO prefs VALUES('key" + std::to_string(i) + "', NULL, '" + std::string(300, 'v') + "')");
  }
  raw.Exec("COMMIT");
}

// Gives back bare names, not paths, so callers join them with the folder before reading.
std::vector<std::string> CorruptCopies(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const auto& name : folder.Names()) {
    // Searching backwards from position 0 can only match at the start of the name. The part after
    // the prefix is left open.
    if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0) found.push_back(name);
  }
  return found;
}

struct DamageCase {
  const char* name;
  // Must leave no connection open on the file, because the returned bytes are later compared with
  // the moved copy.
  std::string (*make)(const std::filesystem::path& file);  // writes the damaged file, returns its bytes
};

class PrefsDamagedFile : public testing::TestWithParam<DamageCase> {};

TEST_P(PrefsDamagedFile, IsMovedAsideWithOneWarningAndReplacedByAnEmptyStore) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  // Recorded before the store opens the file, so a repair attempt that changed it before the move
  // would be noticed.
  const std::string damagedBytes = GetParam().make(file);

  std::ostringstream warnings;
  {
    PrefsStore store = PrefsStore::Open(file, warnings);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.List().empty());
    // Written so that the reopening below can show that the replacement is a file that keeps its
    // values.
    store.SetInt("coins", 3);
  }
  const auto lines = Lines(warnings.str());
  ASSERT_EQ(lines.size(), 1u) << warnings.str();
  EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];

  const auto copies = CorruptCopies(folder);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadBytes(folder / copies[0]), damagedBytes);
  EXPECT_NE(lines[0].find(copies[0]), std::string::npos) << "the warning names the moved file: " << lines[0];

  // The new file is a working store, and opening it again warns no more.
  std::ostringstream again;
  // The temporary store lives until the end of this statement, so the value is read, and the file
  // closed again, before the warnings are checked.
  EXPECT_EQ(PrefsStore::Open(file, again).GetInt("coins"), 3);
  EXPECT_EQ(again.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsDamagedFile,
    testing::Values(DamageCase{"RandomBytes",
                               [](const std::filesystem::path& file) {
                                 // Noise from the first byte on, so not even the SQLite file
                                 // header is there.
                                 const std::string bytes = RandomBytes(8192, 7);
                                 test::WriteBytes(file, bytes);
                                 return bytes;
                               }},
                    DamageCase{"TruncatedDatabase",
                               [](const std::filesystem::path& file) {
                                 WriteLargeStore(file);
                                 const std::string whole = ReadBytes(file);
                                 // The first page survives, and with it a valid header, but pages
                                 // that the table refers to are gone.
                                 const std::string half = whole.substr(0, whole.size() / 2);
                                 test::WriteBytes(file, half);
                                 return half;
                               }},
                    DamageCase{"OverwrittenPages",
                               [](const std::filesystem::path& file) {
                                 WriteLargeStore(file);
                                 std::string bytes = ReadBytes(file);
                                 // Three pages of 4096 bytes. They fit well inside the large
                                 // store, so the replacement keeps the file's length and only its
                                 // content is wrong.
                                 const std::string noise = RandomBytes(4096 * 3, 11);
                                 bytes.replace(4096, noise.size(), noise);  // keeps the header, wrecks pages 2 to 4
                                 test::WriteBytes(file, bytes);
                                 return bytes;
                               }},
                    DamageCase{
                        "AnotherProgramsDatabase",
                        [](const std::filesystem::path& file) {
                          {
                            // A sound SQLite file without any prefs table also counts as damaged
                            // here, unlike a prefs table with the wrong columns, which stays in
                            // place. The inner block closes the connection before the bytes are
                            // read.
                            RawConnection raw(file);
                            raw.Exec(
                                "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
                          }
                          return ReadBytes(file);
                        }}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

// SQLite takes a file of zero length for a new database, so there is nothing to rescue, move or
// warn about.
TEST(PrefsRecovery, AnEmptyFileIsAnEmptyStore) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  WriteBytes(file, "");
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings);
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(warnings.str(), "");
  EXPECT_TRUE(CorruptCopies(folder).empty());
}

// Checks the common promise of every unusable path: one warning, a store that works in memory and says so,
// nothing renamed.
void ExpectInMemoryFallback(PrefsStore& store, const std::ostringstream& warnings, const TempFolder& folder,
                            const char* reasonWord) {
  // Counts the warnings since opening, so a caller must not have caused another one before
  // calling.
  const auto lines = Lines(warnings.str());
  ASSERT_EQ(lines.size(), 1u) << warnings.str();
  EXPECT_NE(lines[0].find(reasonWord), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("not be saved"), std::string::npos) << lines[0];
  EXPECT_FALSE(store.persistent());
  // Overwrites 'coins' in the store, so a caller that wants to see the value read from the file
  // has to check it before calling.
  store.SetInt("coins", 8);
  EXPECT_EQ(store.GetInt("coins"), 8);
  EXPECT_TRUE(CorruptCopies(folder).empty());
}

TEST(PrefsRecovery, AFolderWhereTheFileShouldBeIsLeftAlone) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  std::filesystem::create_directory(file);
  // Content inside the folder makes it visible if the folder were emptied or replaced.
  WriteBytes(file / "keep.txt", "mine");
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings);
  ExpectInMemoryFallback(store, warnings, folder, "cannot");
  // The store still reports the path it was asked for, even though it is not using it.
  EXPECT_EQ(store.file(), file);
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_EQ(ReadBytes(file / "keep.txt"), "mine");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite3"});
}

TEST(PrefsRecovery, AFileWhereTheFolderShouldBeIsLeftAlone) {
  TempFolder folder;
  // A plain file takes the name of the parent folder, so that folder can neither be created nor
  // entered.
  WriteBytes(folder / "tumblerun", "not a folder");
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(folder / "tumblerun/prefs.sqlite3", warnings);
  ExpectInMemoryFallback(store, warnings, folder, "folder");
  EXPECT_EQ(ReadBytes(folder / "tumblerun"), "not a folder");
}

TEST(PrefsRecovery, AReadOnlyFileKeepsItsValuesInMemory) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files anyway";
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  { PrefsStore::Open(file).SetInt("coins", 40); }
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  // The folder is closed to writing too, so no journal or renamed copy can be made beside the
  // file. Execute permission stays, because without it the file inside could not be reached.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string before = ReadBytes(file);
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings);
  // Has to come before the common check, which sets 'coins' to 8.
  EXPECT_EQ(store.GetInt("coins"), 40);
  ExpectInMemoryFallback(store, warnings, folder, "read-only");
  EXPECT_EQ(ReadBytes(file), before);
}

TEST(PrefsRecovery, AFileLockedByAnotherCopyIsNeverReplaced) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  { PrefsStore::Open(file).SetInt("coins", 40); }
  const std::string before = ReadBytes(file);

  RawConnection otherCopy(file);
  // Held while the store opens, so the store meets the lock at once and cannot mistake a busy file
  // for a damaged one without failing this test.
  ASSERT_EQ(otherCopy.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings, kShortWait);
  ExpectInMemoryFallback(store, warnings, folder, "locked");
  // Released first, since the checks below need to read the file.
  ASSERT_EQ(otherCopy.Exec("COMMIT"), SQLITE_OK);

  EXPECT_EQ(ReadBytes(file), before);
  // The old 40, not the 8 that the common check stored in memory, must still be in the file.
  EXPECT_EQ(PrefsStore::Open(file).GetInt("coins"), 40);
}

TEST(PrefsRecovery, AFileWhoseWriteLockIsTakenIsReadIntoMemory) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  { PrefsStore::Open(file).SetText("playerName", "Bob"); }

  RawConnection otherCopy(file);
  ASSERT_EQ(otherCopy.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // readers may still read, nobody else may write
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings, kShortWait);
  // Unlike under the exclusive lock above, the stored value is expected here, because this lock
  // leaves reading possible.
  EXPECT_EQ(store.GetText("playerName"), "Bob");
  ExpectInMemoryFallback(store, warnings, folder, "locked");
  ASSERT_EQ(otherCopy.Exec("COMMIT"), SQLITE_OK);
  // The second argument is what GetInt returns for an absent key. The file never held 'coins', so
  // an 8 here would have come from the common check.
  EXPECT_EQ(PrefsStore::Open(file).GetInt("coins", -1), -1) << "the in-memory write must not reach the file";
}

TEST(PrefsRecovery, ValuesWrittenTogetherReachTheFileTogetherOrNotAtAll) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings, kShortWait);
  store.SetTogether({{"coins", 40}, {"skin:Blueberry", 1}, {"Skin Selected", std::string("Blueberry")}});
  {
    // Reads through a second connection while the store is still open, which shows that the values
    // were committed by the time SetTogether returned, not only on closing.
    RawConnection other(file);
    EXPECT_EQ(other.Text("SELECT int_value FROM prefs WHERE key = 'coins'"), "40");
    EXPECT_EQ(other.Text("SELECT int_value FROM prefs WHERE key = 'skin:Blueberry'"), "1");
    EXPECT_EQ(other.Text("SELECT text_value FROM prefs WHERE key = 'Skin Selected'"), "Blueberry");
  }
  {
    RawConnection otherCopy(file);
    // Taken after the store has opened normally, so it is the write that fails and not the
    // opening.
    ASSERT_EQ(otherCopy.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store.SetTogether({{"coins", 10}, {"skin:Mint", 1}});
    ASSERT_EQ(otherCopy.Exec("COMMIT"), SQLITE_OK);
  }
  const auto lines = Lines(warnings.str());
  ASSERT_EQ(lines.size(), 1u) << warnings.str();
  // One warning covers the whole group and lists its keys in the order they were given.
  EXPECT_NE(lines[0].find("\"coins\", \"skin:Mint\""), std::string::npos) << lines[0];
  EXPECT_EQ(store.GetInt("coins"), 10) << "the session goes on with both";
  EXPECT_EQ(store.GetInt("skin:Mint"), 1);
  // A fresh store sees only what is on disk. A 10 here, or a 1 for the second key, would mean that
  // half of the group had been saved.
  PrefsStore onDisk = PrefsStore::Open(file);
  EXPECT_EQ(onDisk.GetInt("coins"), 40) << "and the file has neither";
  EXPECT_EQ(onDisk.GetInt("skin:Mint", -1), -1);
}

TEST(PrefsRecovery, NoLocationMeansMemoryWithAWarning) {
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open("", warnings);
  EXPECT_FALSE(store.persistent());
  // Only the number of warnings is checked; there is no folder in this test to search for moved
  // copies, so the common check does not apply.
  EXPECT_EQ(Lines(warnings.str()).size(), 1u);
  store.SetInt("coins", 1);
  EXPECT_EQ(store.GetInt("coins"), 1);
}

}  // namespace
}  // namespace tr
