# SPDX-License-Identifier: MIT
# The Windows installer, made by CPack's NSIS generator with Debian's nsis
# (`cpack -G NSIS` in the Windows build): the two programs, a Start-menu entry,
# an uninstaller, and the .vq file type, whose files open in the window program
# (it is given the file's path as its argument).
#
# Fonts: the windows ask for MS Sans Serif, which Windows itself has, so the
# installer brings none. Under Wine they get Wine's own MS Sans Serif from
# Debian's fonts-wine, which the Windows stage installs; without it Wine hands
# over the host's faces, wider ones, as the Linux build gets.

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME "${VQ_TITLE}")
set(CPACK_PACKAGE_VENDOR "${VQ_AUTHOR}")
set(CPACK_PACKAGE_FILE_NAME "vorka-quillet-${PROJECT_VERSION}-windows-x64-setup")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${VQ_TITLE}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${VQ_TITLE}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# NSIS makes a 32-bit installer unless told otherwise, and a 32-bit installer
# puts a 64-bit program under the 32-bit Program Files (and needs a 32-bit Wine
# to be tested). CPack has no setting for NSIS's `Target`: CPACK_NSIS_DEFINES is
# overwritten when there are components, and makensis's arguments are split at
# blanks. The compressor's line is the one free line at the script's head.
set(CPACK_NSIS_COMPRESSOR "lzma\n  Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME "${VQ_TITLE}")
set(CPACK_NSIS_PACKAGE_NAME "${VQ_TITLE}")
set(CPACK_NSIS_URL_INFO_ABOUT "${VQ_WEB_PAGE}")
set(CPACK_NSIS_CONTACT "${VQ_EMAIL}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\vorka-quillet.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry: the window program under the product's name.
set(CPACK_PACKAGE_EXECUTABLES "vorka-quillet;${VQ_TITLE}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY bin)

# The file type, for every user of the machine, as the installer runs for all
# of them: .vq files open in the window program. The uninstaller removes it.
set(vq_file_type "VorkaQuillet.File")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr HKCR '.vq' '' '${vq_file_type}'
  WriteRegStr HKCR '${vq_file_type}' '' '${VQ_TITLE}'
  WriteRegStr HKCR '${vq_file_type}\\\\DefaultIcon' '' '$INSTDIR\\\\bin\\\\vorka-quillet.exe,0'
  WriteRegStr HKCR '${vq_file_type}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\bin\\\\vorka-quillet.exe\\\" \\\"%1\\\"'
")
# The installer's own key lies under the vendor's, which CPack's uninstaller
# leaves behind, empty.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey HKCR '.vq'
  DeleteRegKey HKCR '${vq_file_type}'
  DeleteRegKey SHCTX 'Software\\${VQ_AUTHOR}\\${VQ_TITLE}'
  DeleteRegKey /ifempty SHCTX 'Software\\${VQ_AUTHOR}'
")
include(CPack)
