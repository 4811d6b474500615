// SPDX-License-Identifier: MIT
#pragma once

#include "windows/file_commands.h"

#include <QString>

#include <optional>
#include <string>

namespace vq::test {

// The decode window's encoded-text box as the frame hands it to the file
// commands: a save takes its text, an open's text replaces it. Counts the loads.
class FakeBox {
public:
    bool save(FileCommands& commands) { return commands.save(text); }
    void open(FileCommands& commands) { load(commands.open()); }
    void open(FileCommands& commands, const QString& path) { load(commands.open(path)); }

    std::u16string text;
    int loads = 0;

private:
    void load(std::optional<std::u16string> loaded) {
        if (loaded) {
            text = std::move(*loaded);
            ++loads;
        }
    }
};

} // namespace vq::test
