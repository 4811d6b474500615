# SPDX-License-Identifier: MIT
# Installing as a desktop program: the executable, its desktop entry, its icon in
# the sizes a Linux desktop looks for, its software-centre entry and its manual
# page, and a Debian package of all of them that lintian accepts.
include(GNUInstallDirs)

set(VQ_PACKAGE vorka-quillet)
install(FILES resources/${VQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/${VQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The file type of saved files, which the desktop entry names: the desktop's
# MIME database is rebuilt from this folder when the package is installed.
install(FILES resources/${VQ_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VQ_APP_ID}.xml COMPONENT window)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/vorka-quillet-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VQ_APP_ID}.png)
endforeach()

# Debian wants manual pages and changelogs compressed at the highest level and
# without a time stamp, so that the same sources give the same package.
function(vq_gzip source output)
    add_custom_command(OUTPUT ${output}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
        COMMAND gzip -9nf ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()

# One manual page for each installed program: resources/man/NAME.1, with
# @PROJECT_VERSION@ filled in.
set(VQ_MAN_PAGES
    vorka-quillet
    vorka-quillet-cli
)
set(vq_docs)
foreach(page ${VQ_MAN_PAGES})
    configure_file(resources/man/${page}.1 configured/${page}.1 @ONLY)
    vq_gzip(${CMAKE_CURRENT_BINARY_DIR}/configured/${page}.1 ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1)
    list(APPEND vq_docs ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(VQ_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${VQ_PACKAGE})
vq_gzip(${PROJECT_SOURCE_DIR}/resources/package/changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
list(APPEND vq_docs ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz resources/package/copyright
        DESTINATION ${VQ_DOC_DIR})
add_custom_target(vq_docs ALL DEPENDS ${vq_docs})

# Relocations are resolved at start and then made read-only, as Debian builds
# its own programs.
target_link_options(vorka-quillet PRIVATE LINKER:-z,relro LINKER:-z,now)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VQ_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${VQ_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${VQ_AUTHOR} <${VQ_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Turns a plain text into a one-line encoded text for e-mail, and back")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/resources/package/description.txt)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VQ_WEB_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without Qt's Italian translations the standard buttons of the message boxes
# fall back to English; without xdg-utils the mail hand-over and the about
# window's browser button find no program to start.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-extra, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
