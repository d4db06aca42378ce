# Installing Kowabi as a desktop program, and its Debian package (cpack -G DEB).
include(GNUInstallDirs)

# The icon theme's pictures are drawn at build time from icon 128's own rows, so the launcher
# and the window show the same picture. Sizes are whole multiples of 32 to stay crisp.
find_package(PNG REQUIRED)
add_executable(kowabi-icon-export
  ${PROJECT_SOURCE_DIR}/packaging/icon_export.cpp
  ${PROJECT_SOURCE_DIR}/res/app_icon.cpp)
target_include_directories(kowabi-icon-export PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kowabi-icon-export PRIVATE PNG::PNG)

set(kowabi_icon_files)
foreach(size 32 64 128 256)
  set(dir ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
  add_custom_command(OUTPUT ${dir}/kowabi.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND kowabi-icon-export ${size} ${dir}/kowabi.png
    DEPENDS kowabi-icon-export
    VERBATIM)
  list(APPEND kowabi_icon_files ${dir}/kowabi.png)
  install(FILES ${dir}/kowabi.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kowabi-icons ALL DEPENDS ${kowabi_icon_files})

install(TARGETS kowabi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET kowabi-decode)
  install(TARGETS kowabi-decode RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kowabi.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.kowabi.Kowabi.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.kowabi.Kowabi.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME io.github.kowabi.Kowabi.xml)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The Debian package. Library dependencies come from dpkg-shlibdeps; the rest are what the
# program loads at run time and no linker sees.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kowabi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kowabi developers")
set(CPACK_PACKAGE_CONTACT "The Kowabi developers <kowabi@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn submitted web form data into readable text")
# Lines of the package's long description, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION [=[Kowabi reads the data of a submitted web form as a form-mail service
delivers it (URL-encoded name=value fields), decodes it field by field
and shows one field a line in a small text editor. It saves the text
plain or percent-escaped, blanks out HTML tags and passes text between
machines through a shared file. The command kowabi-decode decodes the
same data on the command line.]=])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs' Japanese font: without it the document shows as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# Qt's own translations give the standard buttons the user's language; Qt's wayland plugin lets
# the window be a Wayland client of its own on a Wayland desktop, not one through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "qt6-translations-l10n, fonts-noto-cjk, fonts-noto-color-emoji, qt6-wayland")
include(CPack)
