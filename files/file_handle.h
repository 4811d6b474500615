// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace vq {

// The few calls on the operating system's file handles that Qt's file classes do
// not make the way the file commands need them.
class FileHandle {
public:
    // A handle open for reading on the regular file at the path, or -1. The name
    // is opened without waiting (opening a FIFO would wait for a writer) and the
    // type is taken from the open file, so a name swapped for something else
    // between a look and the open cannot hold the caller.
    static int open_regular_file(const std::filesystem::path& path);
    static void close(int handle);
    // Puts what was written through the handle on the disk itself. False when the
    // disk did not take it.
    static bool sync(int handle);
};

} // namespace vq
