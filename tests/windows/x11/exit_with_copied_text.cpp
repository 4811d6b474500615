// SPDX-License-Identifier: MIT
// The frame as the program builds it, on a real X display: a text is put on the
// clipboard, "Esci dal programma" is chosen from the menu, and the program ends
// as main() ends it. With an argument, the program is ended on the spot instead,
// as it was before, to show that the check can fail.
#include "cipher/fast_random.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"
#include "windows/frm_main.h"
#include "windows/program_end.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <cstdlib>

int main(int argc, char** argv) {
    const bool on_the_spot = argc > 1;
    QApplication app(argc, argv);
    vq::test::FakePlatform platform;
    vq::test::ScriptedDialogs dialogs;
    vq::FastRandom random;
    vq::VerificationState verification;
    vq::FrmMain frame(dialogs, platform.services, random, verification, [on_the_spot] {
        if (on_the_spot) {
            std::_Exit(EXIT_SUCCESS);
        }
        vq::end_at_once();
    });
    frame.show_at_start();
    QTimer::singleShot(0, &frame, [&frame] {
        QGuiApplication::clipboard()->setText(QStringLiteral("DB0ròpgrYur&q"));
        frame.findChild<QAction*>(QStringLiteral("end_prog"))->trigger();
    });
    return QApplication::exec();
}
