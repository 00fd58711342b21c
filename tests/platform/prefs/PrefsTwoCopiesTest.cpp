// Two copies of the game on one store: the first holds the file; the second reads what is saved, saves
// nothing and says so, so that neither writes its counts over the other's.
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

// In the test of two open copies the holder keeps the file throughout, so a longer wait would only
// slow the refusal.
constexpr PrefsStore::Options kHoldWait{.busyTimeoutMs = 20};

TEST(PrefsTwoCopies, TheSecondCopyReadsTheProgressButSavesNothing) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  { PrefsStore::Open(file).SetInt("coins", 100); }

  // The store that saved 100 was a temporary, closed at the end of its statement, so `first` finds
  // the file free. Its messages go to std::cerr, which leaves `warnings` with the second copy's
  // alone.
  PrefsStore first = PrefsStore::Open(file, std::cerr, kHoldWait);
  std::ostringstream warnings;
  PrefsStore second = PrefsStore::Open(file, warnings, kHoldWait);
  ASSERT_TRUE(first.persistent());
  EXPECT_FALSE(second.persistent());
  EXPECT_EQ(second.saveProblem(), "another copy of the game is running");
  const auto lines = Lines(warnings.str());
  ASSERT_EQ(lines.size(), 1u) << warnings.str();
  EXPECT_NE(lines[0].find("in use by another running copy of the game"), std::string::npos) << lines[0];

  // Both earn coins from the balance each read.
  const std::int32_t firstRead = first.GetInt("coins");
  // Read after opening but before either copy writes, so both start from 100.
  const std::int32_t secondRead = second.GetInt("coins");
  EXPECT_EQ(secondRead, 100) << "the second copy plays on with the saved progress";
  first.SetInt("coins", firstRead + 10);
  second.SetInt("coins", secondRead + 5);
  // 100 + 5 = 105 exists in the second copy's memory only.
  EXPECT_EQ(second.GetInt("coins"), 105);
  EXPECT_TRUE(first.persistent());
  EXPECT_FALSE(second.persistent());
  {
    RawConnection raw(file);
    // 100 + 10 = 110 from the holder; 105 here would mean the second copy had written over it.
    EXPECT_EQ(raw.Text("SELECT int_value FROM prefs WHERE key = 'coins'"), "110") << "the holder's write stands";
  }
  const std::vector<std::string> onlyTheStore = {"prefs.sqlite3"};
  EXPECT_EQ(folder.Names(), onlyTheStore);
}

TEST(PrefsTwoCopies, TheFileIsFreeForTheNextCopyOnceTheHolderCloses) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    PrefsStore first = PrefsStore::Open(file, std::cerr, kHoldWait);
    first.SetInt("coins", 1);
  }
  std::ostringstream warnings;
  PrefsStore next = PrefsStore::Open(file, warnings, kHoldWait);
  // The block's end destroyed `first`, and that alone must release the hold; no explicit call is
  // made.
  EXPECT_TRUE(next.persistent());
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(next.saveProblem(), "");
}

TEST(PrefsTwoCopies, AStoreThatCouldNotUseItsFileDoesNotKeepOthersOut) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    RawConnection raw(file);
    // A view takes the name that the store needs for its table, so the file opens as a database
    // but cannot serve as a store.
    ASSERT_EQ(raw.Exec("CREATE VIEW prefs AS SELECT 1 AS key"), SQLITE_OK);
  }
  std::ostringstream warnings;
  PrefsStore refused = PrefsStore::Open(file, warnings, kHoldWait);
  ASSERT_FALSE(refused.persistent());
  std::ostringstream again;
  // `refused` is still alive here, so a hold it had failed to give up would show as "in use". This
  // store may be refused too, because of the view; only the reason matters.
  PrefsStore other = PrefsStore::Open(file, again, kHoldWait);
  EXPECT_EQ(again.str().find("in use"), std::string::npos) << again.str();
}

TEST(PrefsTwoCopies, AStoreInMemoryHasNoProblemToReport) {
  EXPECT_EQ(PrefsStore::InMemory().saveProblem(), "");
  std::ostringstream warnings;
  // An empty path also leaves nowhere to save, but here a file was asked for, so unlike InMemory
  // the store must report a problem.
  EXPECT_NE(PrefsStore::Open("", warnings).saveProblem(), "");
}

}  // namespace
}  // namespace tr
