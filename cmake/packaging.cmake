# Installation and the Debian package (cpack -G DEB, see scripts/package.sh): the program and
# its tools in bin/, the lecture's data in share/quintor, the speaker program it starts in
# lib/quintor, the manual page. Installed, the program finds its data from its own place.
include(GNUInstallDirs)

install(TARGETS quintor quintor-win quintor-mgm quintor-chr quintor-pcx
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zvk RUNTIME DESTINATION lib/quintor)
# Everything staged that is data, not a program: the lecture, fonts, pictures, chapter
# titles and the English text.
install(DIRECTORY ${QUINTOR_STAGE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quintor
  FILES_MATCHING PATTERN "*.win" PATTERN "*.CHR" PATTERN "*.pcx" PATTERN "*.txt")

set(QUINTOR_MAN_PAGE ${QUINTOR_GEN_DIR}/quintor.1.gz)
add_custom_command(OUTPUT ${QUINTOR_MAN_PAGE}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/docs/quintor.1 > ${QUINTOR_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/quintor.1
  COMMENT "Compressing the manual page")
add_custom_target(quintor_man_page ALL DEPENDS ${QUINTOR_MAN_PAGE})
install(FILES ${QUINTOR_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintor)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "quintor")
set(CPACK_PACKAGE_CONTACT "quintor developers <quintor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "self-running lecture about a DOS graphics package, on an emulated PC")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A lecture of about thirteen minutes in 25 scenes, in Russian, showing a vector frame\neditor, a music editor, a slide tool and a text-mode film composer at work. It runs on\nan emulated PC with an EGA card, BIOS, DOS and speaker, in a window or headless into\nvideo, sound and pictures. Includes the tools for its window scripts, frames, stroked\nfonts and PCX pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FFmpeg's libraries are loaded when a video is recorded, so no library of the program names
# them: the package depends on the versions the program was built with.
set(QUINTOR_AV_PACKAGES)
foreach(library avformat avcodec swresample avutil)
  string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${library}_VERSION}")
  list(APPEND QUINTOR_AV_PACKAGES "lib${library}${major}")
endforeach()
list(JOIN QUINTOR_AV_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
