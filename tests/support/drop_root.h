// SPDX-License-Identifier: MIT
#pragma once

#include <grp.h>
#include <unistd.h>

namespace vq::test {

// Root reads and writes every file, so a test of permissions runs in a child that
// first becomes nobody, groups included. False if that failed.
inline bool drop_root() {
    if (geteuid() != 0) {
        return true;
    }
    constexpr uid_t kNobody = 65534;
    return setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
           setresuid(kNobody, kNobody, kNobody) == 0;
}

} // namespace vq::test
