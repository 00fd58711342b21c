/*
 * Checks editing in text fields: a tap starts an edit, typed text and backspaces change it, and
 * Enter or a tap elsewhere ends it. The interface object routes the input to the field being
 * edited and drops it when there is none. Ending an edit raises onEndEdit, which the fixture
 * records separately for two fields, so tests can tell both what was sent and how often. Text is
 * stored as bytes, while limits and the caret index count code points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "platform/ui/TextField.h"

namespace tr {
namespace {

constexpr glm::vec2 kName{270, 180};     // the name field
constexpr glm::vec2 kShort{270, 280};    // a field limited to 3 characters
constexpr glm::vec2 kSurface{100, 100};  // only the touch surface
constexpr glm::vec2 kEmpty{270, 480};    // an image without a handler

// Collects every end of edit.
struct EndEdits {
  std::vector<std::string> texts;
  void OnEndEdit(const std::string& text) { texts.push_back(text); }
};

class TextFieldTest : public UiSceneFixture {
 protected:
  void SetUp() override {
    // The scene has to be loaded first, since the fields subscribed to below come from it.
    Load("scenes/input.json");
    nameSubscription = Get<TextField>("Name").onEndEdit.Subscribe(&name, &EndEdits::OnEndEdit);
    shortSubscription = Get<TextField>("Short").onEndEdit.Subscribe(&shortField, &EndEdits::OnEndEdit);
  }
  // The recorders are declared before the subscriptions. Members are destroyed in reverse order,
  // so each subscription goes before the recorder it was made with.
  EndEdits name;
  EndEdits shortField;
  Subscription nameSubscription;
  Subscription shortSubscription;
};

TEST_F(TextFieldTest, TypingUtf8AndBackspacingWholeCodePoints) {
  TextField& field = Get<TextField>("Name");
  ui->TextInput("ignored");  // nothing is being edited yet
  Tap(kName);
  ASSERT_TRUE(field.editing());
  EXPECT_TRUE(ui->wantsTextInput());
  ui->TextInput("Zo\xC3\xAB");        // ë: 2 bytes
  ui->TextInput("\xE2\x82\xAC");      // €: 3 bytes
  ui->TextInput("\xF0\x9F\x8F\x83");  // a runner emoji: 4 bytes
  EXPECT_EQ(field.text, "Zo\xC3\xAB\xE2\x82\xAC\xF0\x9F\x8F\x83");
  // Five code points (Z, o, ë, € and the emoji), though the text is 2 + 2 + 3 + 4 = 11 bytes long.
  EXPECT_EQ(field.caretIndex(), 5);

  // Five backspaces empty the field; the sixth checks that one on an empty text does nothing.
  const std::vector<std::string> afterEachBackspace = {"Zo\xC3\xAB\xE2\x82\xAC", "Zo\xC3\xAB", "Zo", "Z", "", ""};
  for (const std::string& expected : afterEachBackspace) {
    ui->Backspace();
    EXPECT_EQ(field.text, expected);
    EXPECT_EQ(field.caretByteOffset(), expected.size());
  }

  field.SetText("");
  ui->TextInput(
      "a\nb\t\xFF\xC0\xAF"
      "c\xE2\x82");  // control characters and malformed bytes are kept as typed
  EXPECT_EQ(field.text,
            "a\nb\t\xFF\xC0\xAF"
            "c\xE2\x82");
  // Only \x82 is removed and \xE2 stays. PopLastCodePoint differs here: it takes such a truncated
  // tail as one unit.
  ui->Backspace();  // a malformed byte goes on its own
  EXPECT_EQ(field.text,
            "a\nb\t\xFF\xC0\xAF"
            "c\xE2");
  EXPECT_TRUE(name.texts.empty()) << "typing does not end the edit";
}

TEST_F(TextFieldTest, CharacterLimitCountsCodePoints) {
  TextField& field = Get<TextField>("Short");
  Tap(kShort);
  // Four code points plus one: a, € and b fill the limit of three, and the rest of the same input
  // is dropped without refusing the whole. The kept text is five bytes long.
  ui->TextInput(
      "a\xE2\x82\xAC"
      "bcd");
  EXPECT_EQ(field.text,
            "a\xE2\x82\xAC"
            "b");
  ui->TextInput("z");
  EXPECT_EQ(field.text,
            "a\xE2\x82\xAC"
            "b");
  ui->Backspace();
  // The backspace made room for one character, so x fits and y is dropped.
  ui->TextInput("xy");
  EXPECT_EQ(field.text,
            "a\xE2\x82\xAC"
            "x");

  field.SetText("\xC3\xA9t\xC3\xA9s");  // "étés": cut to three code points, not three bytes
  EXPECT_EQ(field.text, "\xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(shortField.texts.empty()) << "SetText raises nothing";
}

TEST_F(TextFieldTest, EnterEndsTheEditOnceWithTheTextExactlyAsTyped) {
  Tap(kName);
  ui->TextInput("  Ann ");
  ui->Enter();
  EXPECT_EQ(name.texts, std::vector<std::string>{"  Ann "});
  EXPECT_FALSE(Get<TextField>("Name").editing());
  // With the edit over, a second Enter must not raise the event again, and later typing must not
  // reach the field.
  ui->Enter();
  ui->TextInput("more");
  EXPECT_EQ(name.texts.size(), 1u);
  EXPECT_EQ(Get<TextField>("Name").text, "  Ann ");
}

TEST_F(TextFieldTest, TappingElsewhereEndsTheEditOnceAndStillReachesWhatWasTapped) {
  Tap(kName);
  ui->TextInput("Bo");
  Tap(kName);  // tapping the field being edited keeps editing
  EXPECT_TRUE(name.texts.empty());
  // This one tap does two things: it ends the edit and also presses the surface, as the notes
  // show.
  Tap(kSurface);
  EXPECT_EQ(name.texts, std::vector<std::string>{"Bo"});
  EXPECT_EQ(Notes(), (std::vector<std::string>{"down", "up"}));
  Tap(kSurface);
  EXPECT_EQ(name.texts.size(), 1u);
}

TEST_F(TextFieldTest, AnEmptyEditEndsWithAnEmptyText) {
  // kShort has to come last, because the check after the loop expects that field to be the one
  // still being edited.
  for (const glm::vec2 elsewhere : {kEmpty, kShort}) {
    name.texts.clear();
    Tap(kName);
    Tap(elsewhere);
    EXPECT_EQ(name.texts, std::vector<std::string>{""});
  }
  EXPECT_TRUE(Get<TextField>("Short").editing()) << "tapping another field moves the edit there";
}

TEST_F(TextFieldTest, DisablingTheFieldStopsTheEditWithoutRaising) {
  TextField& field = Get<TextField>("Name");
  Tap(kName);
  // Disabling drops the edit silently, so the Enter that follows has no edit to end and nothing is
  // recorded.
  field.SetEnabled(false);
  EXPECT_FALSE(field.editing());
  EXPECT_FALSE(ui->wantsTextInput());
  ui->Enter();
  EXPECT_TRUE(name.texts.empty());
}

TEST_F(TextFieldTest, QueuedTypingAppliesInOrderDuringTheFrame) {
  // The queued tap must be applied first, or the typing would find no field. Then "ab" loses its
  // b, gains c, and Enter sends "ac", all within one frame.
  ui->QueuePointerDown(kName);
  ui->QueuePointerUp(kName);
  ui->QueueTextInput("ab");
  ui->QueueBackspace();
  ui->QueueTextInput("c");
  ui->QueueEnter();
  ASSERT_TRUE(engine.RunFrame(1.0f / 60.0f));
  EXPECT_EQ(name.texts, std::vector<std::string>{"ac"});
}

}  // namespace
}  // namespace tr
