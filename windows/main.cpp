#include "cipher/fast_random.h"
#include "platform/file_system.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "platform/registry.h"
#include "windows/frm_main.h"
#include "windows/italian.h"
#include "windows/qt_toolkit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorka Quillet"));
    QApplication::setApplicationVersion(QStringLiteral("1.4.1"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.VorkaQuillet"));

    vq::use_italian();

    auto registry = vq::make_system_registry();
    vq::QtProgramStarter programs;
    vq::QtFileSystem files;
    vq::PlatformServices platform{*registry, programs, files};
    vq::QtToolkit toolkit;
    vq::FastRandom random;
    vq::FrmMain frame(toolkit, platform, random);
    toolkit.set_dialog_parent(&frame);
    frame.show_at_start();
    return QApplication::exec();
}
