// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include <QFileInfo>

namespace vq {

bool QtFileSystem::file_exists(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && !info.isHidden();
}

} // namespace vq
