# The Windows build: plx_karvel.exe and launcher.exe on the Win32 platform
# layer (src/platform/win32, cmake/platform.cmake), statically linked so
# that no DLL travels with them. The engine, the demo parts and the
# timeline are the Linux build's own sources.

# MinGW checks format strings against the old C library's printf, which knows
# no %zu; the C library used here (__USE_MINGW_ANSI_STDIO) does, and the
# Linux build checks the same strings.
add_compile_options(-Wno-format)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _USE_MATH_DEFINES __USE_MINGW_ANSI_STDIO=1)
add_link_options(-static -static-libgcc -static-libstdc++)

# The drawing layer with its fixed-function backend.
add_library(karvel_draw STATIC ${DRAW_SOURCES} ${DRAW_GL11_SOURCES} src/draw/choice/fixed_function.cpp)
target_include_directories(karvel_draw PUBLIC src)
target_compile_options(karvel_draw PRIVATE ${KARVEL_WARNINGS})
target_link_libraries(karvel_draw PUBLIC opengl32)

# The launcher's dialog and the console attachment are in the library too:
# a program links only what it calls.
add_platform_library(karvel_platform win32)
target_link_libraries(karvel_platform PUBLIC karvel_draw opengl32 gdi32 user32 winmm msacm32)

add_library(karvel_engine STATIC ${ENGINE_SOURCES})
target_include_directories(karvel_engine PUBLIC src)
target_compile_options(karvel_engine PRIVATE ${KARVEL_WARNINGS})
target_link_libraries(karvel_engine PUBLIC karvel_platform)

add_executable(plx_karvel src/shell/main.cpp)
target_compile_options(plx_karvel PRIVATE ${KARVEL_WARNINGS})
target_link_libraries(plx_karvel PRIVATE karvel_engine)

# The launcher: its logic from src/launcher, its dialog and the process
# start from the Win32 layer.
file(GLOB LAUNCHER_SOURCES CONFIGURE_DEPENDS src/launcher/*.cpp)
add_executable(launcher WIN32 ${LAUNCHER_SOURCES})
target_include_directories(launcher PRIVATE src)
target_compile_options(launcher PRIVATE ${KARVEL_WARNINGS})
target_link_libraries(launcher PRIVATE karvel_platform comctl32)

# Both programs are Windows programs that still talk to a console they are
# started from.
add_library(karvel_console OBJECT src/platform/win32/console_attach.cpp)
target_link_libraries(plx_karvel PRIVATE karvel_console)
target_link_libraries(launcher PRIVATE karvel_console)
set_target_properties(plx_karvel PROPERTIES WIN32_EXECUTABLE ON)

# The Wine checks' stand-in for the demo beside the launcher and for
# ffmpeg.exe on the PATH (scripts/windows-check.sh).
add_executable(stand_in tests/windows/stand_in.cpp)
target_compile_options(stand_in PRIVATE ${KARVEL_WARNINGS})

# Both programs carry an icon (drawn by the data kit: karvel-data icon DIR),
# a manifest (per-monitor DPI awareness, UTF-8 as the code page of every
# "A" call and of the C library's file names, common controls 6) and a
# version resource with the release's version. scripts/windows.sh passes
# the version (git describe) and the icon.
enable_language(RC)
set(KARVEL_VERSION "" CACHE STRING "The release's version, as git describe gives it")
set(KARVEL_ICON "${CMAKE_BINARY_DIR}/icon/karvel.ico" CACHE FILEPATH "The programs' icon (karvel-data icon)")
if(NOT KARVEL_VERSION)
  execute_process(COMMAND git describe --tags --always --dirty WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                  OUTPUT_VARIABLE KARVEL_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# The numbers Windows shows: MAJOR.MINOR.PATCH.COMMITS from a "v1.2.3-4-g..."
# version, 0.0.0.0 from a bare commit.
set(KARVEL_VERSION_NUMBERS 0.0.0.0)
if(KARVEL_VERSION MATCHES "^v?([0-9]+)\\.([0-9]+)(\\.([0-9]+))?(-([0-9]+)-g)?")
  set(patch ${CMAKE_MATCH_4})
  set(commits ${CMAKE_MATCH_6})
  if(NOT patch)
    set(patch 0)
  endif()
  if(NOT commits)
    set(commits 0)
  endif()
  set(KARVEL_VERSION_NUMBERS ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch}.${commits})
endif()
string(REPLACE "." "," KARVEL_VERSION_COMMAS ${KARVEL_VERSION_NUMBERS})

function(karvel_resources program description)
  set(KARVEL_PROGRAM ${program})
  set(KARVEL_DESCRIPTION ${description})
  set(KARVEL_MANIFEST ${CMAKE_BINARY_DIR}/${program}.manifest)
  configure_file(src/platform/win32/program.manifest ${KARVEL_MANIFEST} @ONLY)
  configure_file(src/platform/win32/program.rc.in ${CMAKE_BINARY_DIR}/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/${program}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${KARVEL_ICON};${KARVEL_MANIFEST}")
endfunction()
karvel_resources(plx_karvel "Karvel by Plexmoth, the demo")
karvel_resources(launcher "Karvel by Plexmoth, the launcher")
