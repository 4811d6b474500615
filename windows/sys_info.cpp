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
constexpr QStringView kToolFile = u"\\MSINFO32.EXE";

bool missing(const MachineValue& value) {
    return value == MachineValue(MachineValueFailure::NotFound);
}

// Whether a file that the user would see is at the path: a file, not a folder,
// neither hidden (on Windows marked so, elsewhere named with a leading dot) nor
// marked as the system's (asked in the 8-bit code page that has_system_mark
// takes). A zero character would end the name early, and name another file.
bool visible_file(const QString& path) {
    if (path.contains(QChar(u'\0'))) {
        return false;
    }
    const QFileInfo file(path);
    return file.isFile() && !file.isHidden() && !has_system_mark(path.toLocal8Bit().toStdString());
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
    const MachineValue tool = platform.machine_value(kToolKey, kToolValue);
    QString path;
    if (const auto* text = std::get_if<std::string>(&tool)) {
        path = QString::fromStdString(*text);
    } else {
        const MachineValue folder = platform.machine_value(kFolderKey, kFolderValue);
        if (const auto* text = std::get_if<std::string>(&folder)) {
            path = QString::fromStdString(*text);
            path += kToolFile;
            if (!visible_file(path)) {
                path.clear();
            }
        } else if (missing(tool) && missing(folder)) {
            // Neither value is there (every system but Windows).
            path = desktop_tool();
        }
    }
    // Every way of not finding or not starting the tool ends in the message.
    if (path.isEmpty() || !platform.programs.start(path, {}, WindowStyle::NormalFocus)) {
        dialogs.show_message(texts::sys_info_not_available());
    }
}

} // namespace vq
