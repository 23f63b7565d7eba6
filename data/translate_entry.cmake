# Merges the catalogues' translations into the desktop entry or the AppStream metainfo, all
# languages in one msgfmt run, which reads them from a folder with a LINGUAS list.
# Usage: cmake -DMSGFMT=msgfmt -DMODE=desktop|xml -DTEMPLATE=FILE -DOUTPUT=FILE -DPO_DIR=DIR
#              -DLANGUAGES=de|fr|... -P translate_entry.cmake
string(REPLACE "|" ";" languages "${LANGUAGES}")
get_filename_component(name ${OUTPUT} NAME)
get_filename_component(folder ${OUTPUT} DIRECTORY)
set(work ${folder}/catalogues-${name})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
string(REPLACE ";" "\n" linguas "${languages}")
file(WRITE ${work}/LINGUAS "${linguas}\n")
foreach(language IN LISTS languages)
  file(COPY ${PO_DIR}/${language}.po DESTINATION ${work})
endforeach()
execute_process(
  COMMAND ${MSGFMT} --${MODE} --template=${TEMPLATE} -d ${work} -o ${OUTPUT}
  RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${work})
if(failed)
  message(FATAL_ERROR "msgfmt --${MODE} failed on ${TEMPLATE}")
endif()
