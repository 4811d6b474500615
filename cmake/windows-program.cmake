# SPDX-License-Identifier: MIT
# The whole program built for 64-bit Windows (MinGW-w64) against the static Qt
# that scripts/build-windows-qt.sh makes; scripts/test-windows-qt.sh builds it
# and runs its tests under Wine. Included by the top-level CMakeLists.txt in
# place of packaging.cmake: the Linux packaging has no meaning here, and the
# linker of MinGW-w64 refuses the ELF hardening flags that it adds.

# The window program starts without a console window of its own.
set_target_properties(vorka-quillet PROPERTIES WIN32_EXECUTABLE ON)

# Wine 8 hands no QT_* variable to the programs it starts, so a program run
# without a display is told `-platform offscreen` on its command line; the
# offscreen platform is linked in beside the Windows one for that. The window
# tests choose it themselves at start.
qt_import_plugins(vorka-quillet INCLUDE Qt6::QOffscreenIntegrationPlugin)

include(${CMAKE_CURRENT_LIST_DIR}/windows-installer.cmake)


# Qt for Windows brings no translations: the standard buttons' and menus' Italian
# texts are Qt's own from the host (qt6-translations-l10n), carried as a resource.
set(VQ_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH "The host Qt's translations folder")
qt_add_resources(vq_windows qt_italian PREFIX /translations BASE ${VQ_QT_TRANSLATIONS}
                 FILES ${VQ_QT_TRANSLATIONS}/qtbase_it.qm)
