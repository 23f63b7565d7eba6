# Writes the catalogues' template: every text of the sources marked for translation, found by
# xgettext. Usage: cmake -DSOURCE_DIR=... -DOUTPUT=... -P extract.cmake
# The locations name files only, so the template changes when a text does, not when a line moves.
set(areas app sim io graph tools web)
set(sources)
foreach(area ${areas})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${area}/*.cpp ${SOURCE_DIR}/${area}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
find_program(XGETTEXT xgettext REQUIRED)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-location=file --sort-by-file
          --keyword=_ --keyword=N_ --keyword=wxTRANSLATE --keyword=wxGetTranslation:1
          --add-comments=TRANSLATORS:
          --package-name=Tomoveil --msgid-bugs-address=tomoveil@example.org
          --copyright-holder=The\ Tomoveil\ Project
          --output=${OUTPUT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed")
endif()
# The browser page's own words, in tr(...), join the same template.
file(GLOB scripts RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/web/page/*.js)
list(SORT scripts)
if(scripts)
  execute_process(
    COMMAND ${XGETTEXT} --language=JavaScript --from-code=UTF-8 --add-location=file
            --sort-by-file --keyword= --keyword=tr --join-existing --output=${OUTPUT} ${scripts}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "xgettext failed on the page's scripts")
  endif()
endif()
# The desktop entry's and the store listing's texts join it too; msgfmt merges them back when
# the build writes those files.
execute_process(
  COMMAND ${XGETTEXT} --from-code=UTF-8 --add-location=file --join-existing
          --output=${OUTPUT} data/org.example.tomoveil.desktop
          data/org.example.tomoveil.metainfo.xml.in
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext failed on the desktop entry and the metainfo")
endif()
