#pragma once

#include "platform/file_system.h"
#include "platform/memory_registry.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"

#include <QStringList>

namespace vq::test {

// Records the programs it is asked to start; those named in `startable` start.
class RecordingStarter final : public ProgramStarter {
public:
    bool start(const QString& command_line, WindowStyle style) override {
        started.append(command_line);
        styles.push_back(style);
        return startable.contains(command_line);
    }
    bool open_url(const QString& address) override {
        opened.append(address);
        return true;
    }
    QStringList startable, started, opened;
    std::vector<WindowStyle> styles;
};

struct FakePlatform {
    MemoryRegistry registry;
    RecordingStarter programs;
    QtFileSystem files;
    PlatformServices services{registry, programs, files};
};

} // namespace vq::test
