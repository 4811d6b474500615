// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace vq {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // A file that the user would see at the path: not a folder, and not hidden
    // (on Windows, not hidden and not a system file).
    virtual bool file_exists(const QString& path) = 0;
};

// The system's own check (file_exists) behind Qt's strings, which pass to it in
// the system's 8-bit code page.
class QtFileSystem final : public FileSystem {
public:
    bool file_exists(const QString& path) override;
};

} // namespace vq
