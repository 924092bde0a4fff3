# What `cmake --install` lays out under the prefix: the program, the teacher's
# window, the bundled collection (read-only for users), the collection maker, and what the desktop
# needs to show the game in its menu and software centre.

set(BOLMARINDO_APP_ID "org.example.Bolmarindo" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icon and the AppStream metadata")
set(DATA_DIR ${CMAKE_INSTALL_DATADIR}/bolmarindo)

install(TARGETS bolmarindo bolmarindo-raccolta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/Parole content/premi DESTINATION ${DATA_DIR})
install(FILES content/CREDITS DESTINATION ${DATA_DIR})

# The collection maker: its modules in the data folder, a launcher on the path.
install(DIRECTORY tools/collection/ DESTINATION ${DATA_DIR}/parole FILES_MATCHING PATTERN "*.py"
        PATTERN "__pycache__" EXCLUDE)
configure_file(data/bolmarindo-parole.in ${CMAKE_BINARY_DIR}/data/bolmarindo-parole @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/data/bolmarindo-parole DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(data/bolmarindo.desktop.in ${CMAKE_BINARY_DIR}/data/${BOLMARINDO_APP_ID}.desktop @ONLY)
configure_file(data/bolmarindo-raccolta.desktop.in ${CMAKE_BINARY_DIR}/data/${BOLMARINDO_APP_ID}.Raccolta.desktop @ONLY)
# The homepage and the screenshot are web addresses: left out while the build has no website.
set(METAINFO_WEB "")
if(BOLMARINDO_WEBSITE)
  string(CONCAT METAINFO_WEB
    "  <url type=\"homepage\">${BOLMARINDO_WEBSITE}</url>\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>Half-cards dealt on the board</caption>\n"
    "      <caption xml:lang=\"it\">Le metà delle figure sul tavolo</caption>\n"
    "      <image>${BOLMARINDO_WEBSITE}screenshots/board.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
configure_file(data/bolmarindo.metainfo.xml.in ${CMAKE_BINARY_DIR}/data/${BOLMARINDO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/data/${BOLMARINDO_APP_ID}.desktop ${CMAKE_BINARY_DIR}/data/${BOLMARINDO_APP_ID}.Raccolta.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${BOLMARINDO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(ICON_SIZES 16 22 24 32 48 64 128 256)
foreach(size ${ICON_SIZES})
  install(FILES data/icons/bolmarindo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BOLMARINDO_APP_ID}.png)
endforeach()
install(FILES data/icons/bolmarindo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${BOLMARINDO_APP_ID}.svg)

# Lesson files: their MIME type, opened by the teacher's window, and their icon.
install(FILES data/bolmarindo-lesson.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${BOLMARINDO_APP_ID}.xml)
set(LESSON_ICON application-x-bolmarindo-lesson)
foreach(size ${ICON_SIZES})
  install(FILES data/icons/bolmarindo-lesson-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes RENAME ${LESSON_ICON}.png)
endforeach()
install(FILES data/icons/bolmarindo-lesson.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME ${LESSON_ICON}.svg)

# Manual pages, compressed reproducibly as Debian keeps them.
set(MANUAL_PAGES bolmarindo.6 bolmarindo-parole.1 bolmarindo-raccolta.1)
foreach(page ${MANUAL_PAGES})
  string(REGEX REPLACE ".*\\." "" section ${page})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/${page}.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/${page} > ${CMAKE_BINARY_DIR}/data/${page}.gz
    DEPENDS data/${page})
  list(APPEND MANUAL_PAGE_FILES ${CMAKE_BINARY_DIR}/data/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/data/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${MANUAL_PAGE_FILES})

# Once the MIME type and the desktop entries are in place: the desktop's caches of them.
install(CODE "set(BOLMARINDO_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT cmake/DesktopCaches.cmake)
