// SPDX-License-Identifier: MIT
#pragma once

#include "platform/window_style.h"

#include <QString>
#include <QStringList>

namespace vq {

// Starting other programs, never through a shell.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // Starts the program at `program`, one path that is never split at blanks,
    // with the given arguments, without waiting for it. False when it could not
    // be started.
    virtual bool start(const QString& program, const QStringList& arguments, WindowStyle style) = 0;
    // Opens an address in the desktop's default browser.
    virtual bool open_url(const QString& address) = 0;
};

// The system's own starter (start_program) behind Qt's strings, which pass to it
// in the system's 8-bit code page. Only an absolute path of this system is
// started: a path written for another system, or a bare name that a search of
// PATH would resolve, is refused. Away from Windows the window style is the
// started program's own business.
class QtProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override;
    bool open_url(const QString& address) override;
};

} // namespace vq
