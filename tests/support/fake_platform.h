// SPDX-License-Identifier: MIT
#pragma once

#include "platform/memory_registry.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace vq::test {

// Records the programs it is asked to start; those named in `startable` start.
// Records the addresses it is asked to open too, and answers `opens` once a test
// gives it; until then it hands them to QDesktopServices, where a test catches
// them with a URL handler of its own.
class RecordingStarter final : public ProgramStarter {
public:
    // Records the program and its arguments as one line, the parts joined by "|".
    bool start(const QString& program, const QStringList& arguments, WindowStyle style) override {
        started.append((QStringList{program} + arguments).join(u'|'));
        styles.push_back(style);
        return startable.contains(program);
    }
    bool open_url(const QUrl& address) override {
        opened.push_back(address);
        return opens ? *opens : QDesktopServices::openUrl(address);
    }
    QStringList startable, started;
    std::vector<WindowStyle> styles;
    std::vector<QUrl> opened;
    std::optional<bool> opens;
};

struct FakePlatform {
    MemoryRegistry registry;
    RecordingStarter programs;
    PlatformServices services{registry, programs};
};

} // namespace vq::test
