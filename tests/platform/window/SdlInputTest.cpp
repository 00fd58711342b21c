// SDL events made by hand, so no display is needed.
#include "platform/window/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace tr {
namespace {

using Type = InputEventType;

// Zeroing the event first keeps fields that are not set here from carrying garbage into Translate.
// The `which` value separates a real mouse, 0 by default, from SDL_TOUCH_MOUSEID, the mouse SDL
// makes up for a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points, so (0.5, 0.25)
// on the 1080 by 1920 drawable is pixel (540, 480).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(bool down, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the buffer holds. The zeroed event then supplies the
  // terminator, and longer text is cut.
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  return e;
}

class SdlInputTest : public testing::Test {
 protected:
  // Window size in points first, then drawable size in pixels. Mouse positions therefore double,
  // while finger fractions are multiplied by the drawable size.
  void SetUp() override { input_.SetSurface({540, 960}, {1080, 1920}); }  // a 2x high-DPI screen

  // Starts a new frame on each call but keeps input_, so a contact pressed in one call is still
  // down in the next. The frame stays in frame_ for checks on positions, text and flags.
  std::vector<Type> Feed(std::initializer_list<SDL_Event> events) {
    frame_ = InputFrame{};
    for (const SDL_Event& e : events) input_.Translate(e, frame_);
    std::vector<Type> types;
    for (const InputEvent& e : frame_.events) types.push_back(e.type);
    return types;
  }

  SdlInput input_;
  InputFrame frame_;
};

TEST_F(SdlInputTest, ATouchAndItsSynthesisedMouseCountOnce) {
  EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f), MouseButton(true, 270, 240, SDL_TOUCH_MOUSEID)}),
            std::vector<Type>{Type::PointerDown});
  EXPECT_EQ(frame_.events[0].position, glm::vec2(540.0f, 480.0f)) << "fingers arrive in drawable pixels";
  EXPECT_TRUE(frame_.pointerHeld);
  // Its synthesised release must not lift the finger, and the real release lifts it.
  EXPECT_TRUE(Feed({MouseButton(false, 270, 240, SDL_TOUCH_MOUSEID)}).empty());
  EXPECT_TRUE(frame_.pointerHeld);
  EXPECT_EQ(Feed({Finger(SDL_FINGERUP, 5, 0.5f, 0.25f)}), (std::vector<Type>{Type::PointerUp, Type::Tap}));
  EXPECT_FALSE(frame_.pointerHeld);
  // A mouse posing as a touch device is dropped the same way.
  EXPECT_TRUE(Feed({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)}).empty());
}

TEST_F(SdlInputTest, MouseButtonKeyAndFingerShareOneSurface) {
  // Three contacts go down, but only the first presses the surface, so the position reported is
  // the mouse's.
  EXPECT_EQ(Feed({MouseButton(true, 100, 200), Key(true, SDLK_SPACE), Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f)}),
            std::vector<Type>{Type::PointerDown});
  EXPECT_EQ(frame_.events[0].position, glm::vec2(200.0f, 400.0f)) << "mouse points scale to drawable pixels";
  // The finger still holds the surface, so there is no PointerUp. The Tap is the mouse's own, as
  // it lifted where it went down; the key adds nothing.
  EXPECT_EQ(Feed({MouseButton(false, 100, 200), Key(false, SDLK_SPACE)}), std::vector<Type>{Type::Tap});
  EXPECT_TRUE(frame_.pointerHeld);
  EXPECT_EQ(Feed({Finger(SDL_FINGERUP, 1, 0.1f, 0.1f)}), (std::vector<Type>{Type::PointerUp, Type::Tap}));
  // Other buttons and key repeats do nothing.
  EXPECT_TRUE(Feed({MouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT)}).empty());
  // The press must be in place first, so that the repeat after it is tested against a key already
  // held.
  Feed({Key(true, SDLK_SPACE)});
  EXPECT_TRUE(Feed({Key(true, SDLK_SPACE, 1)}).empty());
  // A key ends its press with PointerUp alone, without the Tap a mouse or finger would add.
  EXPECT_EQ(Feed({Key(false, SDLK_SPACE)}), std::vector<Type>{Type::PointerUp});
}

TEST_F(SdlInputTest, LosingFocusLiftsEveryContact) {
  Feed({MouseButton(true, 10, 10), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f)});
  // Two contacts are down, yet one PointerUp comes out, before FocusLost and with no Tap, so
  // losing focus cannot trigger whatever was under the finger.
  EXPECT_EQ(Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}), (std::vector<Type>{Type::PointerUp, Type::FocusLost}));
  EXPECT_FALSE(frame_.pointerHeld);
  // Releases that straggle in after focus returns do not release again.
  EXPECT_EQ(Feed({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), MouseButton(false, 10, 10),
                  Finger(SDL_FINGERUP, 2, 0.5f, 0.5f)}),
            std::vector<Type>{Type::FocusGained});
  Feed({Key(true, SDLK_SPACE)});
  EXPECT_EQ(Feed({WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}), (std::vector<Type>{Type::PointerUp, Type::Minimised}));
  EXPECT_EQ(Feed({WindowEvent(SDL_WINDOWEVENT_RESTORED)}), std::vector<Type>{Type::Restored});
}

TEST_F(SdlInputTest, TextInputTypesAndTakesTheSpaceKey) {
  EXPECT_TRUE(Feed({Text("a")}).empty()) << "no text while text input is off";
  input_.SetTextInput(true);
  // With text input on, the space key must not press the surface as well, or typing a space would
  // also act as a touch. The two-byte UTF-8 character arrives whole in one event.
  EXPECT_EQ(Feed({Key(true, SDLK_SPACE), Text(" "), Text("\xC3\xA9")}), (std::vector<Type>{Type::Text, Type::Text}));
  EXPECT_EQ(frame_.events[1].text, "\xC3\xA9");
  EXPECT_FALSE(frame_.pointerHeld);
}

TEST_F(SdlInputTest, EditingKeysAndF3) {
  struct Case {
    SDL_Keycode key;
    InputKey expected;
  };
  const Case cases[] = {{SDLK_BACKSPACE, InputKey::Backspace}, {SDLK_RETURN, InputKey::Enter},
                        {SDLK_KP_ENTER, InputKey::Enter},      {SDLK_ESCAPE, InputKey::Escape},
                        {SDLK_AC_BACK, InputKey::Escape},      {SDLK_F3, InputKey::F3}};
  for (const Case& c : cases) {
    // Stops the test on a mismatch, because the next line indexes the first event.
    ASSERT_EQ(Feed({Key(true, c.key)}), std::vector<Type>{Type::Key}) << c.key;
    EXPECT_EQ(frame_.events[0].key, c.expected) << c.key;
  }
  EXPECT_EQ(Feed({Key(true, SDLK_BACKSPACE, 1)}), std::vector<Type>{Type::Key}) << "backspace repeats";
  EXPECT_TRUE(Feed({Key(true, SDLK_RETURN, 1)}).empty()) << "enter does not";
  // Letters reach the game as text and not as Key events, and releasing an editing key reports
  // nothing.
  EXPECT_TRUE(Feed({Key(true, SDLK_a), Key(false, SDLK_BACKSPACE)}).empty());
}

TEST_F(SdlInputTest, QuitAndResize) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // SDL sends both events when the last window is closed, so only SDL_QUIT may count.
  EXPECT_EQ(Feed({WindowEvent(SDL_WINDOWEVENT_CLOSE), quit}), std::vector<Type>{Type::Quit}) << "one quit, not two";
  EXPECT_TRUE(frame_.quitRequested);
  // The new size has to be set before the event is translated: the event made here carries no
  // size, so Resized reports what SetSurface was given.
  input_.SetSurface({600, 800}, {600, 800});
  EXPECT_EQ(Feed({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)}), std::vector<Type>{Type::Resized});
  EXPECT_EQ(frame_.events[0].size, glm::ivec2(600, 800));
  EXPECT_EQ(frame_.surfaceSize, glm::ivec2(600, 800));
}

}  // namespace
}  // namespace tr
