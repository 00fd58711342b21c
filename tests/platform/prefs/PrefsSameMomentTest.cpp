// Another program making the store's table at the very moment the store opens the file: the store sees the
// file as in use or as a store, never as a file to move aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <sstream>

#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

constexpr int kOpens = 1500;
constexpr useconds_t kPauseUs = 100;

// The other program: makes the table and takes it away again, as fast as it can, until it is killed.
[[noreturn]] void MakeAndDropTheTable(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  sqlite3_busy_timeout(db, 1000);
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  for (;;) {
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)",
                 nullptr, nullptr, nullptr);
    usleep(kPauseUs);  // long enough for the store to get the lock now and then, short against its opening
    sqlite3_exec(db, "DROP TABLE IF EXISTS prefs", nullptr, nullptr, nullptr);
    usleep(kPauseUs);
  }
}

TEST(PrefsSameMoment, ATableBeingMadeByAnotherProgramIsNeverTakenForAnotherProgramsFile) {
  test::TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) MakeAndDropTheTable(file);

  int opened = 0;
  std::string wrong;
  for (int i = 0; i < kOpens && wrong.empty(); ++i) {
    std::ostringstream warnings;
    PrefsStore store = PrefsStore::Open(file, warnings, {.busyTimeoutMs = 2000});
    opened += store.persistent() ? 1 : 0;
    const std::string said = warnings.str();
    if (said.find("damaged") != std::string::npos) wrong = said;
  }
  kill(other, SIGKILL);
  waitpid(other, nullptr, 0);

  EXPECT_EQ(wrong, "");
  EXPECT_GT(opened, 0);
  const std::vector<std::string> onlyTheStore = {"prefs.sqlite3"};
  EXPECT_EQ(folder.Names(), onlyTheStore) << "nothing was moved aside";
}

}  // namespace
}  // namespace tr
