# The drawing layer's sources: the front end, and each backend in a folder
# of its own; a build takes the front end and the backends it can run.
file(GLOB DRAW_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/draw/*.cpp)
file(GLOB DRAW_GL11_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/draw/gl11/*.cpp)
file(GLOB DRAW_GLES2_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/draw/gles2/*.cpp)
