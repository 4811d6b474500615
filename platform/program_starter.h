#pragma once

#include <QString>

namespace vq {

enum class WindowStyle { NormalFocus, MaximizedFocus };

// Starting other programs, never through a shell.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;

    // Splits the command line into the program and its arguments and starts it
    // without waiting for it. False when it could not be started.
    virtual bool start(const QString& command_line, WindowStyle style) = 0;
    // Opens an address in the desktop's default browser.
    virtual bool open_url(const QString& address) = 0;
};

class QtProgramStarter final : public ProgramStarter {
public:
    // The window style is the started program's own business on this desktop.
    bool start(const QString& command_line, WindowStyle style) override;
    bool open_url(const QString& address) override;
};

} // namespace vq
