# The platform layer: the interface headers at the top of src/platform, one
# folder per backend beside them. KARVEL_PLATFORM names the backend:
#   sdl    the Linux desktop: SDL2 (window, OpenGL context, events, sound,
#          pictures and text), POSIX for the rest
#   win32  Windows: Win32, WGL, waveOut and the Audio Compression Manager
#   web    a browser page (Emscripten): the canvas, WebGL, Web Audio
#   null   draws and plays nothing: opens no window, shows no box; the
#          list of what a backend provides, linked by the tools and tests
#          that need no window
# A backend is its own folder and the folders it shares with siblings:
# common/ (every backend), desktop/ (the OpenGL scale-up and the plain
# main loop of the desktop backends) and posix/ (signals, the ffmpeg pipe,
# processes, memory files and the C library's settings).
if(WIN32)
  set(KARVEL_PLATFORM_DEFAULT win32)
elseif(EMSCRIPTEN)
  set(KARVEL_PLATFORM_DEFAULT web)
else()
  set(KARVEL_PLATFORM_DEFAULT sdl)
endif()
set(KARVEL_PLATFORM ${KARVEL_PLATFORM_DEFAULT} CACHE STRING "The platform backend: sdl, win32, web or null")
set_property(CACHE KARVEL_PLATFORM PROPERTY STRINGS sdl win32 web null)

set(PLATFORM_FOLDERS_sdl sdl desktop posix common)
set(PLATFORM_FOLDERS_win32 win32 desktop common)
set(PLATFORM_FOLDERS_null null posix common)
set(PLATFORM_FOLDERS_web web common)
# A page's C library has the POSIX calls and memory files, but no signals
# and no processes.
set(PLATFORM_FILES_web posix/system.cpp posix/memory_file.cpp)
# The fixed-function vertex runs of the desktop backends.
set(PLATFORM_FILES_sdl vertex_run.cpp)
set(PLATFORM_FILES_win32 vertex_run.cpp)

if(NOT DEFINED PLATFORM_FOLDERS_${KARVEL_PLATFORM})
  message(FATAL_ERROR "KARVEL_PLATFORM=${KARVEL_PLATFORM}: no such backend (sdl, win32, web or null)")
endif()

# The sources of a backend, into the variable named out.
function(platform_sources backend out)
  set(sources "")
  foreach(folder ${PLATFORM_FOLDERS_${backend}})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${PLATFORM_FILES_${backend}})
    list(APPEND sources ${CMAKE_SOURCE_DIR}/src/platform/${file})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The backend as a library: karvel_platform for the chosen one.
function(add_platform_library name backend)
  platform_sources(${backend} sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${KARVEL_WARNINGS})
endfunction()
