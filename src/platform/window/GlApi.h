// The GL entry points the renderer calls: loaded by libepoxy on the desktop; in the browser they are
// WebGL 2 itself, declared by Emscripten's GLES 3 headers (the renderer uses only what ES 3.0 has).
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
