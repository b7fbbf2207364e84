# Installation and the Debian package (cpack -G DEB, see scripts/package.sh): the program and
# its tools in bin/, the lecture's data in share/quintor, the speaker program it starts in
# lib/quintor, the manual pages, the menu entry (its icon: tools/icon), the copyright and
# the changelog. Installed, the program finds its data from its own place.
include(GNUInstallDirs)

install(TARGETS quintor quintor-win quintor-mgm quintor-chr quintor-pcx
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zvk RUNTIME DESTINATION lib/quintor)
# Everything staged that is data, not a program: the lecture, fonts, pictures, chapter
# titles and the English text.
install(DIRECTORY ${QUINTOR_STAGE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quintor
  FILES_MATCHING PATTERN "*.win" PATTERN "*.CHR" PATTERN "*.pcx" PATTERN "*.txt")

# Manual pages and the changelog are installed compressed, as Debian's policy asks: gzip -9n
# (no name or time stamp inside, so the same sources give the same package).
set(QUINTOR_COMPRESSED_DOCS)
function(quintor_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(compressed ${QUINTOR_GEN_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9nc ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  install(FILES ${compressed} DESTINATION ${destination})
  set(QUINTOR_COMPRESSED_DOCS ${QUINTOR_COMPRESSED_DOCS} ${compressed} PARENT_SCOPE)
endfunction()
foreach(page quintor quintor-win quintor-mgm quintor-chr quintor-pcx)
  quintor_install_compressed(${CMAKE_SOURCE_DIR}/docs/${page}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
quintor_install_compressed(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_INSTALL_DOCDIR})
add_custom_target(quintor_compressed_docs ALL DEPENDS ${QUINTOR_COMPRESSED_DOCS})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_SOURCE_DIR}/README.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quintor.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintor)
# The version is the changelog's latest entry: "quintor (1.0.0) unstable; urgency=medium".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog QUINTOR_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT QUINTOR_CHANGELOG_TOP MATCHES "^quintor \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not begin with \"quintor (VERSION)\"")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_VENDOR "The quintor developers")
# The project has no mail domain of its own: .invalid is reserved for names that never
# resolve, so no mail goes astray, and the address still says whose package it is.
set(CPACK_PACKAGE_CONTACT "The quintor developers <maintainers@quintor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "self-running lecture about a DOS graphics package, on an emulated PC")
# Lines within 80 columns, as dpkg shows them.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A lecture of about 16 minutes in 25 scenes, in Russian, showing a"
  "vector frame editor, a music editor, a slide tool and a text-mode film"
  "composer at work. It runs on an emulated PC with an EGA card, BIOS, DOS"
  "and speaker, in a window or headless into video, sound and pictures."
  "Includes the tools for its window scripts, frames, stroked fonts and"
  "PCX pictures.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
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
