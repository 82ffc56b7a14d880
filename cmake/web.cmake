# The browser build (emcmake cmake): the game's floors as they are, the
# platform in platform/web, and a page per edition. The libraries it links
# are built for WebAssembly by scripts/web_setup.sh into KORVEL_WEB_DEPS and
# found there through their pkg-config files; data.pac comes from a native
# build, whose asset tools cannot run inside the browser build.
set(KORVEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "SDL2, SDL_mixer, libogg, libvorbis built for WebAssembly")
set(KORVEL_WEB_DATA_PAC "" CACHE FILEPATH "data.pac made by a native build")
set(KORVEL_WEB_ICON "" CACHE FILEPATH "the game's icon as a PNG, for the pages")
set(KORVEL_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "where the pages and everything they load go")

set(KORVEL_TESTS OFF CACHE BOOL "" FORCE)
set(KORVEL_BENCH OFF CACHE BOOL "" FORCE)
set(KORVEL_FUZZ OFF CACHE BOOL "" FORCE)
set(KORVEL_SANITIZE OFF CACHE BOOL "" FORCE)

set(ENV{PKG_CONFIG_LIBDIR} "${KORVEL_WEB_DEPS}/lib/pkgconfig:${KORVEL_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${KORVEL_WEB_DEPS}")

# One page per edition in KORVEL_WEB_SITE: program.js, program.wasm and
# program.html, beside the page's script and style, the archive and the icon.
function(korvel_web_pages)
  set(page_dir ${CMAKE_SOURCE_DIR}/platform/web/page)
  set(site ${KORVEL_WEB_SITE})
  file(MAKE_DIRECTORY ${site})
  add_executable(korvel app/main/main.cpp)
  add_executable(korvel_touch app/main/main.cpp)
  target_compile_definitions(korvel_touch PRIVATE KORVEL_TOUCH_EDITION)
  set(korvel_title "KORVEL")
  set(korvel_touch_title "KORVEL - タッチ操作対応版 -")
  set(korvel_edition standard)
  set(korvel_touch_edition touch)
  foreach(program korvel korvel_touch)
    korvel_link_game(${program} web)
    korvel_game_target(${program})
    set_target_properties(${program} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
    target_link_options(${program} PRIVATE ${KORVEL_WEB_LINK_OPTIONS})
    set(KORVEL_PAGE_TITLE ${${program}_title})
    set(KORVEL_PAGE_EDITION ${${program}_edition})
    set(KORVEL_PAGE_PROGRAM ${program})
    configure_file(${page_dir}/korvel.html.in ${site}/${program}.html @ONLY)
  endforeach()
  configure_file(${page_dir}/index.html ${site}/index.html COPYONLY)
  configure_file(${page_dir}/korvel_page.js ${site}/korvel_page.js COPYONLY)
  configure_file(${page_dir}/korvel.css ${site}/korvel.css COPYONLY)
  if(KORVEL_WEB_ICON)
    configure_file(${KORVEL_WEB_ICON} ${site}/korvel.png COPYONLY)
  endif()
  if(KORVEL_WEB_DATA_PAC)
    add_custom_target(korvel_web_data ALL
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVEL_WEB_DATA_PAC} ${site}/data.pac
      DEPENDS ${KORVEL_WEB_DATA_PAC}
      COMMENT "Copying data.pac to the site")
  endif()
endfunction()

# The war-frame benchmark (bench/web) as pages of its own, outside the site:
# as the game is built, and once without Asyncify to show what it costs.
function(korvel_web_bench)
  set(site ${CMAKE_BINARY_DIR}/bench-site)
  set(plain_options ${KORVEL_WEB_LINK_OPTIONS})
  list(FILTER plain_options EXCLUDE REGEX "ASYNCIFY")
  foreach(program war_frame_cost war_frame_cost_plain)
    add_executable(${program} ${CMAKE_SOURCE_DIR}/bench/web/war_frame_cost.cpp)
    korvel_link_game(${program} web)
    korvel_game_target(${program})
    set_target_properties(${program} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
    set(KORVEL_BENCH_PROGRAM ${program})
    configure_file(${CMAKE_SOURCE_DIR}/bench/web/war_frame_cost.html.in ${site}/${program}.html @ONLY)
  endforeach()
  target_link_options(war_frame_cost PRIVATE ${KORVEL_WEB_LINK_OPTIONS})
  target_link_options(war_frame_cost_plain PRIVATE ${plain_options})
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/korvel_page.js ${site}/korvel_page.js COPYONLY)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/korvel.css ${site}/korvel.css COPYONLY)
  if(KORVEL_WEB_DATA_PAC)
    add_custom_command(TARGET war_frame_cost POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVEL_WEB_DATA_PAC} ${site}/data.pac)
  endif()
endfunction()

# Asyncify lets the game's own blocking loops (waits, transitions, modal
# boxes) give the browser its turn where the desktop sleeps; see
# platform/web/README.md for why and what it costs.
set(KORVEL_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web
  # SDL's audio code calls two functions of Emscripten's library (named in
  # a file: their names begin with a dollar sign no shell should see).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/sdl_library_funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']")
