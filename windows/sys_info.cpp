// SPDX-License-Identifier: MIT
#include "windows/sys_info.h"

#include "platform/system_mark.h"
#include "windows/dialogs.h"
#include "windows/window_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace vq {

namespace {

constexpr std::string_view kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr std::string_view kToolValue = "PATH";
constexpr std::string_view kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::string_view kFolderValue = "MSINFO";
constexpr std::string_view kToolFile = "\\MSINFO32.EXE";

QString from_8_bit(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether a file that the user would see is at the path: a file, not a folder,
// neither hidden (on Windows marked so, elsewhere named with a leading dot) nor
// marked as the system's. A zero byte would end the name early, and name
// another file.
bool visible_file(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return false;
    }
    const QFileInfo file(from_8_bit(path));
    return file.isFile() && !file.isHidden() && !has_system_mark(path);
}

// A system-information program and the desktop it comes with, as
// XDG_CURRENT_DESKTOP names it; none for those that come with no desktop.
struct Tool {
    const char* name;
    const char* desktop;
};

// In the order they are looked for after the running desktop's own.
constexpr Tool kTools[] = {
    {"kinfocenter", "KDE"},
    {"hardinfo2", ""},
    {"hardinfo", ""},
    {"lshw-gtk", ""},
    {"gnome-system-monitor", "GNOME"},
    {"xfce4-about", "XFCE"},
    {"mate-system-monitor", "MATE"},
};

// The desktop's own system-information program along PATH, the running
// desktop's first, then the first of the others; empty when there is none.
// Folders given relative to the current one are passed over, as the starter
// starts absolute paths only.
QString desktop_tool() {
    QStringList folders;
    for (const QString& folder :
         qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder)) {
            folders.append(folder);
        }
    }
    if (folders.isEmpty()) { // an empty list would search PATH as it is
        return {};
    }
    const QStringList desktops =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const bool own : {true, false}) {
        for (const Tool& tool : kTools) {
            if (desktops.contains(QLatin1StringView(tool.desktop)) != own) {
                continue;
            }
            const QString found =
                QStandardPaths::findExecutable(QString::fromLatin1(tool.name), folders);
            if (!found.isEmpty()) {
                return found;
            }
        }
    }
    return {};
}

} // namespace

void StartSysInfo(PlatformServices& platform, Dialogs& dialogs) {
    try {
        std::string value;
        QString path;
        if (GetKeyValue(platform.registry, kLocalMachine, kToolKey, kToolValue, value)) {
            path = from_8_bit(value);
        } else if (GetKeyValue(platform.registry, kLocalMachine, kFolderKey, kFolderValue, value)) {
            value += kToolFile;
            if (visible_file(value)) {
                path = from_8_bit(value);
            }
        } else {
            // No registry names the tool (every system but Windows).
            path = desktop_tool();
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
