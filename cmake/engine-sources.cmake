# The engine's sources, the same on every platform: every subsystem of the
# demo, one folder each, without the program's main.cpp.
set(ENGINE_DIRS shell archive textures scene animation models render timeline parts)
set(ENGINE_SOURCES "")
foreach(dir ${ENGINE_DIRS})
  file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND ENGINE_SOURCES ${dir_sources})
endforeach()
list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/shell/main.cpp)
