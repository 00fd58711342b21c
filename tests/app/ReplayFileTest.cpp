// The recording format: what is written reads back the same, and a broken file is refused with the file, the
// line and the field of its first problem.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ReplayFile.h"

namespace tr {
namespace {

// Reads from memory; "bug.jsonl" is no file on disk, only the name that the expected messages
// begin with.
std::optional<ReplayRecording> Parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return ParseReplay(in, "bug.jsonl", error);
}

// The three fields here are enough for a header: the tests below read it without a time limit,
// saved values or assets.
constexpr const char* kHeader = R"({"seed":1,"build":"0.1.0","scene":1})";

// Writes a header, events, frame lengths and an end line as text, parses that text and compares
// field by field, so a change to the writer or the reader alone shows up here.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  ReplayHeader header;
  header.seed = 18446744073709551615ull;  // seeds use the whole 64 bits
  header.build = "0.1.0+abc-dirty";
  header.scene = 2;
  header.matches = 3;
  header.timeLimit = 90.5;
  header.headless = false;
  header.assets = "fnv1a64:0123456789abcdef";
  // Out of key order on purpose, to show the sorting. The name holds a non-ASCII letter and
  // quotes, which must survive escaping, and -1 shows that saved numbers keep their sign.
  header.prefs = {{"coins", 1200}, {"playerName", std::string("Zoë \"the quick\"")}, {"noAds", -1}};

  using K = ReplayEvent::Kind;
  using P = ReplayEvent::Phase;
  // The initialisers follow the order of the comparisons further down: kind, step, frame, phase,
  // down, target, index, text, scene. A member added in the middle of ReplayEvent would shift the
  // values after it.
  std::vector<ReplayEvent> events(5);
  events[0] = {K::Touch, 153, 460, P::Frame, true, "", 0, "", 0};
  events[1] = {K::Button, 160, 480, P::After, false, "Level Interface/Game Over/Next Button", 2, "", 0};
  events[2] = {K::TextEdit, 160, 481, P::Input, false, "Menu Interface/Name Field", 0, "Ana", 0};
  // The one event without a frame number: it must come back as absent, not as frame 0.
  events[3] = {K::Touch, 161, std::nullopt, P::Frame, false, "", 0, "", 0};
  events[4] = {K::Scene, 165, 490, P::After, false, "", 0, "", 2};
  // Kept apart from the list because the reader returns the end line in a member of its own and
  // not among the events.
  const ReplayEvent end{K::End, 170, 500, P::After, false, "", 0, "", 0};
  // Frame lengths that only a float holds exactly.
  const std::vector<float> deltas = {1.0f / 60.0f, 0.0173125f, 0.1f, 0.0f};

  std::string text = FormatReplayHeader(header) + "\n";
  // Event lines and frame lines may mix: this event belongs to frame 460 yet stands before the
  // lines of frames 459 to 462. Only the frame lines among themselves have to count up by one.
  text += FormatReplayEvent(events[0]) + "\n";
  for (std::size_t i = 0; i < deltas.size(); ++i) text += FormatReplayFrame(459 + i, deltas[i]) + "\n";
  for (std::size_t i = 1; i < events.size(); ++i) text += FormatReplayEvent(events[i]) + "\n";
  text += "\n" + FormatReplayEvent(end) + "\n";  // blank lines are skipped

  std::string error;
  const std::optional<ReplayRecording> read = Parse(text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->header.seed, header.seed);
  EXPECT_EQ(read->header.build, header.build);
  EXPECT_EQ(read->header.scene, 2);
  EXPECT_EQ(read->header.matches, 3);
  EXPECT_EQ(read->header.timeLimit, 90.5);
  EXPECT_FALSE(read->header.headless);
  EXPECT_EQ(read->header.assets, header.assets);
  ASSERT_EQ(read->header.prefs.size(), 3u);
  // Saved values come back sorted by key, as the store lists them.
  const std::vector<std::size_t> sorted = {0, 2, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read->header.prefs[i].key, header.prefs[sorted[i]].key);
    EXPECT_EQ(read->header.prefs[i].value, header.prefs[sorted[i]].value) << header.prefs[sorted[i]].key;
  }
  ASSERT_EQ(read->events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ReplayEvent& a = read->events[i];
    const ReplayEvent& b = events[i];
    EXPECT_EQ(a.kind, b.kind) << i;
    EXPECT_EQ(a.step, b.step) << i;
    EXPECT_EQ(a.frame, b.frame) << i;
    EXPECT_EQ(a.phase, b.phase) << i;
    EXPECT_EQ(a.down, b.down) << i;
    EXPECT_EQ(a.target, b.target) << i;
    EXPECT_EQ(a.index, b.index) << i;
    EXPECT_EQ(a.text, b.text) << i;
    EXPECT_EQ(a.scene, b.scene) << i;
  }
  // Only the first frame's number is kept and the others follow from their place in the list: 459
  // is the first, so frameDeltas[2] is the length of frame 461.
  EXPECT_EQ(read->firstFrame, 459u);
  // Compared for exact equality, so the text must carry enough digits to give back the same float;
  // a rounded 1/60 would fail.
  EXPECT_EQ(read->frameDeltas, deltas);
  ASSERT_TRUE(read->end);
  EXPECT_EQ(read->end->step, 170u);
}

// A session that died leaves no end line. The file still has to parse, with "end" unset, and
// optional header fields take their defaults.
TEST(ReplayFile, AHeaderAloneIsARecordingOfACrashedSession) {
  std::string error;
  const std::optional<ReplayRecording> read = Parse(std::string(kHeader) + "\n", error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(read->events.empty());
  EXPECT_FALSE(read->end);
  EXPECT_FALSE(read->header.timeLimit) << "absent: the replaying command line's limit holds";
  EXPECT_TRUE(read->header.headless);
}

// Each text has one first problem, and the expected message gives its line, counted from 1, and
// its field.
TEST(ReplayFile, BrokenFilesNameTheLineAndField) {
  const std::string h = std::string(kHeader) + "\n";
  struct Case {
    std::string text;
    std::string error;  // the start of the message
  };
  const std::vector<Case> cases = {
      {"", "bug.jsonl: empty"},
      {"\n  \n", "bug.jsonl: empty"},
      {"[1,2]\n", "bug.jsonl:1: expected a JSON object"},
      {"{\"seed\":1,\n", "bug.jsonl:1: not a JSON object"},
      {R"({"build":"x","scene":1})", "bug.jsonl:1: \"seed\" is missing"},
      {R"({"seed":-4,"build":"x","scene":1})", "bug.jsonl:1: \"seed\" must be a whole number"},
      {R"({"seed":1,"build":7,"scene":1})", "bug.jsonl:1: \"build\" must be a text"},
      {R"({"seed":1,"build":"x","scene":1.5})", "bug.jsonl:1: \"scene\" must be a whole number, 0 or more"},
      {R"({"seed":1,"build":"x","scene":1,"time_limit":0})", "bug.jsonl:1: \"time_limit\" must be a number above 0"},
      {R"({"seed":1,"build":"x","scene":1,"format":2})", "bug.jsonl:1: \"format\" is 2: the file was written by"},
      {R"({"seed":1,"build":"x","scene":1,"prefs":{"coins":1.5}})", "bug.jsonl:1: \"prefs\" value of \"coins\""},
      {R"({"seed":1,"build":"x","scene":1,"prefs":{"coins":4294967296}})", "bug.jsonl:1: \"prefs\" value of \"coins\""},
      {h + "\n" + R"({"touch":true})", "bug.jsonl:3: \"step\" is missing"},
      {h + R"({"step":1,"touch":1})", "bug.jsonl:2: \"touch\" must be true or false"},
      {h + R"({"step":1})", "bug.jsonl:2: an input line needs one of"},
      {h + R"({"step":1,"frame":3,"phase":"later","touch":true})", "bug.jsonl:2: \"phase\" must be \"input\""},
      {h + R"({"step":1,"scene":-1})", "bug.jsonl:2: \"scene\" must be a whole number, 0 or more"},
      {h + R"({"frame":1,"dt":"fast"})", "bug.jsonl:2: \"dt\" must be a frame length"},
      {h + R"({"dt":0.01})", "bug.jsonl:2: \"frame\" is missing"},
      {h + "{\"frame\":1,\"dt\":0.01}\n{\"frame\":3,\"dt\":0.01}", "bug.jsonl:3: \"frame\" 3 should be 2"},
      {h + R"({"step":1,"touch":true,"button":"A"})", "bug.jsonl:2: an input line takes only one of"},
      {h + R"({"step":1,"button":""})", "bug.jsonl:2: \"button\" must name an object"},
      {h + R"({"step":1,"button":"A","index":-1})", "bug.jsonl:2: \"index\" must be a whole number, 0 or more"},
      {h + R"({"step":1,"field":"A"})", "bug.jsonl:2: \"text\" is missing"},
      {h + R"({"step":1,"end":false})", "bug.jsonl:2: \"end\" must be true"},
      {h + "{\"step\":5,\"touch\":true}\n{\"step\":4,\"touch\":false}", "bug.jsonl:3: \"step\" 4 is before"},
      {h + "{\"step\":5,\"frame\":9,\"touch\":true}\n{\"step\":5,\"frame\":8,\"touch\":false}",
       "bug.jsonl:3: \"frame\" 8 is before"},
      {h + "{\"step\":5,\"end\":true}\n{\"step\":6,\"touch\":true}", "bug.jsonl:3: nothing may follow"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.text, error)) << c.text;
    // Only the start is compared, so the rest of a message may be reworded without touching the
    // table.
    EXPECT_TRUE(error.starts_with(c.error)) << "for:\n" << c.text << "\ngot: " << error << "\nwanted: " << c.error;
  }
}

// A file, a line or a header beyond what any recording holds is refused without being read further.
TEST(ReplayFile, OversizedFilesLinesAndHeadersAreRefused) {
  const ReplayLimits small{.fileBytes = 200, .lineBytes = 100, .savedValues = 3};
  const std::string h = std::string(kHeader) + "\n";
  const std::string touch = R"({"step":1,"touch":true})"
                            "\n";
  struct Case {
    std::string text;
    std::string error;  // the start of the message; empty: it is read
  };
  // Limits are inclusive: 100 bytes of x are read and fail as JSON, while 101 fail for their
  // length. Four touches make 37 + 4 * 24 = 133 bytes and pass; seven make 205 and exceed the 200
  // of the file. The 5000 spaces break both limits, and the line limit is the one reported. Three
  // saved values pass and four do not.
  const std::vector<Case> cases = {
      {h + std::string(100, 'x'), "bug.jsonl:2: not a JSON object"},  // short enough to be read
      {h + std::string(101, 'x'), "bug.jsonl:2: a line longer than 100 bytes"},
      {std::string(5000, ' '), "bug.jsonl:1: a line longer than 100 bytes"},
      {h + touch + touch + touch + touch, ""},
      {h + touch + touch + touch + touch + touch + touch + touch, "bug.jsonl: longer than 200 bytes"},
      {R"({"seed":1,"build":"x","scene":1,"prefs":{"a":1,"b":2,"c":3}})", ""},
      {R"({"seed":1,"build":"x","scene":1,"prefs":{"a":1,"b":2,"c":3,"d":4}})",
       "bug.jsonl:1: \"prefs\" holds 4 saved values; a recording holds at most 3"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    const bool read = ParseReplay(in, "bug.jsonl", error, small).has_value();
    // The cases that must be read guard the other side: a limit set one too low would refuse the
    // header with three saved values.
    if (c.error.empty()) {
      EXPECT_TRUE(read) << c.text << "\n" << error;
    } else {
      EXPECT_FALSE(read) << c.text;
      EXPECT_TRUE(error.starts_with(c.error)) << "for:\n" << c.text << "\ngot: " << error << "\nwanted: " << c.error;
    }
  }
}

// The device delivers zero bytes without a newline or an end, so the length has to be checked
// while the line is being read. A reader that first collected the whole line would never return.
TEST(ReplayFile, ADeviceThatNeverEndsIsRefusedAfterOneLine) {
  std::string error;
  EXPECT_FALSE(ReadReplayFile("/dev/zero", error));
  EXPECT_TRUE(error.starts_with("/dev/zero:1: a line longer than")) << error;
}

TEST(ReplayFile, AHeaderWithAsManySavedValuesAsAllowedIsRead) {
  // Taken from the default limits, so the test follows when the number changes. The header is a
  // single line, so the default line limit must leave room for one this full.
  const std::size_t most = ReplayLimits{}.savedValues;
  ReplayHeader header;
  for (std::size_t i = 0; i < most; ++i)
    header.prefs.push_back({"key" + std::to_string(i), static_cast<std::int32_t>(i)});
  std::string error;
  const std::optional<ReplayRecording> read = Parse(FormatReplayHeader(header) + "\n", error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->header.prefs.size(), most);
  // Sorting is by text, where "key10" comes before "key2", but "key0" stays first whatever the
  // count.
  EXPECT_EQ(read->header.prefs.front().key, "key0");
  // One above the limit. The writer still formats it; the refusal comes from the reader.
  header.prefs.push_back({"one more", 1});
  EXPECT_FALSE(Parse(FormatReplayHeader(header) + "\n", error));
  EXPECT_NE(error.find("at most"), std::string::npos) << error;
}

// Fields the reader does not know are passed over whatever their type, here a text and a list.
// This differs from a "format" number it does not know, which is refused.
TEST(ReplayFile, UnknownHeaderFieldsAreLeftForLaterFormats) {
  std::string error;
  const auto read = Parse(R"({"seed":1,"build":"x","scene":0,"window":"540x960","notes":[1,2]})", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->header.scene, 0);
}

}  // namespace
}  // namespace tr
