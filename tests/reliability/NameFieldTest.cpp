// The player's name, whatever it holds — 10 000 characters, control characters, bytes that are not
// UTF-8, nothing at all — is saved exactly as it stands in the name field and drawn safely wherever it
// shows: invalid bytes as U+FFFD, long names cut with an ellipsis inside their box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ReliabilityStage.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiSystem.h"
#include "progress/SavedProgress.h"
#include "runners/CharacterController.h"
#include "runners/PlayerName.h"

namespace tr {
namespace {

std::string LongName() {
  // Latin with accents, CJK, an emoji outside the BMP, a combining mark: 10 000 code points.
  const std::string pieces[] = {"Zo\u00eb ", "\u540d\u524d", "\U0001F3C3", "e\u0301", "-"};
  std::string out;
  int count = 0;
  for (int i = 0; count < 10000; ++i) {
    const std::string& p = pieces[i % 5];
    const std::size_t cps = DecodeUtf8(p).size();
    if (count + static_cast<int>(cps) > 10000) {
      out += 'x';
      ++count;
      continue;
    }
    out += p;
    count += static_cast<int>(cps);
  }
  return out;
}

struct NameCase {
  const char* what;
  std::string name;
};

std::vector<NameCase> Names() {
  return {
      {"10 000 characters", LongName()},
      {"control characters",
       "\tTab\x01"
       "Bell\x7f\r\nNew\x1b[31mline\r"},
      {"bytes that are not UTF-8", "\xff\xfe bad \xc3\x28 \xed\xa0\x80 end \xe2\x82"},
      {"a NUL byte", std::string("before\0after", 12)},
      {"spaces around", "  padded  "},
      {"nothing", ""},
  };
}

class NameField : public test::ReliabilityStage {
 protected:
  void SetUp() override {
    std::string error;
    font_ = Font::Load(TR_FONT_FILE, error);
    ASSERT_TRUE(font_) << error;
  }

  TextField* Field() {
    PlayerName* name = world().FindComponentOfType<PlayerName>();
    return name ? name->nameField.get() : nullptr;
  }

  const Rect* FieldRect() {
    for (const UiDrawItem& item : ui().DrawList()) {
      if (item.textField != nullptr && item.textField == Field()) {
        fieldRect_ = item.rect;
        return &fieldRect_;
      }
    }
    return nullptr;
  }

  UiSystem& ui() { return *world().service<UiSystem>(); }

  void Tap(glm::vec2 at) {
    ui().PointerDown(at);
    ui().PointerUp(at);
  }

  // On the menu: taps the name field, clears it, types `name` and presses Enter, which ends the edit
  // and saves the name through PlayerName.
  void TypeName(const std::string& name) {
    LoadScene(0);
    Frames(2);
    TextField* field = Field();
    ASSERT_NE(field, nullptr);
    const Rect* rect = FieldRect();
    ASSERT_NE(rect, nullptr);
    Tap(glm::vec2(rect->x + rect->width * 0.5f, rect->y + rect->height * 0.5f));
    ASSERT_TRUE(field->editing());
    field->SetText("");
    ui().TextInput(name);
    ui().Enter();
    EXPECT_FALSE(field->editing());
  }

  // Lays out every text of the interface as the renderer does and checks that it stays in its box.
  void ExpectEveryTextDrawnSafely() {
    for (const UiDrawItem& item : ui().DrawList()) {
      UiText text;
      float fontSize = 0.0f;
      if (item.text != nullptr) {
        text.text = item.text->text;
        text.ellipsis = item.text->ellipsis;
        fontSize = item.text->fontSize;
      } else if (item.textField != nullptr && !item.textField->editing()) {
        text.text = item.textField->text.empty() ? item.textField->placeholder : item.textField->text;
        fontSize = item.textField->fontSize;
      } else {
        continue;
      }
      if (text.text.empty() || item.rect.width <= 0.0f) continue;
      text.rect = {item.rect.x, item.rect.y, item.rect.width, item.rect.height};
      text.pixelSize = fontSize * item.pixelsPerUnit;
      const TextLayout layout = LayoutText(*font_, text);
      const std::string who = item.component->object().name();
      EXPECT_LE(layout.width, text.rect.width + 1.0f) << "\"" << who << "\" draws past its box";
      EXPECT_LE(layout.quads.size(), DecodeUtf8(layout.shown).size()) << who;
      if (layout.shown != text.text) {
        EXPECT_EQ(layout.shown.substr(layout.shown.size() - 3), "\u2026") << who << ": a cut text ends in an ellipsis";
      }
    }
  }

  std::optional<Font> font_;
  Rect fieldRect_;
};

TEST_F(NameField, AnyNameIsSavedExactlyAsItStandsAndShownAgain) {
  for (const NameCase& c : Names()) {
    SCOPED_TRACE(c.what);
    TypeName(c.name);
    if (HasFatalFailure()) return;
    EXPECT_EQ(prefs().GetText(keys::kPlayerName, "unset"), c.name);
    Frames(1);
    ExpectEveryTextDrawnSafely();

    // The menu opened again shows exactly the saved name.
    LoadScene(0);
    Frames(2);
    ASSERT_NE(Field(), nullptr);
    EXPECT_EQ(Field()->text, c.name);
    ExpectEveryTextDrawnSafely();
  }
}

TEST_F(NameField, TenThousandTypedCharactersAreSavedAsTyped) {
  const std::string name = LongName();
  TypeName(name);
  EXPECT_EQ(prefs().GetText(keys::kPlayerName), name);
}

TEST_F(NameField, ALongBrokenNameIsCutOnTheLeaderboardAndTheHud) {
  prefs().SetText(keys::kPlayerName, LongName() + "\xff\xfe");
  AddBot();
  LoadScene(1);
  Simulate(4.0f);
  ExpectEveryTextDrawnSafely();  // the HUD during the race
  ASSERT_TRUE(PlayToResults());
  Frames(30);
  ASSERT_NE(Player(), nullptr);
  EXPECT_EQ(Player()->object().name(), prefs().GetText(keys::kPlayerName)) << "the runner carries the name as saved";
  ExpectEveryTextDrawnSafely();  // the results and the leaderboard rows
}

}  // namespace
}  // namespace tr
