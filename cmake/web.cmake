# The WebAssembly build (emcmake cmake; run by scripts/web.sh): the game's own
# code as on the desktop, with the web window backend, the CP932 tables in
# place of iconv and the page's two fonts in place of fontconfig. No tests,
# benchmarks or tools here: they run in the native build.
set(QUORVALE_WEB_DEPS "" CACHE PATH "Prefix of FreeType, SDL2 and SDL2_ttf built with emcc (lib/, include/)")
if(NOT QUORVALE_WEB_DEPS)
  message(FATAL_ERROR "QUORVALE_WEB_DEPS must name the prefix of the dependencies built by scripts/web.sh")
endif()

file(GLOB_RECURSE WEB_CORE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/scenario/*.cpp
  ${CMAKE_SOURCE_DIR}/render/*.cpp
  ${CMAKE_SOURCE_DIR}/game/*.cpp
  ${CMAKE_SOURCE_DIR}/debug/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp)
list(FILTER WEB_CORE_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
# fontconfig's lookup: the page's fixed font files instead (web/font_lookup.cpp).
list(FILTER WEB_CORE_SOURCES EXCLUDE REGEX ".*/platform/font_lookup\\.cpp$")
add_library(quorvale_core STATIC ${WEB_CORE_SOURCES} ${CMAKE_SOURCE_DIR}/web/font_lookup.cpp)
target_include_directories(quorvale_core PUBLIC ${CMAKE_SOURCE_DIR}
  ${QUORVALE_WEB_DEPS}/include/SDL2 ${QUORVALE_WEB_DEPS}/include)
target_compile_definitions(quorvale_core PUBLIC QUORVALE_SJIS_TABLE)
# The game reports errors by exceptions (Application::guarded): Emscripten
# catches them only when asked.
target_compile_options(quorvale_core PUBLIC -fexceptions)
# The pixel loops (conversions, copies, blends) vectorised for WebAssembly's
# 128-bit SIMD, which every current browser runs.
target_compile_options(quorvale_core PUBLIC -msimd128)
target_link_options(quorvale_core PUBLIC -fexceptions)
target_link_libraries(quorvale_core PUBLIC
  ${QUORVALE_WEB_DEPS}/lib/libSDL2_ttf.a
  ${QUORVALE_WEB_DEPS}/lib/libfreetype.a
  ${QUORVALE_WEB_DEPS}/lib/libSDL2.a)
quorvale_cp932_table(quorvale_core)

option(QUORVALE_WEB_PROFILING "Keep the function names in quorvale.wasm, for the browser's profiler" OFF)

add_executable(quorvale ${CMAKE_SOURCE_DIR}/web/main.cpp ${CMAKE_SOURCE_DIR}/web/backend.cpp)
target_link_libraries(quorvale PRIVATE quorvale_core)
# quorvale.js and quorvale.wasm; the page (web/page/) is written by hand:
# emcc's own HTML output is not used.
set_target_properties(quorvale PROPERTIES SUFFIX ".js")
target_link_options(quorvale PRIVATE
  # The game's handlers run a whole step, presenting frame after frame:
  # ASYNCIFY lets them wait for the browser's frames and input.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE=1
  -sEXPORT_NAME=createQuorvale
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
  -lidbfs.js
  -sEXIT_RUNTIME=0)
if(QUORVALE_WEB_PROFILING)
  target_link_options(quorvale PRIVATE --profiling-funcs)
endif()
