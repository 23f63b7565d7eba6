# program_command(TARGET VAR): sets VAR to a path that runs the executable TARGET on this machine,
# for tests and build steps that start it: the program itself, or in a cross build a script that
# starts it under CMAKE_CROSSCOMPILING_EMULATOR.
function(program_command target var)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(script ${CMAKE_BINARY_DIR}/emulated/${target})
  get_property(written GLOBAL PROPERTY program_command_${target})
  if(NOT written)
    file(GENERATE OUTPUT ${script}
         CONTENT "#!/bin/sh\nexec ${emulator} $<TARGET_FILE:${target}> \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY program_command_${target} TRUE)
  endif()
  set(${var} ${script} PARENT_SCOPE)
endfunction()
