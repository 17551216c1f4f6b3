# The tests: one program per folder of tests/, so that each layer's tests
# build and run on their own, linked to the layer they test.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# folder|library it tests|needs the game fixtures (tests/support)
set(QUORVALE_TEST_AREAS
  "platform_pictures|quorvale_platform_widgets|no"
  "platform_text|quorvale_platform_text|no"
  "platform_widgets|quorvale_platform_window|no"
  "platform_app|quorvale_platform_window|no"
  "scenario|quorvale_scenario|no"
  "app|quorvale_platform_window|no"
  "render|quorvale_form|yes"
  "game|quorvale_comfort|yes"
  "comfort|quorvale_comfort|no"
  "writer|quorvale_writer|yes"
  "speech|quorvale_platform_window|no"
  "demo|quorvale_tools|no"
  "diagnosis|quorvale_diagnosis|no"
  "check|quorvale_tools|no"
  "docs|quorvale_tools|no"
  "tools|quorvale_tools|yes"
  "robustness|quorvale_tools|yes"
  "e2e|quorvale_tools|yes")

set(QUORVALE_TEST_SUPPORT tests/support/game_fixture.cpp)

foreach(row ${QUORVALE_TEST_AREAS})
  string(REPLACE "|" ";" entry "${row}")
  list(GET entry 0 area)
  list(GET entry 1 layer)
  list(GET entry 2 with_fixtures)
  file(GLOB area_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(with_fixtures)
    list(APPEND area_sources ${QUORVALE_TEST_SUPPORT})
  endif()
  add_executable(tests_${area} ${area_sources})
  target_link_libraries(tests_${area} PRIVATE ${layer} GTest::gtest GTest::gtest_main)
  # The game itself, for the tests that play it through its fixtures.
  if(with_fixtures)
    target_link_libraries(tests_${area} PRIVATE quorvale_form)
  endif()
  target_compile_definitions(tests_${area} PRIVATE
    QUORVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUORVALE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(tests_${area} demo_data quorvale quorvale-replay quorvale-check)
  # No test runs for ever: one that hangs fails on its own, and the run
  # goes on (the slowest, the real window's playthrough under the
  # sanitizers, takes a few minutes).
  gtest_discover_tests(tests_${area}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QUORVALE_BINARY_DIR=${CMAKE_BINARY_DIR}" TIMEOUT 900)
endforeach()

# The writer's guide shows the game's command line, which has its own tests.
target_sources(tests_docs PRIVATE ${CMAKE_SOURCE_DIR}/app/command_line.cpp)
target_sources(tests_app PRIVATE ${CMAKE_SOURCE_DIR}/app/command_line.cpp)
target_link_libraries(tests_app PRIVATE quorvale_writer)

# The glyphs drawn with FreeType are compared with SDL_ttf's, which drew
# them before.
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
target_link_libraries(tests_platform_text PRIVATE PkgConfig::SDL2_TTF PkgConfig::FREETYPE)

# story.ini's own reader is compared with the INI library.
target_link_libraries(tests_scenario PRIVATE PkgConfig::INIH)

# These look at SDL's own window directly.
target_link_libraries(tests_platform_app PRIVATE PkgConfig::SDL2)
pkg_check_modules(X11_CLIENT REQUIRED IMPORTED_TARGET x11 xfixes)
target_link_libraries(tests_e2e PRIVATE PkgConfig::SDL2 PkgConfig::X11_CLIENT)

# The pixel loops again on every narrower vector path this processor has, so
# that each path is tested here (QUORVALE_CPU, platform/cpu.hpp).
foreach(level scalar sse2 ssse3)
  foreach(area platform_pictures render)
    gtest_discover_tests(tests_${area}
      TEST_PREFIX "cpu_${level}."
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QUORVALE_BINARY_DIR=${CMAKE_BINARY_DIR};QUORVALE_CPU=${level}" TIMEOUT 900)
  endforeach()
endforeach()

# Packed stories: the tests make their own zip files, byte by byte.
pkg_check_modules(ZLIB_FOR_TESTS REQUIRED IMPORTED_TARGET zlib)
foreach(area platform_pictures tools robustness check)
  target_link_libraries(tests_${area} PRIVATE PkgConfig::ZLIB_FOR_TESTS)
endforeach()
