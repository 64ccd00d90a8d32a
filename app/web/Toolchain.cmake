# The browser build: Debian's emscripten, with the dependencies scripts/build-web.sh built from
# Debian's sources installed under WEB_DEPS_PREFIX (found there through pkg-config and CMake).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT WEB_DEPS_PREFIX)
  set(WEB_DEPS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../../build/web-deps/prefix")
endif()
get_filename_component(WEB_DEPS_PREFIX "${WEB_DEPS_PREFIX}" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${WEB_DEPS_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${WEB_DEPS_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${WEB_DEPS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")
# The game catches exceptions (a bad file, a failed network build): emscripten's C++ exceptions on.
# compat/ fills in the C++20 library parts emscripten's libc++ lacks; the dependencies' folder
# holds the header-only libraries.
set(CMAKE_CXX_FLAGS_INIT
    "-fexceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/compat -isystem ${WEB_DEPS_PREFIX}/include -Wno-deprecated-experimental-coroutine")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# The build with threads (for pages that are cross-origin isolated): every object with -pthread.
if(GAME_WEB_THREADS)
  string(APPEND CMAKE_CXX_FLAGS_INIT " -pthread")
  set(CMAKE_C_FLAGS_INIT "-pthread")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -pthread")
endif()
