# The browser build of `game`: game.js + game.wasm + game.data (the shipped data and the font,
# preloaded into the in-memory file system) written beside the page's files in GAME_WEB_SITE.
set(GAME_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder the browser build is written to")
set(web_src "${CMAKE_SOURCE_DIR}/web")
set(web_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
option(GAME_WEB_THREADS "The browser build with threads (game-mt.js)" OFF)
set_target_properties(game PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${GAME_WEB_SITE}")
if(GAME_WEB_THREADS)
  # The computer drivers' training threads start on workers made when the page loads.
  set_target_properties(game PROPERTIES OUTPUT_NAME game-mt)
  target_link_options(game PRIVATE -pthread -sPTHREAD_POOL_SIZE=4)
endif()
target_link_options(game PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web,worker
  -sEXPORTED_FUNCTIONS=_main,_web_set_tilt,_web_profile_synced,_web_profile_urge,_web_summary,_web_buttons,_web_profile,_web_tagged,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall
  # SDL's sound calls these library functions from its inline JavaScript.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_src}/library-funcs.json"
  -lidbfs.js
  "SHELL:--pre-js ${web_src}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${web_font}@${web_font}")
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS "${web_src}/pre.js")

# The page, its manifest, service worker and icon, copied beside the program.
file(GLOB web_site_files CONFIGURE_DEPENDS "${web_src}/site/*")
add_custom_command(TARGET game POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_site_files} "${GAME_WEB_SITE}/"
  VERBATIM)
