// SPDX-License-Identifier: MIT
#include "windows/italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vq {

// Every call sets the default locale again. The translator, though, is loaded and installed only
// on the first call, and that result is cached. The function returns whether Qt's own Italian
// translations are in use.
bool use_italian() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    static QTranslator qt_italian;
    static const bool loaded =
        qt_italian.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&qt_italian);
    return loaded;
}

} // namespace vq
