# The browser editions, played in headless Chromium and in headless Firefox
# against the built site (./test builds it into build/web and the driver into
# build/web-tools). Each test serves the site itself on 127.0.0.1 and closes
# its browser and server before it ends; they take turns, one browser at a
# time. The saves they put in browser storage and read back are made and read
# by korvel-save; recordings are replayed by the desktop program too.
set(KORVEL_WEB_SITE_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "the built browser site")
set(KORVEL_WEB_TOOLS_DIR ${CMAKE_SOURCE_DIR}/build/web-tools CACHE PATH "where the browser driver is installed")
# The scenarios of web_test.js, of page_life_scenarios.js and of
# recording_scenarios.js. The long tier's play a war in real time.
set(KORVEL_WEB_SCENARIOS
  options_title_town continue_after_reload touch_into_war instant_clicks instant_taps damaged_save_kept
  languages offline_reload new_version_whole save_out_and_in controls_chosen)
set(KORVEL_WEB_PAGE_LIFE_SCENARIOS tab_closed_in_town upright_pauses sharp_fit touch_commands)
set(KORVEL_WEB_RECORDING_SCENARIOS desktop_recordings_in_the_page page_recording_on_the_desktop)
set(KORVEL_WEB_LONG_SCENARIOS options_title_town_war tab_closed_in_town_after_a_war)
foreach(browser chromium firefox)
  foreach(scenario ${KORVEL_WEB_SCENARIOS} ${KORVEL_WEB_PAGE_LIFE_SCENARIOS} ${KORVEL_WEB_RECORDING_SCENARIOS}
                   ${KORVEL_WEB_LONG_SCENARIOS})
    add_test(NAME web_${browser}_${scenario}
      COMMAND node ${CMAKE_CURRENT_LIST_DIR}/web_test.js ${scenario} ${KORVEL_WEB_SITE_DIR}
        ${CMAKE_BINARY_DIR}/web-shots/${browser})
    set_tests_properties(web_${browser}_${scenario} PROPERTIES
      ENVIRONMENT "NODE_PATH=${KORVEL_WEB_TOOLS_DIR}/node_modules;KORVEL_BROWSER=${browser};KORVEL_SAVE_TOOL=$<TARGET_FILE:korvel-save>;KORVEL_PROGRAM=$<TARGET_FILE:korvel>"
      TIMEOUT 600 RESOURCE_LOCK korvel_browser LABELS web
      # Started first: they take turns, one browser at a time.
      COST 1000)
    if(scenario IN_LIST KORVEL_WEB_LONG_SCENARIOS)
      set_tests_properties(web_${browser}_${scenario} PROPERTIES LABELS "web;long")
    endif()
  endforeach()
endforeach()
