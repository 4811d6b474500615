// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSettings;

namespace vq {

// The folder of the file last chosen in an open or a save dialog, kept in the
// user's settings so that the next dialog, in this run or a later one, starts
// there.
class LastFolder {
public:
    // `settings` outlives this object.
    explicit LastFolder(QSettings& settings);

    // Where the next dialog starts: the empty text, the dialog's own default,
    // when no folder is kept or the kept one is no longer a folder.
    QString folder() const;
    // Keeps the folder of a chosen path; the empty path of a cancelled dialog
    // keeps the folder there was.
    void remember(const QString& chosen_path);

private:
    QSettings& settings_;
};

} // namespace vq
