# The browser build (emcmake cmake): the game's floors as they are, the
# platform in platform/web, and a page per edition. The libraries it links
# are built for WebAssembly by scripts/web_setup.sh into KORVEL_WEB_DEPS and
# found there through their pkg-config files; data.pac comes from a native
# build, whose asset tools cannot run inside the browser build (and so do the
# icons and the English catalogue).
set(KORVEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "SDL2, SDL_mixer, libogg, libvorbis built for WebAssembly")
set(KORVEL_WEB_NATIVE_BUILD "" CACHE PATH "a native build folder: its asset tools, art, data and English catalogue")
set(KORVEL_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "where the pages and everything they load go")

set(KORVEL_TESTS OFF CACHE BOOL "" FORCE)
set(KORVEL_BENCH OFF CACHE BOOL "" FORCE)
set(KORVEL_FUZZ OFF CACHE BOOL "" FORCE)
set(KORVEL_SANITIZE OFF CACHE BOOL "" FORCE)

set(ENV{PKG_CONFIG_LIBDIR} "${KORVEL_WEB_DEPS}/lib/pkgconfig:${KORVEL_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${KORVEL_WEB_DEPS}")

# The music tracks, in the order the game first asks for them: the site's
# archive ends before them and they follow in a file of their own, fetched
# once the game has started.
set(KORVEL_WEB_MUSIC "Data\\01_op.ogg" "Data\\02_city.ogg" "Data\\03_bt.ogg" "Data\\04_win.ogg")

# What the site takes from the native build: data.pac split before the music,
# the icons at the sizes the page and an installed app want, the English
# catalogue. A custom target, korvel_web_files, makes them.
function(korvel_web_files site)
  set(native ${KORVEL_WEB_NATIVE_BUILD})
  if(NOT native)
    message(FATAL_ERROR "KORVEL_WEB_NATIVE_BUILD must name a native build folder (scripts/web_setup.sh sets it)")
  endif()
  set(icons ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${site}/data.pac ${site}/data-music.bin
    COMMAND ${native}/tools/pacbuild/pacbuild ${native}/stage/Data ${site}/data.pac ${site}/data-music.bin
      ${KORVEL_WEB_MUSIC}
    DEPENDS ${native}/data.pac
    COMMENT "Packing the site's archive, the music apart"
    VERBATIM)
  add_custom_command(OUTPUT ${site}/korvel.png ${site}/icons/korvel-192.png ${site}/icons/korvel-512.png
    COMMAND ${native}/tools/iconsizes/iconsizes ${native}/art/icon/00.png ${icons} korvel 32 192 512
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/32x32/apps/korvel.png ${site}/korvel.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/192x192/apps/korvel.png ${site}/icons/korvel-192.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons}/512x512/apps/korvel.png ${site}/icons/korvel-512.png
    DEPENDS ${native}/art/icon/00.png
    COMMENT "Making the site's icons"
    VERBATIM)
  set(catalogue locale/en/LC_MESSAGES/korvel.mo)
  add_custom_command(OUTPUT ${site}/${catalogue}
    COMMAND ${CMAKE_COMMAND} -E copy ${native}/${catalogue} ${site}/${catalogue}
    DEPENDS ${native}/${catalogue}
    COMMENT "Copying the English catalogue to the site"
    VERBATIM)
  add_custom_target(korvel_web_files ALL DEPENDS ${site}/data.pac ${site}/data-music.bin ${site}/korvel.png
    ${site}/icons/korvel-192.png ${site}/icons/korvel-512.png ${site}/${catalogue})
endfunction()

# One page per edition in KORVEL_WEB_SITE: program.js, program.wasm,
# program.html and its manifest, beside the landing page, the page's script and
# style, the archive, the catalogue, the icons, and sw.js, which keeps all of
# it for playing offline.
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
  set(korvel_manifest KORVEL KORVEL any)
  set(korvel_touch_manifest "KORVEL - Touch Edition -" "KORVEL Touch" landscape)
  set(KORVEL_MANIFEST_DESCRIPTION "A real-time war game: one soldier of Korvel in a war of hundreds against Enemd.")
  set(site_files index.html korvel_page.js korvel.css korvel_controls.js korvel_controls.css town.png korvel.png icons/korvel-192.png icons/korvel-512.png
    data.pac data-music.bin locale/en/LC_MESSAGES/korvel.mo)
  foreach(program korvel korvel_touch)
    korvel_link_game(${program} web)
    korvel_game_target(${program})
    set_target_properties(${program} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
    target_link_options(${program} PRIVATE ${KORVEL_WEB_LINK_OPTIONS})
    set(KORVEL_PAGE_TITLE ${${program}_title})
    set(KORVEL_PAGE_EDITION ${${program}_edition})
    set(KORVEL_PAGE_PROGRAM ${program})
    list(GET ${program}_manifest 0 KORVEL_MANIFEST_NAME)
    list(GET ${program}_manifest 1 KORVEL_MANIFEST_SHORT_NAME)
    list(GET ${program}_manifest 2 KORVEL_MANIFEST_ORIENTATION)
    configure_file(${page_dir}/korvel.html.in ${site}/${program}.html @ONLY)
    configure_file(${page_dir}/korvel.webmanifest.in ${site}/${program}.webmanifest @ONLY)
    list(APPEND site_files ${program}.html ${program}.webmanifest ${program}.js ${program}.wasm)
  endforeach()
  configure_file(${page_dir}/index.html ${site}/index.html COPYONLY)
  configure_file(${page_dir}/korvel_page.js ${site}/korvel_page.js COPYONLY)
  configure_file(${page_dir}/korvel.css ${site}/korvel.css COPYONLY)
  configure_file(${page_dir}/korvel_controls.js ${site}/korvel_controls.js COPYONLY)
  configure_file(${page_dir}/korvel_controls.css ${site}/korvel_controls.css COPYONLY)
  # The landing page's picture: the town, as the game draws it.
  configure_file(${CMAKE_SOURCE_DIR}/docs/town.png ${site}/town.png COPYONLY)
  korvel_web_files(${site})

  # sw.js names the version by a hash of every file above, made after all of
  # them on every build (hashing them takes no time; a stale name would keep
  # an old version).
  list(SORT site_files)
  file(WRITE ${CMAKE_BINARY_DIR}/site_files.txt "${site_files}")
  add_custom_target(korvel_web_version ALL
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DFILES_LIST=${CMAKE_BINARY_DIR}/site_files.txt
      -DTEMPLATE=${page_dir}/sw.js.in -P ${CMAKE_SOURCE_DIR}/cmake/web_site_version.cmake
    COMMENT "Naming the site's version for sw.js"
    VERBATIM)
  add_dependencies(korvel_web_version korvel korvel_touch korvel_web_files)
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
  if(KORVEL_WEB_NATIVE_BUILD)
    add_custom_command(TARGET war_frame_cost POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVEL_WEB_NATIVE_BUILD}/data.pac ${site}/data.pac)
  endif()
endfunction()

# Asyncify lets the game's own blocking loops (waits, transitions, modal
# boxes) give the browser its turn where the desktop sleeps; see
# platform/web/README.md for why and what it costs.
set(KORVEL_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # The wait for the next frame sleeps by Asyncify itself, so that the page
  # can wake the game at once (platform/web/web_wait.cpp).
  "-sASYNCIFY_IMPORTS=['SleepUntilInputOrTimeout']"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web
  # SDL's audio code calls two functions of Emscripten's library (named in
  # a file: their names begin with a dollar sign no shell should see).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/sdl_library_funcs.json
  # The page judges a save the player brings in with the game's own check
  # (player/save_import.h), tells the game its language through ENV, and
  # asks it what the controls page shows and takes (platform/web/web_dialogs.cpp);
  # it tells the game when it holds it still or is left, and presses the war's
  # commands (platform/web/web_page.cpp).
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_KorvelCheckSave','_KorvelSaveRefusal','_KorvelControlsBegin','_KorvelControlsPage','_KorvelControlsKey','_KorvelControlsPad','_KorvelControlsClear','_KorvelControlsDefaults','_KorvelControlsFinish','_KorvelPageHolds','_KorvelPageLeft','_KorvelLeavingSaveSize','_KorvelLeavingSaveBytes','_KorvelPageCommand']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency','ccall','allocateUTF8','UTF8ToString']")
