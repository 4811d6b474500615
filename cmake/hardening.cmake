# SPDX-License-Identifier: MIT
# The hardening that Debian gives its own programs, for every binary built on
# Linux: checked buffer functions, stack protection, position-independent
# executables, and relocations resolved at start and then made read-only. Each
# link flag only where the linker takes it (MinGW's linker knows no -z).
include(CheckLinkerFlag)
include(CheckPIESupported)

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
# The checked functions need the optimizer, and the sanitizers check the same
# calls with their own.
if(NOT VQ_SANITIZE AND NOT VQ_FUZZ)
    add_compile_options(-U_FORTIFY_SOURCE
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
foreach(flag relro now)
    check_linker_flag(CXX "LINKER:-z,${flag}" VQ_LINKER_TAKES_Z_${flag})
    if(VQ_LINKER_TAKES_Z_${flag})
        add_link_options(LINKER:-z,${flag})
    endif()
endforeach()
