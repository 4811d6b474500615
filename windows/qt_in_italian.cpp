// SPDX-License-Identifier: MIT
#include "windows/qt_in_italian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vq {

bool use_italian() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    static QTranslator qt_italian;
    // A Qt for Windows brings no translations, so the Windows program carries
    // Qt's Italian texts inside itself; elsewhere they are the system's.
    const auto load_from = [](const QString& folder) {
        return qt_italian.load(QLocale(QLocale::Italian), QStringLiteral("qtbase"),
                               QStringLiteral("_"), folder);
    };
    static const bool loaded = (load_from(QStringLiteral(":/translations")) ||
                                load_from(QLibraryInfo::path(QLibraryInfo::TranslationsPath))) &&
                               QCoreApplication::installTranslator(&qt_italian);
    return loaded;
}

} // namespace vq
