# The browser build (emcmake cmake ...): the engine and the demo with the
# platform layer of src/platform/web, drawn by the drawing layer's shader
# backend on WebGL 1. Only plx_karvel is built; the data kit, the launcher,
# the tools and the tests are the desktop's.

# The drawing layer with its shader backend alone; the OpenGL ES 2 calls
# are WebGL's, from Emscripten's GL library.
add_library(karvel_draw STATIC ${DRAW_SOURCES} ${DRAW_GLES2_SOURCES} src/draw/choice/shader.cpp)
target_include_directories(karvel_draw PUBLIC src)
target_compile_options(karvel_draw PRIVATE ${KARVEL_WARNINGS})

add_platform_library(karvel_platform web)
target_link_libraries(karvel_platform PUBLIC karvel_draw)

add_library(karvel_engine STATIC ${ENGINE_SOURCES})
target_include_directories(karvel_engine PUBLIC src)
target_compile_options(karvel_engine PRIVATE ${KARVEL_WARNINGS})
target_link_libraries(karvel_engine PUBLIC karvel_platform)

add_executable(plx_karvel src/shell/main.cpp)
target_compile_options(plx_karvel PRIVATE ${KARVEL_WARNINGS})
target_link_libraries(plx_karvel PRIVATE karvel_engine)
set(WEB_JS_LIBRARY ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web/library_karvel.js)
target_link_options(plx_karvel PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=callMain,FS -sMODULARIZE=0
  --js-library ${WEB_JS_LIBRARY})
set_target_properties(plx_karvel PROPERTIES LINK_DEPENDS ${WEB_JS_LIBRARY})
