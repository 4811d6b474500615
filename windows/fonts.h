// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace vq {

// The windows' font, MS Sans Serif; where it is not installed, Qt's substitution picks the
// system's sans-serif face at the same size.
inline QFont ms_sans_serif(double points, bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace vq
