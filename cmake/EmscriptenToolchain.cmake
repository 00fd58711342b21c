# The web build's toolchain: Emscripten's own CMake toolchain file, found through em-config wherever this
# machine's emscripten lives (Debian's package keeps it under /usr/share/emscripten).
find_program(TR_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${TR_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE tr_emscripten_root
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${tr_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
