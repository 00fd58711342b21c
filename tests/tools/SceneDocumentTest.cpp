/*
 * Checks that a scene file can be edited as text, so that a change touches only its own value and
 * the author's layout survives. Set and Append are given a document, a JSON pointer and a value,
 * and the resulting text is compared whole with the expected one. The refusal tests make sure a
 * failed edit leaves the document unchanged, and the last test covers the rounding of numbers.
 */
#include <gtest/gtest.h>

#include "tools/SceneDocument.h"

namespace tr {
namespace {

using Json = nlohmann::ordered_json;
using Pointer = SceneDocument::Pointer;

// Parses text that has to be valid. If it is not, the test is marked as failed and an empty object
// is returned, so the caller still has a document to work on.
SceneDocument Doc(const std::string& text) {
  std::string error;
  auto doc = SceneDocument::Parse(text, "unused.json", "test.json", error);
  EXPECT_TRUE(doc) << error;
  return doc ? *doc : *SceneDocument::Parse("{}", "unused.json", "test.json", error);
}

// An empty pointer in object means the root of the document. The key is plain text, not JSON: a\"b
// in the file is looked up as a"b.
struct SetCase {
  const char* name;
  const char* before;
  const char* object;  // JSON pointer
  const char* key;
  Json value;
  const char* after;
};

// Each edit changes only its own value and lays new text out the way the file around it is laid out.
TEST(LevelSceneDocument, SetKeepsEveryOtherByte) {
  const SetCase cases[] = {
      {"replace in a one-line object", R"({"a": [1, 2], "b": 1})", "", "a", Json::array({3, 4}),
       R"({"a": [3, 4], "b": 1})"},
      {"add to a one-line object", R"({"a": 1})", "", "b", Json::array({0, 90, 0}), R"({"a": 1, "b": [0, 90, 0]})"},
      {"add to an empty object", R"({"x": {}})", "/x", "id", "e", R"({"x": {"id": "e"}})"},
      {"add a line to a member-per-line object", "{\n  \"a\": 1,\n  \"b\": [1, 2]\n}\n", "", "c", Json::array({5}),
       "{\n  \"a\": 1,\n  \"b\": [1, 2],\n  \"c\": [5]\n}\n"},
      {"spread arrays stay spread", "{\n \"p\": [\n  1,\n  2\n ]\n}", "", "p", Json::array({3, 4}),
       "{\n \"p\": [\n  3,\n  4\n ]\n}"},
      {"a new array in a spread file is spread", "{\n \"p\": [\n  1\n ]\n}", "", "q", Json::array({7}),
       "{\n \"p\": [\n  1\n ],\n \"q\": [\n  7\n ]\n}"},
      {"an equal value changes nothing", R"({"p": [4, 0, 2.0]})", "", "p", Json::array({4, 0, 2}),
       R"({"p": [4, 0, 2.0]})"},
      {"null replaced", R"({"events": [{"d": 1, "t": null}]})", "/events/0", "t", "@id",
       R"({"events": [{"d": 1, "t": "@id"}]})"},
      {"an escaped key is found", R"({"a\"b": 1, "c": 2})", "", "a\"b", 5, R"({"a\"b": 5, "c": 2})"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneDocument doc = Doc(c.before);
    std::string error;
    // Set replaces the value if the key is there and adds the member at the end if it is not.
    ASSERT_TRUE(doc.Set(Pointer(c.object), c.key, c.value, error)) << error;
    EXPECT_EQ(doc.text(), c.after);
    // Only the equal-value case expects false: 2 and 2.0 compare equal, so the author's 2.0 stays
    // in the text.
    EXPECT_EQ(doc.Changed(), std::string(c.before) != c.after);
  }
}

TEST(LevelSceneDocument, AppendFollowsTheLastElement) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  };
  // The ordered type keeps template before id, and the expected texts depend on that order.
  const Json element = {{"template", "t.json"}, {"id", "e-2"}};
  const Case cases[] = {
      {"one element per line", "{\"c\": [\n    {\"id\": \"a\"}\n  ]}",
       "{\"c\": [\n    {\"id\": \"a\"},\n    {\"template\": \"t.json\", \"id\": \"e-2\"}\n  ]}"},
      {"one line", R"({"c": [{"id": "a"}]})", R"({"c": [{"id": "a"}, {"template": "t.json", "id": "e-2"}]})"},
      {"empty", R"({"c": []})", R"({"c": [{"template": "t.json", "id": "e-2"}]})"},
      {"spread like its neighbour", "{\n \"c\": [\n  {\n   \"id\": \"a\"\n  }\n ],\n \"p\": [\n  1\n ]\n}",
       "{\n \"c\": [\n  {\n   \"id\": \"a\"\n  },\n  {\n   \"template\": \"t.json\",\n   \"id\": \"e-2\"\n  }\n ],\n "
       "\"p\": [\n  1\n ]\n}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneDocument doc = Doc(c.before);
    std::string error;
    ASSERT_TRUE(doc.Append(Pointer("/c"), element, error)) << error;
    EXPECT_EQ(doc.text(), c.after);
    // The parsed tree has to follow the text, so that later edits see the new element.
    EXPECT_EQ(doc.root()["c"].back(), element);
  }
}

TEST(LevelSceneDocument, RefusesWhatItCannotEdit) {
  SceneDocument doc = Doc(R"({"a": [1], "o": {}})");
  std::string error;
  // An array has no keys to set, an object has no end to append to, and a missing place is not
  // created on the way.
  EXPECT_FALSE(doc.Set(Pointer("/a"), "k", 1, error));
  EXPECT_NE(error.find("test.json"), std::string::npos);
  EXPECT_FALSE(doc.Append(Pointer("/o"), 1, error));
  EXPECT_FALSE(doc.Set(Pointer("/missing"), "k", 1, error));
  // Checked after all three refusals, so none of them may leave a partial edit behind.
  EXPECT_FALSE(doc.Changed());

  EXPECT_FALSE(SceneDocument::Parse("{\"a\": [1,", "x", "x.json", error));
  // The brackets balance, so this is well-formed JSON and only its depth can be the reason to
  // refuse it.
  EXPECT_FALSE(SceneDocument::Parse(std::string(100000, '[') + std::string(100000, ']'), "x", "x.json", error))
      << "nesting that deep is refused before the parser recurses into it";
}

TEST(LevelSceneDocument, RoundedNumbersAreStable) {
  // Rounds to four decimals: 24.99999 becomes 25.0000. JSON numbers compare by value, so this
  // would also accept 25.0; the next line makes sure that a whole result is stored as an integer
  // and prints without a decimal point.
  EXPECT_EQ(RoundedNumber(24.99999), Json(25));
  EXPECT_TRUE(RoundedNumber(25.0).is_number_integer());
  EXPECT_EQ(RoundedNumber(-0.00001).dump(), "0") << "no -0";
  EXPECT_EQ(RoundedNumber(1.23456).dump(), "1.2346");
  EXPECT_EQ(RoundedNumber(-89.99999).dump(), "-90");
}

}  // namespace
}  // namespace tr
