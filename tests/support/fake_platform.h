// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_system.h"
#include "platform/memory_registry.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "support/scripted_mail_program.h"

#include <QStringList>

namespace vq::test {

// Records the programs it is asked to start; those named in `startable` start.
class RecordingStarter final : public ProgramStarter {
public:
    // Records the program and its arguments as one line, the parts joined by "|".
    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override {
        started.append((QStringList{program} + arguments).join(u'|'));
        styles.push_back(style);
        return startable.contains(program);
    }
    bool open_url(const QString& address) override {
        opened.append(address);
        return browser_opens;
    }
    QStringList startable, started, opened;
    bool browser_opens = true;
    std::vector<WindowStyle> styles;
};

struct FakePlatform {
    MemoryRegistry registry;
    RecordingStarter programs;
    QtFileSystem files;
    // The desktop's own until a test scripts it: tests that send mail catch the
    // mailto: address with a URL handler of their own.
    ScriptedMailProgram mail;
    PlatformServices services{registry, programs, files, mail};
};

} // namespace vq::test
