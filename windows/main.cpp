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

#include <cstdlib>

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
    // The one setting kept between runs: where the file dialogs start.
    QSettings settings(QString::fromUtf8(vq::product::kAuthor),
                       QString::fromUtf8(vq::product::kTitle));
    dialogs.keep_last_folder_in(settings);
    vq::FastRandom random;
    vq::VerificationState verification;
    // "Esci dal programma" ends the process at once: no window's unload code
    // runs.
    vq::FrmMain frame(dialogs, platform, random, verification, [] { std::_Exit(EXIT_SUCCESS); });
    dialogs.set_dialog_parent(&frame);
    frame.show_at_start();
    return QApplication::exec();
}
