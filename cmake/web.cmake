# The WebAssembly build (emcmake cmake; run by scripts/web.sh): the same
# layers as on the desktop, with the web window backend beside SDL's, the
# CP932 tables in place of iconv and the page's two fonts in place of
# fontconfig. FreeType, SDL2, libspng and zlib come from QUORVALE_WEB_DEPS, built
# with emcc from Debian's sources by scripts/web.sh. Included by the root
# CMakeLists.txt; the program is made by quorvale_web_program() once the
# layers are there.
set(QUORVALE_WEB_DEPS "" CACHE PATH "Prefix of FreeType and SDL2 built with emcc (lib/, include/)")
if(NOT QUORVALE_WEB_DEPS)
  message(FATAL_ERROR "QUORVALE_WEB_DEPS must name the prefix of the dependencies built by scripts/web.sh")
endif()
option(QUORVALE_WEB_PROFILING "Keep the function names in quorvale.wasm, for the browser's profiler" OFF)
# Two engines of the same game (web/page/quorvale-engine.js chooses one for
# each browser): "asyncify", which any browser runs, and "jspi", whose waits
# suspend through the browser's JavaScript Promise Integration and whose
# exceptions are WebAssembly's own. Debian's binaryen cannot put ASYNCIFY
# over WebAssembly's exceptions, so each engine is a build of its own.
set(QUORVALE_WEB_ENGINE "asyncify" CACHE STRING "The engine built: asyncify or jspi")
set_property(CACHE QUORVALE_WEB_ENGINE PROPERTY STRINGS asyncify jspi)
if(NOT QUORVALE_WEB_ENGINE MATCHES "^(asyncify|jspi)$")
  message(FATAL_ERROR "QUORVALE_WEB_ENGINE must be asyncify or jspi, not '${QUORVALE_WEB_ENGINE}'")
endif()

# The game reports errors by exceptions (Application::guarded): Emscripten
# catches them only when asked, in its script (asyncify) or with
# WebAssembly's own opcodes (jspi: no call through the script for every
# call that may throw). The C libraries need neither. The pixel loops
# (conversions, copies, blends) are vectorised for WebAssembly's 128-bit
# SIMD, which current browsers run.
if(QUORVALE_WEB_ENGINE STREQUAL "jspi")
  add_compile_options(-fwasm-exceptions -msimd128)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions -msimd128)
  add_link_options(-fexceptions)
endif()
add_compile_definitions(QUORVALE_SJIS_TABLE)
# No source of the INI library can be had here to build it with emcc: story.ini
# is read by our own reader of the same rules (scenario/ini_reader.hpp), which
# the native tests prove equal to the library.
add_compile_definitions(QUORVALE_NO_INIH)

# The libraries under the names the desktop build gets from pkg-config.
foreach(name SDL2 FREETYPE FONTCONFIG)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
endforeach()
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUORVALE_WEB_DEPS}/include/SDL2;${QUORVALE_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${QUORVALE_WEB_DEPS}/lib/libSDL2.a")
set_target_properties(PkgConfig::FREETYPE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QUORVALE_WEB_DEPS}/include/freetype2"
  INTERFACE_LINK_LIBRARIES "${QUORVALE_WEB_DEPS}/lib/libfreetype.a")

# PNG pictures, as on the desktop: libspng and zlib, built by scripts/web.sh
# from Debian's sources. Without them the build reads BMP only.
if(EXISTS "${QUORVALE_WEB_DEPS}/lib/libspng.a" AND EXISTS "${QUORVALE_WEB_DEPS}/lib/libz.a")
  add_library(PkgConfig::SPNG INTERFACE IMPORTED)
  set_target_properties(PkgConfig::SPNG PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${QUORVALE_WEB_DEPS}/include"
    INTERFACE_COMPILE_DEFINITIONS SPNG_STATIC
    INTERFACE_LINK_LIBRARIES "${QUORVALE_WEB_DEPS}/lib/libspng.a;${QUORVALE_WEB_DEPS}/lib/libz.a")
endif()

set(QUORVALE_FONT_LOOKUP platform/text/font_lookup_web.cpp)
# No libzip here yet: a packed story is refused with a message saying so.
set(QUORVALE_STORY_ARCHIVE platform/story_archive_none.cpp)
set(QUORVALE_EXTRA_WINDOW_SOURCES platform/window/web_backend.cpp)
set(QUORVALE_SPEECH_SERVICE platform/speech/speech_service_web.cpp)

function(quorvale_web_program)
  add_executable(quorvale app/web_main.cpp)
  target_link_libraries(quorvale PRIVATE quorvale_form quorvale_comfort quorvale_writer PkgConfig::SDL2)
  # quorvale.js and quorvale.wasm (quorvale-jspi.*: the jspi engine); the
  # page (web/page/) is written by hand: emcc's own HTML output is not used.
  set_target_properties(quorvale PROPERTIES SUFFIX ".js")
  # The game's handlers run a whole step, presenting frame after frame: it
  # waits for the browser's frames and input inside them.
  if(QUORVALE_WEB_ENGINE STREQUAL "jspi")
    set_target_properties(quorvale PROPERTIES OUTPUT_NAME quorvale-jspi)
    # The page makes the waits suspending and main promising when it
    # instantiates the module (quorvale-engine.js), and finds them by name:
    # the exports' library keeps the names unminified. SDL's sleep becomes
    # a wait too, and the EM_ASYNC_JS waits hand their promise over.
    target_link_options(quorvale PRIVATE
      -lexports.js
      "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/jspi_library.js"
      "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/jspi_pre.js")
    set_property(TARGET quorvale APPEND PROPERTY LINK_DEPENDS
      "${PROJECT_SOURCE_DIR}/web/jspi_library.js" "${PROJECT_SOURCE_DIR}/web/jspi_pre.js")
  else()
    # ASYNCIFY rewrites every function that may be on the stack at a wait.
    target_link_options(quorvale PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
  endif()
  target_link_options(quorvale PRIVATE
    -sMODULARIZE=1
    -sEXPORT_NAME=createQuorvale
    -sENVIRONMENT=web,worker
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS
    -lidbfs.js
    -sEXIT_RUNTIME=0
    # The module's last optimisation (and ASYNCIFY's instrumentation) for
    # size: the whole player must stay within 3 MB as served. The pixel loops
    # keep their compiled speed; this pass decides little of it.
    -Os)
  if(QUORVALE_WEB_PROFILING)
    target_link_options(quorvale PRIVATE --profiling-funcs)
  endif()

  # The pixel loops as the browser runs them (WebAssembly's SIMD), checked
  # under node by scripts/web.sh against the plain loops.
  add_executable(quorvale-check-pixels web/check_pixels.cpp)
  target_link_libraries(quorvale-check-pixels PRIVATE quorvale_platform_window quorvale_render)
  set_target_properties(quorvale-check-pixels PROPERTIES SUFFIX ".js")
  # One file: node has no way here to fetch the .wasm beside it.
  target_link_options(quorvale-check-pixels PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
endfunction()
