# How the executable is linked for the web (included by app/CMakeLists.txt when building with Emscripten).
#   page (TUMBLERUN_WEB_HOST=browser): tumblerun.js + tumblerun.wasm + tumblerun.data, a module factory
#     createTumbleRun() the page calls; the assets and the font preloaded into the virtual file system at
#     /assets; the preference store on IndexedDB (src/platform/web/PrefsPreload.js). scripts/web stages the
#     page (web/stage) beside them.
#   node (TUMBLERUN_WEB_HOST=node): the headless game as a command-line program for node, reading the real
#     file system (assets, --prefs, --record/--replay files) directly.
set(tr_web_exports _main _tr_status_json _tr_replay_text _tr_ui_rect_json _tr_prefs_set_int _tr_prefs_get_int)
list(JOIN tr_web_exports "," tr_web_exports)
set(tr_web_common -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432)
if(TUMBLERUN_WEB_HOST STREQUAL "node")
  set(tr_node_pre_js ${PROJECT_SOURCE_DIR}/src/platform/web/NodePreload.js)
  target_link_options(tumblerun PRIVATE ${tr_web_common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    --pre-js ${tr_node_pre_js})
  set_property(TARGET tumblerun APPEND PROPERTY LINK_DEPENDS ${tr_node_pre_js})
else()
  set(tr_pre_js ${PROJECT_SOURCE_DIR}/src/platform/web/PrefsPreload.js)
  target_link_options(tumblerun PRIVATE ${tr_web_common}
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createTumbleRun
    -sEXPORTED_FUNCTIONS=${tr_web_exports} -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS
    -lidbfs.js --pre-js ${tr_pre_js}
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${TR_DEJAVU_SANS_TTF}@/assets/fonts/DejaVuSans.ttf")
  # Relink when an asset changes: they are packed into tumblerun.data at link time.
  file(GLOB_RECURSE tr_web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET tumblerun APPEND PROPERTY LINK_DEPENDS ${tr_pre_js} ${tr_web_assets})
endif()
