# What a desktop needs beside the game and its data, the same in a prefix and in the package:
# the desktop entry, the icons, the software-centre listing, the manual page and the credits.
# Included from the top CMakeLists.txt; paths are from the source root.

set(GAME_INSTALL_SOURCES ${CMAKE_SOURCE_DIR}/tools/install)
set(GAME_INSTALL_OUT ${CMAKE_BINARY_DIR}/install-files)

# The listing's id and the game's web address. The game has no home on the web yet: these are
# placeholders under the reserved .example domain, to be replaced when it does.
set(GAME_APPSTREAM_ID example.hearthlight.jigsaw_table)
set(GAME_HOMEPAGE https://hearthlight.example/jigsaw-table/)
# The game's own licence, and with it those of the pictures and fonts it ships (see CREDITS).
set(GAME_LICENSE_SPDX
    "GPL-2.0-or-later AND LGPL-2.1-or-later AND CC-BY-4.0 AND CC-BY-SA-3.0 AND CC-BY-SA-4.0 AND CC0-1.0 AND Bitstream-Vera")

configure_file(${GAME_INSTALL_SOURCES}/jigsaw-table.metainfo.xml.in
               ${GAME_INSTALL_OUT}/${GAME_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${GAME_INSTALL_SOURCES}/jigsaw-table.6.in ${GAME_INSTALL_OUT}/jigsaw-table.6 @ONLY)

# Debian wants manual pages and changelogs compressed, without a time stamp in them (-n) so the
# package comes out the same from the same sources; the copyright file is the credits with the
# game's own licence before them and the licence texts after.
add_custom_command(
    OUTPUT ${GAME_INSTALL_OUT}/jigsaw-table.6.gz
    COMMAND gzip -9nfk ${GAME_INSTALL_OUT}/jigsaw-table.6
    DEPENDS ${GAME_INSTALL_OUT}/jigsaw-table.6
    VERBATIM)
add_custom_command(
    OUTPUT ${GAME_INSTALL_OUT}/changelog.gz
    COMMAND gzip -9n -c ${GAME_INSTALL_SOURCES}/changelog > ${GAME_INSTALL_OUT}/changelog.gz
    DEPENDS ${GAME_INSTALL_SOURCES}/changelog)
add_custom_command(
    OUTPUT ${GAME_INSTALL_OUT}/copyright
    COMMAND ${CMAKE_COMMAND} -E cat ${GAME_INSTALL_SOURCES}/copyright-head.txt ${CMAKE_SOURCE_DIR}/CREDITS
            ${GAME_INSTALL_SOURCES}/copyright-licences.txt > ${GAME_INSTALL_OUT}/copyright
    DEPENDS ${GAME_INSTALL_SOURCES}/copyright-head.txt ${CMAKE_SOURCE_DIR}/CREDITS
            ${GAME_INSTALL_SOURCES}/copyright-licences.txt)

# The icon at the sizes desktops and software centres ask for, from its SVG.
set(GAME_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/gfx/plain/icon.png.svg)
set(GAME_ICON_SIZES 48 64 128 256)
set(GAME_ICON_PNGS)
foreach(size ${GAME_ICON_SIZES})
    set(png ${GAME_INSTALL_OUT}/icons/${size}x${size}/jigsaw-table.png)
    add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_INSTALL_OUT}/icons/${size}x${size}
        COMMAND rsvg-convert -w ${size} -h ${size} -o ${png} ${GAME_ICON_SVG}
        DEPENDS ${GAME_ICON_SVG}
        VERBATIM)
    list(APPEND GAME_ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT desktop)
endforeach()
add_custom_target(desktopfiles ALL DEPENDS
    ${GAME_INSTALL_OUT}/jigsaw-table.6.gz ${GAME_INSTALL_OUT}/changelog.gz ${GAME_INSTALL_OUT}/copyright
    ${GAME_ICON_PNGS})

install(FILES ${GAME_INSTALL_SOURCES}/jigsaw-table.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT desktop)
install(FILES ${GAME_RUN_DIR}/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME jigsaw-table.png COMPONENT desktop)
install(FILES ${GAME_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME jigsaw-table.svg COMPONENT desktop)
install(FILES ${GAME_INSTALL_OUT}/${GAME_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT desktop)
install(FILES ${GAME_INSTALL_OUT}/jigsaw-table.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT desktop)
install(FILES ${GAME_INSTALL_OUT}/copyright ${GAME_INSTALL_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/jigsaw-table COMPONENT desktop)

# The Debian package: `cpack -G DEB` in the build folder (tools/build-deb.sh builds and checks
# it). It takes the games layout and everything above.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jigsaw-table)
set(CPACK_PACKAGE_VENDOR Hearthlight)
set(CPACK_PACKAGE_CONTACT "Hearthlight <games@hearthlight.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw puzzle game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL games desktop)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GAME_HOMEPAGE})
# CPack puts the summary first and indents these lines itself; an empty line parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick a picture from the book, choose how many pieces and how wild the cut,
and put it back together on the table. Over forty pictures come with it, in
five chapters: nature, flowers, animals, water and colours.

Pieces may turn; a guide picture, a floating picture, a magnifier, hints,
sorting and a pocket help along. The puzzle in play is kept as you go, and
several players each have their scores, trophies and a leaderboard.")
# The libraries the program links come from dpkg-shlibdeps. OpenGL itself is loaded by libepoxy
# and SDL at run time, so no linked library names it: it is added here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
include(CPack)
