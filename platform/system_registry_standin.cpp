// SPDX-License-Identifier: MIT
#include "platform/memory_registry.h"

#include <QStandardPaths>
#include <QStringList>

namespace vq {

// No Windows registry here. The stand-in presents the machine's own system
// information tool, if one is installed, where the about window looks for it.
std::unique_ptr<Registry> make_system_registry() {
    auto registry = std::make_unique<MemoryRegistry>();
    const QStringList tools = {QStringLiteral("kinfocenter"), QStringLiteral("hardinfo2"),
                               QStringLiteral("hardinfo"), QStringLiteral("lshw-gtk"),
                               QStringLiteral("gnome-system-monitor")};
    for (const QString& tool : tools) {
        const QString path = QStandardPaths::findExecutable(tool);
        if (!path.isEmpty()) {
            registry->set_text(kLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
                               path.toLocal8Bit().toStdString());
            break;
        }
    }
    return registry;
}

} // namespace vq
