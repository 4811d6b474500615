// SPDX-License-Identifier: MIT
// Takes the README's picture of the frame: a text encoded and verified, with the
// encode and decode windows side by side. Run it under a display, such as
// `xvfb-run`, with the output file as its argument (scripts/screenshot.sh).
#include "cipher/fast_random.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "windows/frm_code.h"
#include "windows/frm_main.h"
#include "windows/qt_dialogs.h"
#include "windows/text_box.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    vq::QtProgramStarter programs;
    vq::PlatformServices platform{vq::read_machine_value, programs};
    vq::QtDialogs dialogs;
    vq::FastRandom random;
    vq::VerificationState verification;
    vq::FrmMain frame(dialogs, platform, random, verification, [] {});
    dialogs.set_dialog_parent(&frame);
    frame.resize(1010, 700);
    frame.move(0, 0);
    frame.show();

    QTimer::singleShot(300, [&] {
        frame.code_text_Click();
        vq::FrmCode* code = frame.frm_code();
        code->txt_free()->set_text(
            u"Caro amico,\r\nti scrivo \"così\" mi distraggo un po'; e siccome "
            u"sei molto lontano, più forte ti scriverò.\r\nA presto!");
        code->findChild<QPushButton*>(QStringLiteral("cmd_code"))->click();
    });
    QTimer::singleShot(1200, [&] {
        const QPixmap shot = frame.screen()->grabWindow(
            0, frame.x(), frame.y(), frame.frameGeometry().width(), frame.frameGeometry().height());
        QApplication::exit(shot.save(output) ? 0 : 1);
    });
    return QApplication::exec();
}
