#include "app/PageApp.h"

#include <emscripten/emscripten.h>

#include <string>

namespace tr {

namespace {

// The page's one game.
std::unique_ptr<GameApp>& PageGame() {
  static std::unique_ptr<GameApp> game;
  return game;
}

// The text a returned pointer points into: valid until the next call of the same function.
const char* Keep(std::string& kept, std::string text) {
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

int RunInPage(std::unique_ptr<GameApp> game) {
  PageGame() = std::move(game);
  return PageGame()->Run();
}

}  // namespace tr

extern "C" {

// The game's status as one JSON object (fields in src/platform/web/README.md).
EMSCRIPTEN_KEEPALIVE const char* tr_status_json() {
  static std::string kept;
  const std::unique_ptr<tr::GameApp>& game = tr::PageGame();
  return tr::Keep(kept, game ? game->StatusJson() : std::string(R"({"state":"loading","frame":0})"));
}

// What --record has written so far (empty without --record).
EMSCRIPTEN_KEEPALIVE const char* tr_replay_text() {
  static std::string kept;
  const std::unique_ptr<tr::GameApp>& game = tr::PageGame();
  return tr::Keep(kept, game ? game->ReplayText() : std::string());
}

// Where the interface object of that name lies on the canvas (CSS pixels), "" when none is active.
EMSCRIPTEN_KEEPALIVE const char* tr_ui_rect_json(const char* objectName) {
  static std::string kept;
  const std::unique_ptr<tr::GameApp>& game = tr::PageGame();
  return tr::Keep(kept, game && objectName != nullptr ? game->UiRectJson(objectName) : std::string());
}

// A saved integer, read and written as the game does (for tests and debugging from the page's console).
EMSCRIPTEN_KEEPALIVE int tr_prefs_get_int(const char* key, int fallback) {
  const std::unique_ptr<tr::GameApp>& game = tr::PageGame();
  return game && key != nullptr ? game->prefs().GetInt(key, fallback) : fallback;
}

// 1 when the store took the write (it is on its way to browser storage; "prefsSynced" says when it is there).
EMSCRIPTEN_KEEPALIVE int tr_prefs_set_int(const char* key, int value) {
  const std::unique_ptr<tr::GameApp>& game = tr::PageGame();
  if (!game || key == nullptr) return 0;
  tr::PrefsStore& prefs = game->prefs();
  prefs.SetInt(key, value);
  return prefs.persistent() ? 1 : 0;
}

}  // extern "C"
