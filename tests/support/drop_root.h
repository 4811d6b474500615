// SPDX-License-Identifier: MIT
#pragma once

#include <grp.h>
#include <unistd.h>

namespace vq::test {

inline constexpr uid_t kNobody = 65534;
// A user of its own that no account names, with a group of its own.
inline constexpr uid_t kAnotherUser = 65533;

// Makes this process the user, with the group of the same number and, if one
// is named, a second group. False if that failed.
inline bool become(uid_t user, gid_t second_group = static_cast<gid_t>(-1)) {
    if (geteuid() == user) {
        return true;
    }
    const gid_t groups[] = {second_group};
    const bool grouped = second_group == static_cast<gid_t>(-1) ? setgroups(0, nullptr) == 0
                                                                : setgroups(1, groups) == 0;
    return grouped && setresgid(user, user, user) == 0 && setresuid(user, user, user) == 0;
}

// Root reads and writes every file, so a test of permissions runs in a child that
// first becomes nobody, groups included. False if that failed.
inline bool drop_root() {
    return geteuid() != 0 || become(kNobody);
}

} // namespace vq::test
