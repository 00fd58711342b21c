// The list / get / set command of the command line tool, as its user sees it.
#include "platform/prefs/PrefsCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "RawConnection.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

// Runs the list, get and set actions against real stores and checks exit code, output and error
// text separately. Each test prepares a store, builds a PrefsCommand (mostly through the small
// helpers below) and hands both to RunCommand, which captures the two streams. Tests about
// printing use a store in memory, while the two that depend on the file use a temporary folder:
// one reopens the file, the other locks it.
struct CommandRun {
  // Starts at -1 so that a result nobody filled in cannot pass for the success code 0.
  int exitCode = -1;
  std::string out;
  std::string err;
};

CommandRun RunCommand(PrefsStore& store, const PrefsCommand& command) {
  std::ostringstream out;
  std::ostringstream err;
  CommandRun run;
  run.exitCode = RunPrefsCommand(store, command, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The last two fields are the integer and the text to store; a get carries neither.
PrefsCommand Get(std::string key) { return PrefsCommand{PrefsCommand::Action::Get, std::move(key), {}, {}}; }
PrefsCommand SetInt(std::string key, std::int32_t value) {
  return PrefsCommand{PrefsCommand::Action::Set, std::move(key), value, {}};
}
PrefsCommand SetText(std::string key, std::string value) {
  return PrefsCommand{PrefsCommand::Action::Set, std::move(key), {}, std::move(value)};
}

TEST(PrefsCommand, ListPrintsOneSortedLinePerKey) {
  PrefsStore store = PrefsStore::InMemory();
  store.SetText("playerName", "Bob");
  store.SetInt("coins", 5);
  store.SetText("Skin Selected", "");
  store.SetInt("levelsCompleted", -2);
  // A quote, a backslash, a line break and a control byte in one value, so that each kind of
  // escape shows up in the listing.
  store.SetText("quote", "say \"hi\"\\\n\x01");
  store.SetText("bytes", "caf\xc3\xa9 \xff");
  const CommandRun run = RunCommand(store, PrefsCommand{});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "Skin Selected = \"\"\n"
            "bytes = \"caf\xc3\xa9 \\u00ff\"\n"
            "coins = 5\n"
            "levelsCompleted = -2\n"
            "playerName = \"Bob\"\n"
            "quote = \"say \\\"hi\\\"\\\\\\n\\u0001\"\n");
}

TEST(PrefsCommand, ListQuotesKeysThatCouldBeMisread) {
  PrefsStore store = PrefsStore::InMemory();
  store.SetInt("two\nlines", 1);
  store.SetInt("a = b", 2);
  store.SetInt("", 3);
  store.SetInt(" padded", 4);
  // A line break or " = " inside a key, or a space in front of it, would make the line ambiguous,
  // so such keys are printed as JSON strings, unlike the bare keys in the test above.
  EXPECT_EQ(RunCommand(store, PrefsCommand{}).out,
            "\"\" = 3\n"
            "\" padded\" = 4\n"
            "\"a = b\" = 2\n"
            "\"two\\nlines\" = 1\n");
}

TEST(PrefsCommand, ListOfAnEmptyStorePrintsNothing) {
  PrefsStore store = PrefsStore::InMemory();
  const CommandRun run = RunCommand(store, PrefsCommand{});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "");
}

TEST(PrefsCommand, GetPrintsTheValueAlone) {
  PrefsStore store = PrefsStore::InMemory();
  store.SetInt("coins", -15);
  store.SetText("playerName", "Bob \"B\"\n2");
  store.SetText("empty", "");

  // Get writes a text raw, without quotes or escapes, and adds one line break. The line break
  // inside the player name therefore reaches the output as it is, and the value takes two lines.
  const struct {
    const char* key;
    const char* out;
  } cases[] = {{"coins", "-15\n"}, {"playerName", "Bob \"B\"\n2\n"}, {"empty", "\n"}};
  for (const auto& c : cases) {
    const CommandRun run = RunCommand(store, Get(c.key));
    EXPECT_EQ(run.exitCode, 0) << c.key;
    EXPECT_EQ(run.out, c.out) << c.key;
    EXPECT_EQ(run.err, "") << c.key;
  }
}

TEST(PrefsCommand, GetOfAnAbsentKeyFails) {
  PrefsStore store = PrefsStore::InMemory();
  const CommandRun run = RunCommand(store, Get("coins"));
  EXPECT_EQ(run.exitCode, kPrefsFailed);
  // Nothing goes to the output stream on failure, so a script reading it cannot take an error
  // message for a value.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("\"coins\""), std::string::npos) << run.err;
}

TEST(PrefsCommand, SetStoresIntegersAndTexts) {
  test::TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    PrefsStore store = PrefsStore::Open(file);
    // The largest value a std::int32_t can hold.
    EXPECT_EQ(RunCommand(store, SetInt("coins", 2147483647)).exitCode, 0);
    EXPECT_EQ(RunCommand(store, SetText("playerName", "Ann")).exitCode, 0);
    // Stores a text under a key that held an integer; the text must replace the number, not stand
    // beside it.
    EXPECT_EQ(RunCommand(store, SetText("coins", "now a text")).exitCode, 0);
  }
  // The first store was closed at the end of the block, so these values can only come from the
  // file.
  PrefsStore store = PrefsStore::Open(file);
  EXPECT_EQ(store.GetText("coins"), "now a text");
  EXPECT_EQ(store.GetText("playerName"), "Ann");
}

TEST(PrefsCommand, SetNeedsExactlyOneValue) {
  PrefsStore store = PrefsStore::InMemory();
  // The first command has no value at all, the second has both an integer and a text. Both must be
  // refused as bad commands, with a message that mentions the option.
  for (const PrefsCommand& command : {PrefsCommand{PrefsCommand::Action::Set, "coins", {}, {}},
                                      PrefsCommand{PrefsCommand::Action::Set, "coins", 1, "one"}}) {
    const CommandRun run = RunCommand(store, command);
    EXPECT_EQ(run.exitCode, kPrefsBadCommand);
    EXPECT_NE(run.err.find("--int"), std::string::npos) << run.err;
  }
  // Checked after both runs: a refused command must not have stored one of its values on the way.
  EXPECT_TRUE(store.List().empty());
}

TEST(PrefsCommand, SetFailsWhenTheFileCannotBeWritten) {
  test::TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  { PrefsStore created = PrefsStore::Open(file); }
  test::RawConnection otherCopy(file);
  // Taken before the store opens and held until the test ends, so the set has no moment in which
  // it could reach the file.
  ASSERT_EQ(otherCopy.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
  std::ostringstream warnings;
  // Waits only 20 ms for the lock, which keeps the test quick.
  PrefsStore store = PrefsStore::Open(file, warnings, PrefsStore::Options{.busyTimeoutMs = 20});
  const CommandRun run = RunCommand(store, SetInt("coins", 1));
  EXPECT_EQ(run.exitCode, kPrefsFailed);
  EXPECT_NE(run.err.find("not saved"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tr
