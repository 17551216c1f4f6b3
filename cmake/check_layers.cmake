# Fails when a file includes a header of a layer above its own, or when SDL
# is included outside the window part of the platform (text is drawn with
# FreeType, so that the checker runs without SDL: the root CMakeLists.txt
# checks what quorvale-check links). Run by the
# build (cmake/layers.cmake): cmake -DSOURCE_DIR=... -P check_layers.cmake
#
# folder of the including file | what it may include ("platform/" alone: the
# platform's own root files). The first folder that matches counts. The
# rings (comfort/, writer/) see the game only through its public face
# (game/), never the form that implements it; the diagnosis of a story
# (diagnosis/) reads it without the game, for the checker and for the
# writer's window.
set(rules
  "platform/[^/]+$|^platform/[^/]+$"
  "platform/pictures/|^platform/[^/]+$|^platform/pictures/"
  "platform/text/|^platform/[^/]+$|^platform/pictures/|^platform/text/"
  "platform/speech/|^platform/[^/]+$|^platform/speech/"
  "platform/widgets/|^platform/[^/]+$|^platform/pictures/|^platform/text/|^platform/widgets/"
  "platform/window/|^platform/"
  "scenario/|^platform/|^scenario/"
  "render/|^platform/|^scenario/|^render/"
  "diagnosis/|^platform/|^scenario/|^render/|^diagnosis/"
  "game/|^platform/|^scenario/|^render/|^game/"
  "form/|^platform/|^scenario/|^render/|^game/|^form/"
  "comfort/|^platform/|^scenario/|^render/|^game/|^comfort/"
  "writer/|^platform/|^scenario/|^render/|^diagnosis/|^game/|^writer/"
  "app/|^platform/|^scenario/|^render/|^game/|^form/|^comfort/|^writer/|^app/"
  "tools/lib/check/|^platform/|^scenario/|^render/|^diagnosis/|^tools/demo/|^tools/lib/check/"
  "tools/lib/pack/|^platform/|^scenario/|^render/|^diagnosis/|^tools/lib/check/|^tools/lib/pack/"
  "tools/pack/|^platform/|^tools/lib/pack/"
  "tools/check/|^platform/|^tools/lib/check/"
  "tools/lib/replay/|^platform/|^scenario/|^render/|^game/|^form/|^comfort/|^writer/|^tools/lib/replay/"
  "tools/replay/|^platform/|^tools/lib/replay/"
  "tools/demo/|^platform/|^scenario/|^render/|^tools/demo/"
  "tools/cp932/|^platform/|^tools/cp932/"
  "bench/tools/|^platform/|^scenario/|^render/|^game/|^form/|^bench/tools/"
  "bench/|^platform/|^scenario/|^render/|^diagnosis/|^game/|^form/|^comfort/|^writer/|^tools/lib/|^bench/")
set(sdl_allowed "^platform/window/|^tests/|^bench/tools/present_floor.cpp$")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.hpp
  ${SOURCE_DIR}/scenario/*.cpp ${SOURCE_DIR}/scenario/*.hpp
  ${SOURCE_DIR}/render/*.cpp ${SOURCE_DIR}/render/*.hpp
  ${SOURCE_DIR}/diagnosis/*.cpp ${SOURCE_DIR}/diagnosis/*.hpp
  ${SOURCE_DIR}/game/*.cpp ${SOURCE_DIR}/game/*.hpp
  ${SOURCE_DIR}/form/*.cpp ${SOURCE_DIR}/form/*.hpp
  ${SOURCE_DIR}/comfort/*.cpp ${SOURCE_DIR}/comfort/*.hpp
  ${SOURCE_DIR}/writer/*.cpp ${SOURCE_DIR}/writer/*.hpp
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.hpp
  ${SOURCE_DIR}/tools/*.cpp ${SOURCE_DIR}/tools/*.hpp
  ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/bench/*.hpp)
set(problems "")
foreach(file ${files})
  set(allowed "")
  foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(REMOVE_AT parts 0)
    if(file MATCHES "^${folder}")
      string(REPLACE ";" "|" allowed "${parts}")
      break()
    endif()
  endforeach()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      if(allowed AND NOT header MATCHES "${allowed}")
        string(APPEND problems "  ${file} includes \"${header}\", a layer above its own\n")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(SDL[^>]*)>")
      if(NOT file MATCHES "${sdl_allowed}")
        string(APPEND problems "  ${file} includes <${CMAKE_MATCH_1}>: SDL stays inside platform/window\n")
      endif()
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that cross the layers (see the Code map in README.md):\n${problems}")
endif()
