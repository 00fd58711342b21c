// Linked into the page's module (--js-library): SDL's Web Audio code calls two of Emscripten's JavaScript
// helpers that only Emscripten's own SDL port would pull in; SDL compiled from its source needs them named.
mergeInto(LibraryManager.library, {
  tr_js_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tr_js_keep_sdl_helpers: function () {},
});
