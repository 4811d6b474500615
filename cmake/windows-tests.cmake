# SPDX-License-Identifier: MIT
# The tests of the Windows build (cmake/windows-program.cmake), run under Wine
# by scripts/test-windows-qt.sh: those that speak to the program through Qt and
# its own interfaces. Those that drive a process through POSIX calls
# (pseudo-terminals, signals, forks) stay in the native build; the command-line
# program itself is run under Wine by the script.

add_subdirectory(tests/windows)
qt_import_plugins(windows_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)
# On Windows the offscreen platform takes its fonts only from the fonts folder
# in Qt's library folder (or from QT_QPA_FONTDIR, which Wine does not pass on):
# a qt.conf beside the window tests makes that Wine's own fonts (fonts-wine),
# so that they draw with Wine's MS Sans Serif, as the programs do under Wine.
set(VQ_WINE_DATA /usr/share/wine CACHE PATH "Wine's data folder, which holds its fonts/")
file(GENERATE OUTPUT $<TARGET_FILE_DIR:windows_tests>/qt.conf
     CONTENT "[Paths]\nLibraries=Z:${VQ_WINE_DATA}\n")

add_executable(files_tests
    tests/files/windows1252_test.cpp
    tests/files/encoded_text_file_test.cpp
    tests/files/bounded_read_test.cpp
    tests/files/file_open_test.cpp
    tests/files/golden_files_test.cpp
)
target_include_directories(files_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(files_tests PRIVATE VQ_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
target_link_libraries(files_tests PRIVATE files vq_windows test_support GTest::gtest)
target_sources(files_tests PRIVATE tests/support/gui_test_main.cpp)
qt_import_plugins(files_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)
gtest_discover_tests(files_tests DISCOVERY_TIMEOUT 60)

add_executable(cli_tests
    tests/cli/arguments_test.cpp
    tests/cli/cli_commands_test.cpp
    tests/cli/cli_limits_test.cpp
)
target_include_directories(cli_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(cli_tests PRIVATE VQ_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
target_link_libraries(cli_tests PRIVATE vq_cli vq_windows test_support GTest::gtest)
target_sources(cli_tests PRIVATE tests/support/gui_test_main.cpp)
qt_import_plugins(cli_tests INCLUDE Qt6::QOffscreenIntegrationPlugin)
gtest_discover_tests(cli_tests DISCOVERY_TIMEOUT 60)
