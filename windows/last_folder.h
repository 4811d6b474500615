// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSettings;

namespace vq {

// The folder of the file last opened or saved, kept in the user's settings so
// that the next file dialog, in this run or a later one, starts there.
class LastFolder {
public:
    // `settings` outlives this object.
    explicit LastFolder(QSettings& settings);

    // Whether the settings may be read from and written to the file at the
    // path: nothing there yet, or a regular file (symlinks followed) of at most
    // a few KiB. Anything else (a FIFO, which would hold the program before its
    // window appears, a device, a huge file) is left alone, and the program
    // runs without the setting.
    static bool may_keep_in(const QString& settings_file);

    // Where the next dialog starts: the empty text, the dialog's own default,
    // when no folder is kept or the kept one is no longer a folder that a
    // dialog may list.
    QString folder() const;
    // Keeps the folder of a file opened or saved; the empty path keeps the
    // folder there was, and so does a folder of the system's own (/proc, /sys,
    // /dev), whose files a dialog can hang on.
    void remember(const QString& used_path);

private:
    QSettings& settings_;
};

} // namespace vq
