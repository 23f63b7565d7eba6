# Fails when any file of the simulation core includes a toolkit or OpenGL header.
file(GLOB_RECURSE sources "${DIR}/*.h" "${DIR}/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](wx|GL)/")
  if(hits)
    message(FATAL_ERROR "${source} includes a GUI header: ${hits}")
  endif()
endforeach()
