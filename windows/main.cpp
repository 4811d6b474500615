// SPDX-License-Identifier: MIT
#include "cipher/fast_random.h"
#include "platform/file_system.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "platform/registry.h"
#include "product_info.h"
#include "windows/frm_main.h"
#include "windows/italian.h"
#include "windows/qt_dialogs.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <optional>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vq::product::kTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(vq::product::kVersion));
    QApplication::setDesktopFileName(QString::fromUtf8(vq::product::kAppId));

    vq::use_italian();

    auto registry = vq::make_system_registry();
    vq::QtProgramStarter programs;
    vq::QtFileSystem files;
    vq::QtMailProgram mail;
    vq::PlatformServices platform{*registry, programs, files, mail};
    vq::QtDialogs dialogs;
    // The one setting kept between runs: where the file dialogs start, in the
    // file where QSettings keeps an application's settings on Linux. It is
    // looked at before QSettings opens it, which reads it at once.
    const QString settings_file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
        QString::fromUtf8(vq::product::kAuthor) + u'/' + QString::fromUtf8(vq::product::kTitle) +
        QStringLiteral(".conf");
    std::optional<QSettings> settings;
    if (vq::LastFolder::may_keep_in(settings_file)) {
        settings.emplace(settings_file, QSettings::IniFormat);
        dialogs.keep_last_folder_in(*settings);
    }
    vq::FastRandom random;
    vq::VerificationState verification;
    // "Esci dal programma" ends the process at once: no window's unload code
    // runs.
    vq::FrmMain frame(dialogs, platform, random, verification, [] { std::_Exit(EXIT_SUCCESS); });
    dialogs.set_dialog_parent(&frame);
    frame.show_at_start();
    return QApplication::exec();
}
