// SPDX-License-Identifier: MIT
#include "windows/sys_info.h"

#include "windows/dialogs.h"
#include "windows/window_texts.h"

#include <QString>

namespace vq {

namespace {

constexpr std::string_view kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kToolValue = "PATH";
constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::string_view kFolderValue = "MSINFO";
constexpr std::string_view kToolFile = "\\MSINFO32.EXE";

} // namespace

void StartSysInfo(PlatformServices& platform, Dialogs& dialogs) {
    try {
        std::string value;
        QString path;
        if (GetKeyValue(platform.registry, kLocalMachine, kToolKey, kToolValue, value)) {
            path = QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size()));
        } else if (GetKeyValue(platform.registry, kLocalMachine, kFolderKey, kFolderValue, value)) {
            value += kToolFile;
            path = QString::fromLocal8Bit(value.data(), static_cast<qsizetype>(value.size()));
            if (!platform.files.file_exists(path)) {
                path.clear();
            }
        }
        if (!path.isEmpty() && platform.programs.start(path, {}, WindowStyle::NormalFocus)) {
            return;
        }
    } catch (...) {
        // Every way of not finding or not starting the tool ends in the message.
    }
    dialogs.show_message(texts::sys_info_not_available());
}

} // namespace vq
