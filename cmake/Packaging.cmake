# What an installation holds, and the Debian package made of it
# (scripts/package). The two programs, the shipped language file, and the
# desktop integration from dist/: menu entry, .MVL file type, icons and
# software-centre metadata. Nothing else has an install rule: no libraries,
# headers or tests.
include_guard(GLOBAL)
include(GNUInstallDirs)

# One id for the menu entry, the icon and the metadata.
set(DAVERAR_APP_ID org.daverar.Daverar)
set(dist ${PROJECT_SOURCE_DIR}/dist)

# Folders made by the installation are world-readable whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS daverar daverar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The programs look for it in ../share/daverar beside their folder. Copied as
# it is: Windows-1250 with CR LF line ends.
install(FILES ${PROJECT_SOURCE_DIR}/lang/Jezyk.DAN DESTINATION ${CMAKE_INSTALL_DATADIR}/daverar)

install(FILES ${dist}/${DAVERAR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${DAVERAR_APP_ID}.mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${DAVERAR_APP_ID}.xml)
install(FILES ${dist}/icons/${DAVERAR_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${dist}/icons/${DAVERAR_APP_ID}.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${dist}/${DAVERAR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: build/daverar_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME daverar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_CONTACT "DAVERAR team <team@daverar.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration tool for DAVERAR GSM alarm dialers")
# Wrapped as Debian's tools show it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "The DAVERAR dialer watches the lines of an alarm installation and, on"
  "events, sends SMS messages to or rings up to eight subscribers. With this"
  "program an installer edits the dialer's settings, programs, reads back and"
  "verifies the dialer over a serial line, keeps configurations in .MVL"
  "settings files and prints a report for the customer. daverar-cli does the"
  "same from a shell.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries the programs link are found by dpkg-shlibdeps; what Qt
# loads at run time is not: the window system plugins (X11 among them), without
# which the window does not open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own dialogs in Polish, and the faces the windows and the report are
# laid out in (others stand in without them).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
