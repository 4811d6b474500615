# SPDX-License-Identifier: MIT
# Read by cpack before it packs: without a SOURCE_DATE_EPOCH from the caller, the
# packages' time stamps are the time of the last commit of the sources, so that
# the same commit always packs to the same bytes. Sources outside git keep the
# time of packing.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_VQ_SOURCE_DIR}" log -1 --format=%ct
                    OUTPUT_VARIABLE vq_commit_time
                    OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE vq_git_failed
                    ERROR_QUIET)
    if(vq_git_failed EQUAL 0 AND vq_commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${vq_commit_time})
    endif()
endif()
