# Writes the site's sw.js from its template: the list of the files the site
# serves, and a version named by a hash of all of them, so that any change to
# any file is a new version, cached apart from the old one.
#   cmake -DSITE=<site folder> -DFILES_LIST=<file naming the files> -DTEMPLATE=<sw.js.in> -P web_site_version.cmake
file(READ ${FILES_LIST} files)
set(digests "")
set(listed "[\n  './'")
foreach(file IN LISTS files)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "the site has no ${file}")
  endif()
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND listed ",\n  './${file}'")
endforeach()
string(APPEND listed "\n]")
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 20 KORVEL_SITE_VERSION)
set(KORVEL_SITE_FILES "${listed}")
# Written only when it changes, so an unchanged site keeps its sw.js as it was.
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
