// SPDX-License-Identifier: MIT
#pragma once

#include "cipher/fast_random.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "test_support/scripted_random.h"
#include "windows/frm_main.h"
#include "windows/qt_dialogs.h"

#include <QCoreApplication>

namespace vq::bench {

// The whole window program, shown at its start size with the decode window open.
// Its random source draws what a benchmark queues, then from the real generator.
struct OffscreenProgram {
    QtProgramStarter programs;
    PlatformServices platform{read_machine_value, programs};
    QtDialogs dialogs;
    FastRandom fast;
    test::ScriptedRandom random;
    VerificationState verification;
    FrmMain frame{dialogs, platform, random, verification, [] {}};

    OffscreenProgram() {
        random.fall_back_to(fast);
        frame.resize(1100, 760);
        frame.show();
        frame.decode_text_Click();
        QCoreApplication::processEvents();
    }
};

} // namespace vq::bench
