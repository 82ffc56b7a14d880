# The manual page, the Debian documents and the Debian package.
#   cmake --build <build> --target package   (or: cd <build> && cpack -G DEB)
# makes korvel_<version>_<arch>.deb of everything cmake --install puts under
# /usr (the programs in /usr/games): both editions, the data, the catalogues, desktop entries, icons,
# metainfo, the manual page and the copyright and changelog.

find_program(KORVEL_GZIP gzip REQUIRED)
set(KORVEL_DOC_OUT ${CMAKE_BINARY_DIR}/doc)
# Compressed as Debian wants them: at the highest level, with no name or time
# inside, so two builds give the same bytes.
foreach(doc korvel.6 changelog)
  if(doc STREQUAL "korvel.6")
    set(source ${CMAKE_SOURCE_DIR}/res/korvel.6)
  else()
    set(source ${CMAKE_SOURCE_DIR}/res/doc/${doc})
  endif()
  add_custom_command(OUTPUT ${KORVEL_DOC_OUT}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVEL_DOC_OUT}
    COMMAND ${KORVEL_GZIP} -9 -n -c ${source} > ${KORVEL_DOC_OUT}/${doc}.gz
    DEPENDS ${source}
    VERBATIM)
  list(APPEND KORVEL_DOCS ${KORVEL_DOC_OUT}/${doc}.gz)
endforeach()
add_custom_target(korvel_docs ALL DEPENDS ${KORVEL_DOCS})
# korvel_touch shares the page.
file(MAKE_DIRECTORY ${KORVEL_DOC_OUT})
file(CREATE_LINK korvel.6.gz ${KORVEL_DOC_OUT}/korvel_touch.6.gz SYMBOLIC)

install(FILES ${KORVEL_DOC_OUT}/korvel.6.gz ${KORVEL_DOC_OUT}/korvel_touch.6.gz DESTINATION share/man/man6)
install(FILES ${CMAKE_SOURCE_DIR}/res/doc/copyright ${KORVEL_DOC_OUT}/changelog.gz DESTINATION share/doc/korvel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Halvoren)
set(CPACK_PACKAGE_CONTACT "Halvoren <korvel@halvoren.net>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time war game of one soldier and his squad")
set(CPACK_PACKAGE_DESCRIPTION "You are one soldier of Korvel in its war against Enemd. Walk your soldier\n\
through battles of several hundred soldiers, lead your squad of mercenaries\n\
in formations, fight, and between wars trade your sword and shield in a town\n\
whose name grows with Korvel's territory.\n\
.\n\
Both editions are included: korvel, and korvel_touch, which is also played\n\
by touch. The game speaks Japanese to a Japanese locale and English to\n\
every other.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs' Japanese texts need a Japanese font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian's games live in /usr/games; cmake --install keeps bin/.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_games_dir.cmake)
include(CPack)
