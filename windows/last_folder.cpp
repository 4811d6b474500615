// SPDX-License-Identifier: MIT
#include "windows/last_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace vq {

namespace {

const QString kKey = QStringLiteral("dialogs/last_folder");

} // namespace

LastFolder::LastFolder(QSettings& settings) : settings_(settings) {}

QString LastFolder::folder() const {
    const QString kept = settings_.value(kKey).toString();
    return !kept.isEmpty() && QFileInfo(kept).isDir() ? kept : QString();
}

void LastFolder::remember(const QString& chosen_path) {
    if (chosen_path.isEmpty()) {
        return;
    }
    settings_.setValue(kKey, QFileInfo(chosen_path).absolutePath());
    // "Esci dal programma" ends the process without unwinding, so nothing would
    // write the setting later.
    settings_.sync();
}

} // namespace vq
