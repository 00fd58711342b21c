// A writer process killed at a random moment, again and again, never loses a write it was told had finished,
// and never leaves a damaged file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "RawConnection.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempFolder.h"

namespace tr {
namespace {

constexpr int kRounds = 200;
// A writer is killed at a random moment within its life span, which starts at kShortestSpanUs and widens
// while rounds end before any write finished (a machine with slow syncs), up to kLongestSpanUs.
constexpr double kShortestSpanUs = 30000.0;
constexpr double kLongestSpanUs = 1000000.0;
constexpr int kSharedKeys = 6;  // keys every round overwrites

// Writer -> test protocol, one line per write(2), each far below PIPE_BUF so that a line arrives whole or not
// at all: "S <key> i <value>" or "S <key> t <length> <letter>" (a text of one repeated letter) before a write
// starts, "D" once it has returned, "W <text>" for a warning.
void SendLine(int fd, const std::string& line) {
  const std::string withEnd = line + "\n";
  [[maybe_unused]] const ssize_t written = write(fd, withEnd.data(), withEnd.size());
}

[[noreturn]] void RunWriter(const std::filesystem::path& file, int round, unsigned seed, int fd) {
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings);
  if (!warnings.str().empty() || !store.persistent()) {
    SendLine(fd, "W " + warnings.str().substr(0, 200));
    _exit(3);
  }
  std::mt19937 random(seed);
  for (int i = 0; i < 1000000; ++i) {
    const std::string key = random() % 2 == 0 ? "shared" + std::to_string(random() % kSharedKeys)
                                              : "r" + std::to_string(round) + "_" + std::to_string(i);
    if (random() % 2 == 0) {
      const auto value = static_cast<std::int32_t>(random());
      SendLine(fd, "S " + key + " i " + std::to_string(value));
      store.SetInt(key, value);
    } else {
      // Lengths up to a few pages, so that some writes touch more than one page; 0 tests the empty text.
      const std::size_t length = random() % 6000;
      const char letter = static_cast<char>('a' + random() % 26);
      SendLine(fd, "S " + key + " t " + std::to_string(length) + " " + letter);
      const std::string value(length, letter);
      store.SetText(key, value);
    }
    SendLine(fd, "D");
  }
  pause();
  _exit(0);
}

using Possible = std::vector<std::optional<PrefsStore::Value>>;  // nullopt: the key may be absent

// Follows the writer's lines: each finished write fixes its key's value; a write that started but was not
// reported finished may or may not have landed, so it adds a possibility.
class WriteLog {
 public:
  void Feed(const std::string& bytes) {
    pending_ += bytes;
    std::string::size_type end = 0;
    while ((end = pending_.find('\n')) != std::string::npos) {
      Apply(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
  }

  // The writer is dead: a write it started last may be in the file or not.
  void EndRound() {
    if (inFlight_) {
      auto& possible = possible_[inFlight_->first];
      if (possible.empty()) possible.push_back(std::nullopt);
      possible.push_back(inFlight_->second);
    }
    inFlight_.reset();
  }

  const std::map<std::string, Possible>& PossibleValues() const { return possible_; }
  int Finished() const { return finished_; }
  const std::string& Warnings() const { return warnings_; }

 private:
  void Apply(const std::string& line) {
    if (line.rfind("W ", 0) == 0) {
      warnings_ += line + "\n";
    } else if (line.rfind("S ", 0) == 0) {
      const auto keyEnd = line.find(' ', 2);
      const std::string key = line.substr(2, keyEnd - 2);
      const char type = line[keyEnd + 1];
      const std::string value = line.substr(keyEnd + 3);
      if (type == 'i') {
        inFlight_.emplace(key, PrefsStore::Value(static_cast<std::int32_t>(std::stol(value))));
      } else {
        inFlight_.emplace(key, PrefsStore::Value(std::string(std::stoul(value), value.back())));
      }
    } else if (line == "D" && inFlight_) {
      possible_[inFlight_->first] = {inFlight_->second};
      inFlight_.reset();
      ++finished_;
    }
  }

  std::string pending_;
  std::optional<std::pair<std::string, PrefsStore::Value>> inFlight_;
  std::map<std::string, Possible> possible_;
  int finished_ = 0;
  std::string warnings_;
};

std::string Describe(const std::optional<PrefsStore::Value>& value) {
  if (!value) return "nothing";
  if (const auto* number = std::get_if<std::int32_t>(&*value)) return std::to_string(*number);
  const auto& text = std::get<std::string>(*value);
  return "a text of " + std::to_string(text.size()) + " bytes";
}

// Reads what the writer sends until `deadline` (or its end), so that it never blocks on a full pipe.
bool Drain(int fd, WriteLog& log, std::optional<std::chrono::steady_clock::time_point> deadline) {
  char buffer[65536];
  for (;;) {
    int timeoutMs = -1;
    if (deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return true;
      timeoutMs = static_cast<int>((left.count() + 999) / 1000);
    }
    pollfd waiting{fd, POLLIN, 0};
    const int ready = poll(&waiting, 1, timeoutMs);
    if (ready < 0) return false;
    if (ready == 0) continue;
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return got == 0;
    log.Feed(std::string(buffer, static_cast<std::size_t>(got)));
  }
}

TEST(PrefsKill, AcknowledgedWritesSurviveSigkillMidWrite) {
  test::TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  std::mt19937 random(1234567u);
  WriteLog log;
  double spanUs = kShortestSpanUs;

  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const auto seed = static_cast<unsigned>(random());  // mt19937 draws 32-bit values
    const auto life = std::chrono::microseconds(random() % static_cast<unsigned>(spanUs));
    const int finishedBefore = log.Finished();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(file, round, seed, fds[1]);
    }
    close(fds[1]);
    const bool drained = Drain(fds[0], log, std::chrono::steady_clock::now() + life);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const bool drainedRest = Drain(fds[0], log, std::nullopt);
    close(fds[0]);
    ASSERT_TRUE(drained && drainedRest) << "round " << round;
    log.EndRound();
    const double widen = log.Finished() > finishedBefore ? 0.9 : 1.5;
    spanUs = std::clamp(spanUs * widen, kShortestSpanUs, kLongestSpanUs);
    ASSERT_EQ(log.Warnings(), "") << "round " << round;
  }
  EXPECT_GT(log.Finished(), 0) << "no write finished in any round; the writer never got going";

  {
    test::RawConnection raw(file);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
  }
  std::ostringstream warnings;
  PrefsStore store = PrefsStore::Open(file, warnings);
  EXPECT_EQ(warnings.str(), "");
  ASSERT_TRUE(store.persistent());

  int wrong = 0;
  std::string examples;
  for (const auto& [key, possible] : log.PossibleValues()) {
    const std::optional<PrefsStore::Entry> entry = store.Find(key);
    const std::optional<PrefsStore::Value> actual = entry ? std::optional(entry->value) : std::nullopt;
    if (std::find(possible.begin(), possible.end(), actual) == possible.end() && ++wrong <= 5) {
      examples += "  " + key + " holds " + Describe(actual) + ", which no write left there\n";
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << log.PossibleValues().size() << " keys written, for example:\n" << examples;
  for (const auto& entry : store.List()) {
    EXPECT_TRUE(log.PossibleValues().count(entry.key)) << "unexpected key " << entry.key;
  }
  const std::vector<std::string> onlyTheStore = {"prefs.sqlite3"};
  EXPECT_EQ(folder.Names(), onlyTheStore);
}

}  // namespace
}  // namespace tr
