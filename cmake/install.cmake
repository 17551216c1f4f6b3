# What `cmake --install` puts where; the Debian package (debian/) is made
# from it. The programs, the demo story (found by the game from where it is
# installed, platform/file_lookup.cpp), the desktop's menu entry, its
# metadata and the packed story's file type, the icons in the theme's sizes
# drawn from the page's one drawing, and a manual page for each program made
# from its own --help, so that the two never disagree.
set(QUORVALE_APP_ID org.quorvale.Quorvale)

# Debian puts games in games/ (debian/rules); the tools stay in bin/.
set(QUORVALE_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game itself is installed, under the prefix")
# Every program finds the demo by one path from its own folder.
file(RELATIVE_PATH data_from_game "${CMAKE_INSTALL_PREFIX}/${QUORVALE_INSTALL_GAMEDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/quorvale/data")
if(NOT data_from_game STREQUAL QUORVALE_INSTALLED_DATA)
  message(FATAL_ERROR "The game's folder (${QUORVALE_INSTALL_GAMEDIR}) must lie as deep under the prefix as "
                      "${CMAKE_INSTALL_BINDIR}, so that both find the demo as ${QUORVALE_INSTALLED_DATA}")
endif()
install(TARGETS quorvale RUNTIME DESTINATION ${QUORVALE_INSTALL_GAMEDIR})
install(TARGETS quorvale-replay quorvale-check quorvale-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvale/data
        PATTERN .stamp EXCLUDE)
# The menu runs the game by its full path: games/ is not on every session's
# search path.
set(QUORVALE_GAME_PATH ${CMAKE_INSTALL_PREFIX}/${QUORVALE_INSTALL_GAMEDIR}/quorvale)
configure_file(desktop/${QUORVALE_APP_ID}.desktop.in ${CMAKE_BINARY_DIR}/${QUORVALE_APP_ID}.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${QUORVALE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${QUORVALE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/quorvale-story.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quorvale.xml)

find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  set(QUORVALE_ICON_SIZES 16 22 24 32 48 64 128 256 512)
  set(icon_files "")
  foreach(size ${QUORVALE_ICON_SIZES})
    list(APPEND icon_files ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${QUORVALE_APP_ID}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${icon_files}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/make_icons.py --hicolor ${QUORVALE_APP_ID}
            ${CMAKE_BINARY_DIR}/icons/hicolor ${QUORVALE_ICON_SIZES}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/make_icons.py
    COMMENT "Drawing the desktop's icons")
  add_custom_target(desktop_icons ALL DEPENDS ${icon_files})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
else()
  message(STATUS "No Python 3: the desktop's icons are not drawn")
endif()

# The manual pages. help2man runs each program, so only a native build
# makes them.
find_program(QUORVALE_HELP2MAN help2man)
if(QUORVALE_HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(man_pages
      "quorvale|6|a mouse-driven adventure game of pictures and Japanese text"
      "quorvale-replay|1|play Quorvale without a window from a list of events"
      "quorvale-check|1|check a Quorvale story the way the game will read it"
      "quorvale-pack|1|pack a Quorvale story folder into one zip file")
  set(man_files "")
  foreach(row ${man_pages})
    string(REPLACE "|" ";" entry "${row}")
    list(GET entry 0 program)
    list(GET entry 1 section)
    list(GET entry 2 name)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.${section})
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${QUORVALE_HELP2MAN} --no-info --no-discard-stderr --section=${section} --name=${name}
              --include=${CMAKE_SOURCE_DIR}/desktop/man-common.h2m --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program} ${CMAKE_SOURCE_DIR}/desktop/man-common.h2m
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    list(APPEND man_files ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${man_files})
else()
  message(STATUS "No help2man (or a cross build): no manual pages")
endif()
