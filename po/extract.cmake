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
# The shipped lessons' texts join it too: the lesson.NAME= lines of the lessons' own language,
# English (a lesson.NAME.LANG= line is its file's own translation).
file(GLOB lessons RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/data/lessons/*.tomoveil-lesson)
list(SORT lessons)
set(fragment "")
foreach(lesson ${lessons})
  file(READ ${SOURCE_DIR}/${lesson} content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^lesson\\.(title|task|watch|question)[ \t]*=(.*)$")
      string(STRIP "${CMAKE_MATCH_2}" text)
      string(REPLACE "<semicolon>" ";" text "${text}")
      string(REPLACE "\\" "\\\\" text "${text}")
      string(REPLACE "\"" "\\\"" text "${text}")
      string(APPEND fragment "#: ${lesson}\nmsgid \"${text}\"\nmsgstr \"\"\n\n")
    endif()
  endforeach()
endforeach()
if(fragment)
  get_filename_component(folder ${OUTPUT} DIRECTORY)
  set(lesson_pot ${folder}/lessons-fragment.pot)
  file(WRITE ${lesson_pot} "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n${fragment}")
  execute_process(
    COMMAND ${XGETTEXT} --language=PO --from-code=UTF-8 --add-location=file --join-existing
            --output=${OUTPUT} ${lesson_pot}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE failed)
  file(REMOVE ${lesson_pot})
  if(failed)
    message(FATAL_ERROR "xgettext failed on the lessons")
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
