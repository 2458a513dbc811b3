# The browser build: WebAssembly through Emscripten (emcmake cmake ...), WebGL 2 for drawing.
# Included by the top-level CMakeLists in place of the pkg-config look-ups. The libraries come
# from scripts/web_deps.sh, built into VELLARIA_WEB_DEPS (default: BUILD/deps/prefix); the
# header-only ones (nlohmann-json, stb) are Debian's, reached through a folder that holds only
# them so the host's C library headers stay out of the wasm build.
set(VELLARIA_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Prefix of the libraries built for WebAssembly")
if(NOT EXISTS "${VELLARIA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly libraries in ${VELLARIA_WEB_DEPS}: run bash scripts/web.sh")
endif()

# The error boundary and the scene reader work with exceptions, which wasm builds leave off.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Emscripten's libc++ may predate <coroutine>: a shim maps its std::experimental names into std.
include(CheckIncludeFileCXX)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_include_file_cxx(coroutine VELLARIA_HAVE_COROUTINE)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT VELLARIA_HAVE_COROUTINE)
  include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${web_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_headers})
add_library(Threads::Threads INTERFACE IMPORTED) # single-threaded build: nothing to link

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${VELLARIA_WEB_DEPS}/include/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${VELLARIA_WEB_DEPS}/lib/libBulletSoftBody.a ${VELLARIA_WEB_DEPS}/lib/libBulletDynamics.a
  ${VELLARIA_WEB_DEPS}/lib/libBulletCollision.a ${VELLARIA_WEB_DEPS}/lib/libLinearMath.a)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${VELLARIA_WEB_DEPS}/include/SDL2 ${web_headers})
target_link_libraries(PkgConfig::SDL2 INTERFACE ${VELLARIA_WEB_DEPS}/lib/libSDL2.a)
# SDL's audio and main loop call these library functions, which the linker leaves out otherwise
# (listed in a file: their names start with '$', which no build tool passes on unharmed).
target_link_options(PkgConfig::SDL2 INTERFACE
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web/sdl_library_funcs.json"
  "SHELL:-s MAX_WEBGL_VERSION=2" "SHELL:-s MIN_WEBGL_VERSION=2")

# Dear ImGui's core, built here from the source package's files.
set(imgui_dir ${VELLARIA_WEB_DEPS}/imgui)
add_library(vellaria_imgui STATIC ${imgui_dir}/imgui.cpp ${imgui_dir}/imgui_draw.cpp
  ${imgui_dir}/imgui_tables.cpp ${imgui_dir}/imgui_widgets.cpp ${imgui_dir}/imgui_demo.cpp)
target_include_directories(vellaria_imgui SYSTEM PUBLIC ${imgui_dir})
target_compile_options(vellaria_imgui PRIVATE -w)
add_library(PkgConfig::IMGUI ALIAS vellaria_imgui)
set(VELLARIA_IMGUI_BACKENDS ${imgui_dir})
set(VELLARIA_GLES ON)

add_library(GTest::gtest STATIC IMPORTED)
set_target_properties(GTest::gtest PROPERTIES IMPORTED_LOCATION ${VELLARIA_WEB_DEPS}/lib/libgtest.a
  INTERFACE_INCLUDE_DIRECTORIES ${VELLARIA_WEB_DEPS}/include)
add_library(GTest::gtest_main STATIC IMPORTED)
set_target_properties(GTest::gtest_main PROPERTIES IMPORTED_LOCATION ${VELLARIA_WEB_DEPS}/lib/libgtest_main.a
  INTERFACE_LINK_LIBRARIES GTest::gtest)
add_library(GTest::gmock STATIC IMPORTED)
set_target_properties(GTest::gmock PROPERTIES IMPORTED_LOCATION ${VELLARIA_WEB_DEPS}/lib/libgmock.a
  INTERFACE_LINK_LIBRARIES GTest::gtest)
set(GTest_FOUND TRUE)

# Programs run under node read and write the host's files as they are (tests, scenarios,
# autoplay). The loader of this Emscripten needs node's own fetch() switched off.
set(VELLARIA_NODE_LINK_OPTIONS -O1 "SHELL:-s NODERAWFS=1" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1")
find_program(VELLARIA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLARIA_NODE} --no-experimental-fetch)
