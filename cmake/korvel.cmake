# Shared compile settings. Game code and tests get the sanitizers when asked;
# the asset tools never do, so making data.pac stays fast in every build.

set(KORVEL_WARNINGS -Wall -Wextra)

function(korvel_game_target target)
  target_compile_options(${target} PRIVATE ${KORVEL_WARNINGS})
  if(KORVEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

function(korvel_tool_target target)
  target_compile_options(${target} PRIVATE ${KORVEL_WARNINGS} -O2)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Links the whole game into a program on one platform backend (sdl or headless).
function(korvel_link_game target backend)
  set_property(TARGET ${target} PROPERTY KORVEL_PLATFORM korvel_platform_${backend})
  target_link_libraries(${target} PRIVATE korvel_game korvel_platform_${backend})
endfunction()
