// SPDX-License-Identifier: MIT
#pragma once

#include "platform/window_style.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QUrl;

namespace vq {

// Starting other programs, never through a shell: a program by its path, or the
// desktop's program for an address (the browser for a page, the mail program
// for a mailto: message).
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // Starts the program at `program`, one path that is never split at blanks,
    // with the given arguments, without waiting for it. False when it could not
    // be started.
    virtual bool start(const QString& program, const QStringList& arguments, WindowStyle style) = 0;
    // Opens the address with the desktop's program for it, waiting neither for
    // that program nor for the desktop's opener. False when the desktop could
    // start none at once. Otherwise its answer may come later, however much
    // later: `failed` runs on this thread, from its event loop, when the desktop
    // reports then that no program took the address; nothing runs when it
    // reports success, nor once `context` is gone.
    virtual bool open_url(const QUrl& address, const QObject& context,
                          std::function<void()> failed) = 0;
};

// Programs started detached by QProcess, so that they outlive this one and
// nobody waits for them (away from Windows in a session of their own). Only an
// absolute path of this system is started: a path written for another system,
// or a bare name that a search of PATH would resolve, is refused. Addresses go
// to the desktop's opener, in a body for each system (posix/open_url.cpp,
// win32/open_url.cpp): on Linux `xdg-open`, whose exit code is its answer, on
// Windows the shell, which answers at once.
class QtProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override;
    bool open_url(const QUrl& address, const QObject& context,
                  std::function<void()> failed) override;
};

} // namespace vq
