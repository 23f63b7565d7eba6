# The bitmap text routine with its generated font tables (scripts/generate_fonts.py), its fatal
# errors going to the toolkit's debug log.
add_library(tomoveil_gldraw STATIC
  $<TARGET_OBJECTS:tomoveil_bitmap_text>
  ${CMAKE_CURRENT_LIST_DIR}/gldraw_log.cpp
)
target_link_libraries(tomoveil_gldraw PUBLIC tomoveil_graph_math OpenGL::GL ${wxWidgets_LIBRARIES})
target_include_directories(tomoveil_gldraw PRIVATE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(tomoveil_gldraw PRIVATE ${wxWidgets_DEFINITIONS})
target_compile_options(tomoveil_gldraw PRIVATE ${wxWidgets_CXX_FLAGS})
