# Installing as a desktop program: the executable, its desktop entry and its icon
# in the sizes a Linux desktop looks for, and a Debian package of all three.
include(GNUInstallDirs)

install(FILES resources/${VQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/vorka-quillet-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VQ_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorka-quillet)
set(CPACK_PACKAGE_VENDOR "${VQ_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${VQ_AUTHOR} <${VQ_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Turns a plain text into a one-line encoded text for e-mail, and back")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
include(CPack)
