# The bitmap text routine with its generated font tables (scripts/generate_fonts.py).
add_library(tomoveil_gldraw STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gldraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gldraw_fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gldraw_log.cpp
)
target_include_directories(tomoveil_gldraw PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(tomoveil_gldraw PUBLIC OpenGL::GL ${wxWidgets_LIBRARIES})
target_include_directories(tomoveil_gldraw PRIVATE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tomoveil_gldraw PRIVATE ${wxWidgets_DEFINITIONS})
target_compile_options(tomoveil_gldraw PRIVATE ${wxWidgets_CXX_FLAGS})
