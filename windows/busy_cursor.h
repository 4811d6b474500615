// SPDX-License-Identifier: MIT
#pragma once

namespace vq {

// The busy cursor over every window of the program while one lives. A press or
// an open works on the user-interface thread, and the windows do not answer
// until it ends. End it before a message box, which waits for the user.
class BusyCursor final {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace vq
