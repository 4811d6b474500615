// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace vq {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // A regular file at the path; hidden files do not count.
    virtual bool file_exists(const QString& path) = 0;
};

class QtFileSystem final : public FileSystem {
public:
    bool file_exists(const QString& path) override;
};

} // namespace vq
