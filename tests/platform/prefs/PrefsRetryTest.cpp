// A file that another program keeps locked for a while: what the game writes meanwhile is kept in memory and
// reaches the file with the next write once the lock is gone, or when the store closes.
#include <gtest/gtest.h>

#include <sstream>

#include "RawConnection.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

using test::Lines;
using test::RawConnection;
using test::TempFolder;

constexpr PrefsStore::Options kRetryWait{.busyTimeoutMs = 20};

class PrefsBusyFile : public testing::Test {
 protected:
  std::string IntOnDisk(const char* key) {
    RawConnection raw(file);
    return raw.Text(std::string("SELECT int_value FROM prefs WHERE key = '") + key + "'");
  }

  TempFolder folder;
  std::filesystem::path file = folder / "prefs.sqlite3";
  std::ostringstream warnings;
};

TEST_F(PrefsBusyFile, WritesRefusedWhileItIsLockedReachTheFileWithTheNextWrite) {
  PrefsStore store = PrefsStore::Open(file, warnings, kRetryWait);
  store.SetInt("coins", 10);
  store.SetInt("playerLevel", 2);
  {
    RawConnection reader(file);
    ASSERT_EQ(reader.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // a tool in the middle of its own work
    store.SetInt("coins", 20);
    store.SetTogether({{"coins", 15}, {"skin:MintState", 1}});
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.saveProblem(), "another program is using the save file");
    EXPECT_EQ(store.GetInt("coins"), 15) << "the game goes on with what it wrote";
    ASSERT_EQ(reader.Exec("COMMIT"), SQLITE_OK);
  }
  EXPECT_EQ(IntOnDisk("coins"), "10") << "nothing reached the file while it was locked";

  store.SetInt("levelsCompleted", 1);  // the lock is gone: this write takes the waiting ones along
  EXPECT_TRUE(store.persistent());
  EXPECT_EQ(store.saveProblem(), "");
  EXPECT_EQ(IntOnDisk("coins"), "15");
  EXPECT_EQ(IntOnDisk("skin:MintState"), "1");
  EXPECT_EQ(IntOnDisk("levelsCompleted"), "1");
  EXPECT_EQ(IntOnDisk("playerLevel"), "2");

  const auto lines = Lines(warnings.str());
  ASSERT_EQ(lines.size(), 2u) << warnings.str();
  EXPECT_NE(lines[0].find("cannot write \"coins\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("locked by another program"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("copy of the game"), std::string::npos) << "who holds the lock is not known: " << lines[0];
  EXPECT_NE(lines[1].find("saved"), std::string::npos) << lines[1];
}

TEST_F(PrefsBusyFile, WritesStillWaitingWhenTheStoreClosesAreSavedThenIfTheLockIsGone) {
  {
    PrefsStore store = PrefsStore::Open(file, warnings, kRetryWait);
    RawConnection reader(file);
    ASSERT_EQ(reader.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store.SetInt("coins", 30);
    ASSERT_EQ(reader.Exec("COMMIT"), SQLITE_OK);
  }
  EXPECT_EQ(IntOnDisk("coins"), "30");
  EXPECT_NE(warnings.str().find("saved to"), std::string::npos) << warnings.str();
}

TEST_F(PrefsBusyFile, WritesThatCannotBeSavedEvenAtTheEndAreNamedAsLost) {
  RawConnection reader(file);
  {
    PrefsStore store = PrefsStore::Open(file, warnings, kRetryWait);
    ASSERT_EQ(reader.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store.SetInt("coins", 30);
    store.SetText("playerName", "Ann");
  }
  ASSERT_EQ(reader.Exec("COMMIT"), SQLITE_OK);
  const auto lines = Lines(warnings.str());
  ASSERT_EQ(lines.size(), 2u) << warnings.str();
  EXPECT_NE(lines[1].find("\"coins\", \"playerName\" could not be saved"), std::string::npos) << lines[1];
  EXPECT_EQ(IntOnDisk("coins"), "<none>");
}

// A read while another program writes for longer than the store waits gives what the store last saw, not the
// caller's default: otherwise coins read as 0 would be written back as 0 plus what was earned.
TEST_F(PrefsBusyFile, AReadThatCannotReachTheFileGivesTheValueLastSeen) {
  PrefsStore store = PrefsStore::Open(file, warnings, kRetryWait);
  store.SetInt("coins", 420);
  EXPECT_EQ(store.GetInt("playerLevel", 1), 1);
  RawConnection writer(file);
  ASSERT_EQ(writer.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  EXPECT_EQ(store.GetInt("coins"), 420);
  EXPECT_EQ(store.GetInt("playerLevel", 1), 1);
  EXPECT_EQ(store.GetText("playerName", "New Player"), "New Player") << "never seen: the default";
  ASSERT_EQ(writer.Exec("COMMIT"), SQLITE_OK);
  EXPECT_NE(warnings.str().find("cannot read"), std::string::npos) << warnings.str();
}

}  // namespace
}  // namespace tr
