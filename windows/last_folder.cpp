// SPDX-License-Identifier: MIT
#include "windows/last_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace vq {

namespace {

const QString kKey = QStringLiteral("dialogs/last_folder");

// A settings file of one folder name is a few hundred bytes.
constexpr qint64 kMaxSettingsBytes = 64 * 1024;

// A folder that a file dialog may start in: one, and none of the system's own,
// whose entries (/proc/kmsg) can block whoever reads them.
bool listable(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        return false;
    }
    const QString real = info.canonicalFilePath();
    for (const QString& system :
         {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")}) {
        if (real == system || real.startsWith(system + u'/')) {
            return false;
        }
    }
    return true;
}

} // namespace

LastFolder::LastFolder(QSettings& settings) : settings_(settings) {}

bool LastFolder::may_keep_in(const QString& settings_file) {
    const QFileInfo info(settings_file);
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    return info.isFile() && info.size() <= kMaxSettingsBytes;
}

QString LastFolder::folder() const {
    const QString kept = settings_.value(kKey).toString();
    return listable(kept) ? kept : QString();
}

void LastFolder::remember(const QString& used_path) {
    const QString folder = used_path.isEmpty() ? QString() : QFileInfo(used_path).absolutePath();
    if (!listable(folder)) {
        return;
    }
    settings_.setValue(kKey, folder);
    // "Esci dal programma" ends the process without unwinding, so nothing would
    // write the setting later.
    settings_.sync();
}

} // namespace vq
