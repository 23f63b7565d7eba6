# Writes OUTPUT, the table of ShippedLessons() (io/lesson.h) holding the text of each lesson file
# of LESSONS (paths separated by |, in the menu's order), so that every front end has them
# without files at run time.
#   cmake -DOUTPUT=shipped_lessons.cpp -DLESSONS="a.tomoveil-lesson|b.tomoveil-lesson" -P ...
string(REPLACE "|" ";" LESSONS "${LESSONS}")
set(text "// Generated from data/lessons by io/embed_lessons.cmake; do not edit.\n")
string(APPEND text "#include \"io/lesson.h\"\n\n")
string(APPEND text "const std::vector<ShippedLesson>& ShippedLessons() {\n")
string(APPEND text "  static const std::vector<ShippedLesson> lessons = {\n")
foreach(lesson IN LISTS LESSONS)
  get_filename_component(name "${lesson}" NAME_WE)
  file(READ "${lesson}" content)
  if(content MATCHES "\\)lesson\"")
    message(FATAL_ERROR "${lesson} holds the text )lesson\" that ends its literal")
  endif()
  string(APPEND text "      {\"${name}\", R\"lesson(${content})lesson\"},\n")
endforeach()
string(APPEND text "  };\n  return lessons;\n}\n")
file(WRITE "${OUTPUT}" "${text}")
