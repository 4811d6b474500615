# SPDX-License-Identifier: MIT
# Installing as a desktop program, in two parts that install, run and go alone:
# the component `cli`, the command line with its manual pages and its bash
# completion; and the component `window`, the window program with its desktop
# entry, its icon in the sizes a Linux desktop looks for, its software-centre
# entry and its manual pages. Each part is a Debian package that lintian
# accepts: vorka-quillet-cli and vorka-quillet.
set(VQ_PACKAGE vorka-quillet)
set(VQ_CLI_PACKAGE vorka-quillet-cli)

install(FILES resources/${VQ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
install(FILES resources/${VQ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT window)
# The file type of saved files, which the desktop entry names: the desktop's
# MIME database is rebuilt from this folder when the package is installed.
install(FILES resources/${VQ_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VQ_APP_ID}.xml COMPONENT window)
foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/vorka-quillet-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VQ_APP_ID}.png COMPONENT window)
endforeach()
# Where bash-completion loads a command's completion from on first use.
install(FILES resources/completion/vorka-quillet-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT cli)

# Debian wants manual pages and changelogs compressed at the highest level and
# without a time stamp, so that the same sources give the same package.
function(vq_gzip source output)
    add_custom_command(OUTPUT ${output}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
        COMMAND gzip -9nf ${output}
        DEPENDS ${source}
        VERBATIM)
endfunction()

# One manual page for each installed program, in English and in Italian:
# resources/man/NAME.1 and resources/man/it/NAME.1, with @PROJECT_VERSION@
# filled in; each goes with its program's component.
set(VQ_MAN_PAGES
    vorka-quillet:window
    vorka-quillet-cli:cli
)
set(vq_docs)
foreach(entry ${VQ_MAN_PAGES})
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 page)
    list(GET entry 1 component)
    foreach(language "" it/)
        configure_file(resources/man/${language}${page}.1 configured/${language}${page}.1 @ONLY)
        vq_gzip(${CMAKE_CURRENT_BINARY_DIR}/configured/${language}${page}.1
                ${CMAKE_CURRENT_BINARY_DIR}/man/${language}${page}.1)
        list(APPEND vq_docs ${CMAKE_CURRENT_BINARY_DIR}/man/${language}${page}.1.gz)
        install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/${language}${page}.1.gz
                DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}man1 COMPONENT ${component})
    endforeach()
endforeach()

# Every package carries the copyright and the changelog in its own folder.
vq_gzip(${PROJECT_SOURCE_DIR}/resources/package/changelog ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
list(APPEND vq_docs ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
foreach(entry ${VQ_PACKAGE}:window ${VQ_CLI_PACKAGE}:cli)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 package)
    list(GET entry 1 component)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz resources/package/copyright
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
add_custom_target(vq_docs ALL DEPENDS ${vq_docs})
install(FILES resources/package/vorka-quillet.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${VQ_PACKAGE}
        COMPONENT window)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VQ_PACKAGE})
set(CPACK_PACKAGE_VENDOR "${VQ_AUTHOR}")
set(CPACK_PACKAGE_CONTACT "${VQ_AUTHOR} <${VQ_EMAIL}>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli window)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${VQ_PACKAGE})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VQ_WEB_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# Each package's summary is the first line of its description.
set(CPACK_DEBIAN_CLI_PACKAGE_NAME ${VQ_CLI_PACKAGE})
file(READ resources/package/cli-description.txt vq_description)
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "Turns a plain text into a one-line encoded text and back, from a terminal\n${vq_description}")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME ${VQ_PACKAGE})
file(READ resources/package/description.txt vq_description)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "Turns a plain text into a one-line encoded text for e-mail, and back\n${vq_description}")
# The window program's users usually want the same commands in a terminal.
# Without Qt's Italian translations the standard buttons of the message boxes
# fall back to English; the narrower DejaVu face keeps the about window's
# contact lines on their lines; without xdg-utils the mail hand-over and the
# about window's browser button find no program to start.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS
    "${VQ_CLI_PACKAGE}, qt6-translations-l10n, fonts-dejavu-extra, xdg-utils")

# Two builds of the same commit give the same packages: the time stamps in them
# are the last commit's, unless the caller sets SOURCE_DATE_EPOCH.
set(CPACK_VQ_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_time_stamp.cmake)
include(CPack)
