// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include "platform/file_exists.h"

namespace vq {

// Converts the Qt path to the local 8-bit code page, the only form the system's check takes.
bool QtFileSystem::file_exists(const QString& path) {
    return vq::file_exists(path.toLocal8Bit().toStdString());
}

} // namespace vq
