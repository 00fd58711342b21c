/*
 * Checks asset lookup inside one root folder and the JSON reader that data files go through. The
 * asset tests use fixture files on disk; the JSON tests pass text straight to ParseJson and
 * inspect both the result and the DataErrors it fills. Errors collect across calls, so a test that
 * reuses one list clears it between inputs.
 */
#include <gtest/gtest.h>

#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"

namespace tr {
namespace {

TEST(Assets, PathsCannotLeaveTheFolder) {
  Assets assets(TR_SOURCE_DIR "/tests/data/fixtures");
  std::string why;
  // The paths climb out directly, start at the file system root, climb out from inside a subfolder
  // (down one, up two), use a backslash, or are empty. Each refusal must also give a reason.
  for (const char* bad : {"../CMakeLists.txt", "/etc/passwd", "scenes/../../x.json", "a\\b.json", ""}) {
    EXPECT_FALSE(assets.Resolve(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(assets.Resolve("scenes/second.json", why));
}

TEST(Assets, ResourceFoldersAreSortedByFileName) {
  Assets assets(TR_SOURCE_DIR "/tests/data/fixtures");
  const std::vector<std::string> expected{"resources/Skins/a.json", "resources/Skins/b.json", "resources/Skins/c.json"};
  EXPECT_EQ(assets.ListResourceFolder("Skins"), expected);
  EXPECT_TRUE(assets.ListResourceFolder("Nothing").empty());
  // A missing file becomes an empty string, so the comparison fails with a readable message
  // instead of reading an empty optional.
  EXPECT_EQ(assets.FindResource("Names.txt").value_or(""), "resources/Names.txt");
  DataErrors errors;
  auto names = assets.Load<TextAsset>("resources/Names.txt", errors);
  ASSERT_TRUE(names);
  EXPECT_EQ(names->text, "Ann\nBob\n");
  // Folder and extension are removed, while the space inside the name stays.
  EXPECT_EQ(Assets::AssetName("resources/Skins/Blue Runner.json"), "Blue Runner");
}

TEST(JsonFile, DeepNestingAndSyntaxErrorsAreReportedNotCrashed) {
  DataErrors errors;
  // Following this many open brackets by recursion could exhaust the stack, so the depth limit has
  // to end the read with an ordinary error.
  EXPECT_FALSE(ParseJson(std::string(100000, '['), "deep.json", errors));
  EXPECT_NE(errors.ToString().find("nested more than"), std::string::npos);
  // Without clearing, a message from the previous input could satisfy the next search.
  errors.Clear();
  EXPECT_FALSE(ParseJson("{\"objects\": [1, 2", "cut.json", errors));
  EXPECT_NE(errors.ToString().find("cut.json: not valid JSON (line 1"), std::string::npos) << errors.ToString();
  errors.Clear();
  EXPECT_TRUE(ParseJson("{\"s\": \"[[[[\"}", "ok.json", errors)) << "brackets inside strings do not count";

  // The limit holds at exactly its depth, and is named before a syntax error anywhere in the file.
  const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  // One more pair of brackets around the deepest allowed text: 128 levels pass, and the 129th
  // bracket, at column 129, is the one reported.
  const std::string tooDeep = "[" + deepest + "]";
  const struct {
    std::string text;
    const char* expected;  // "" when it parses
  } cases[] = {
      {deepest, ""},
      {tooDeep, "nested more than 128 levels deep at line 1, column 129"},
      {"{\"a\": 1 \"b\": " + tooDeep + "}", "nested more than"},
      {"{\"a\": 1, \"a\": " + tooDeep + "}", "nested more than"},
      {"{\"a\": " + std::string(200, '{'), "nested more than"},
  };
  for (const auto& c : cases) {
    errors.Clear();
    EXPECT_EQ(ParseJson(c.text, "d.json", errors).has_value(), std::string(c.expected).empty()) << c.expected;
    // Searching for an empty string succeeds at position 0, so for inputs that parse this line
    // proves nothing and the has_value check above carries the case.
    EXPECT_NE(errors.ToString().find(c.expected), std::string::npos) << errors.ToString();
  }
}

TEST(JsonFile, DocumentsAreTheParsersOwn) {
  // The inputs include the largest unsigned and the smallest signed 64-bit integers, escapes,
  // empty containers and bare top-level values, where a custom reader could drift from the
  // library's own parser.
  const char* const documents[] = {
      R"({"objects": [{"id": "a", "position": [0, 1.5, -2], "components": [{"type": "X", "on": true}]}]})",
      R"([1, -2, 18446744073709551615, -9223372036854775808, 1e300, 0.1, "\u00e9\n", null, false, [], {}])",
      R"({"z": 1, "a": {"b": [[], [{"c": [1, {"d": null}]}]]}, "": ""})",
      "\"a lone string\"",
      "  42  ",
  };
  for (const char* text : documents) {
    DataErrors errors;
    const std::optional<nlohmann::json> parsed = ParseJson(text, "doc.json", errors);
    ASSERT_TRUE(parsed) << text << ": " << errors.ToString();
    EXPECT_EQ(*parsed, nlohmann::json::parse(text)) << text;
    // The library's equality treats 1 and 1.0 as equal, so the printed text is compared as well to
    // catch an integer that turned into a floating-point number.
    EXPECT_EQ(parsed->dump(), nlohmann::json::parse(text).dump()) << "numbers keep their kind: " << text;
  }
}

TEST(JsonFile, AKeyWrittenTwiceIsNamedByItsPath) {
  // Paths join object keys with dots and array positions with zero-based brackets, so the second
  // component list below is reached through objects[1].
  const struct {
    const char* text;
    const char* expected;  // the error, or "" for none
  } cases[] = {
      {R"({"a": 1, "a": 2})", R"(d.json: field "a": written twice in one object)"},
      {R"({"objects": [{}, {"components": [{"x": 1, "y": 2, "x": 3}]}]})",
       R"(d.json: field "objects[1].components[0].x": written twice)"},
      {R"([[0], [1, {"k": {"n": 1, "n": 1}}]])", R"(d.json: field "[1][1].k.n": written twice)"},
      {R"({"a": {"b": 1}, "c": {"b": 1}})", ""},  // the same key in two objects is fine
      {R"({"a": 1, "b": {"c": 1, "c": 2}, "a": 3})", R"(field "b.c": written twice)"},  // the first one is named
      {R"({"a": 1, "a": 2, "b": [1,)", "d.json: not valid JSON (line 1"},               // a syntax error comes first
      {R"({"big": [1, 1e999]})", R"(d.json: field "big[1]": not a finite number)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DataErrors errors;
    const bool parsed = ParseJson(c.text, "d.json", errors).has_value();
    EXPECT_EQ(parsed, std::string(c.expected).empty());
    EXPECT_NE(errors.ToString().find(c.expected), std::string::npos) << errors.ToString();
    // Reading stops at one error even when the text holds several, as in the case where both "b.c"
    // and "a" are repeated.
    EXPECT_LE(errors.size(), 1u) << errors.ToString();
  }
}

}  // namespace
}  // namespace tr
