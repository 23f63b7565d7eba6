# Writes OUTPUT, a header holding each PNG of ICONS (paths separated by |, in order) as a byte
# array named after its file, so the program needs no files at run time.
#   cmake -DOUTPUT=icon_data.h -DICONS="a.png|b.png" -P embed_icons.cmake
string(REPLACE "|" ";" ICONS "${ICONS}")
set(text "// Generated from the PNG files in app/icons by app/embed_icons.cmake; do not edit.\n")
string(APPEND text "#pragma once\n\n#include <cstddef>\n\n")
string(APPEND text "struct IconData {\n  const char* name;\n  const unsigned char* png;\n")
string(APPEND text "  std::size_t size;\n};\n\n")
set(table "")
foreach(icon IN LISTS ICONS)
  get_filename_component(name "${icon}" NAME_WE)
  file(READ "${icon}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND text "inline const unsigned char k${name}[] = {\n    ${bytes}\n};\n\n")
  string(APPEND table "    {\"${name}\", k${name}, sizeof k${name}},\n")
endforeach()
string(APPEND text "inline const IconData kIcons[] = {\n${table}};\n")
file(WRITE "${OUTPUT}" "${text}")
