# Run by CPack between staging the install and making the .deb: Debian keeps
# the programs of a game in /usr/games, so they move there from /usr/bin. The
# programs still find their data and catalogues in ../share/.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(GLOB programs LIST_DIRECTORIES false ${usr}/bin/*)
if(NOT programs)
  message(FATAL_ERROR "no programs staged in ${usr}/bin")
endif()
file(MAKE_DIRECTORY ${usr}/games)
foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME)
  file(RENAME ${program} ${usr}/games/${name})
endforeach()
file(REMOVE_RECURSE ${usr}/bin)
