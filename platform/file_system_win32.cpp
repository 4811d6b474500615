// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include "platform/win32_file_system.h"

namespace vq {

// Converts the Qt path to the local 8-bit code page and asks a new Win32FileSystem made for this
// one call.
bool QtFileSystem::file_exists(const QString& path) {
    return Win32FileSystem().file_exists(path.toLocal8Bit().toStdString());
}

} // namespace vq
