// SPDX-License-Identifier: MIT
#include "windows/sys_info.h"
#include "windows/window_texts.h"

#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace vq {
namespace {

using test::FakePlatform;
using test::ScriptedDialogs;

constexpr const char* kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

constexpr const char* kToolValue = "PATH";
constexpr const char* kFolderValue = "MSINFO";

const Message kNotAvailable = texts::sys_info_not_available();

// Sets an environment variable for the life of the object.
class VariableSetTo {
public:
    VariableSetTo(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) {
            saved_ = qgetenv(name);
        }
        qputenv(name, value);
    }
    ~VariableSetTo() {
        if (saved_) {
            qputenv(name_, *saved_);
        } else {
            qunsetenv(name_);
        }
    }
    VariableSetTo(const VariableSetTo&) = delete;
    VariableSetTo& operator=(const VariableSetTo&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

void write_file(const QString& path,
                QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.close();
    file.setPermissions(permissions);
}

// What StartSysInfo started with only the registry value "MSINFO" naming
// `folder`, or "(message)" when it said the tool is not available.
QString started_from_folder(const std::string& folder) {
    FakePlatform platform;
    ScriptedDialogs dialogs;
    platform.machine_values[{kFolderKey, kFolderValue}] = folder;
    platform.programs.startable = {QString::fromStdString(folder + "\\MSINFO32.EXE")};
    StartSysInfo(platform.services, dialogs);
    return dialogs.messages.empty() ? platform.programs.started.join(u',')
                                    : QStringLiteral("(message)");
}

// What StartSysInfo started with the values as this system reads them (here
// there is no registry), or "(message)".
QString started_without_registry() {
    FakePlatform platform;
    platform.services.machine_value = read_machine_value;
    ScriptedDialogs dialogs;
    platform.programs.startable = {QStringLiteral("any")};
    StartSysInfo(platform.services, dialogs);
    return platform.programs.started.isEmpty() ? QStringLiteral("(message)")
                                               : platform.programs.started.join(u',');
}

// What StartSysInfo started with the two values as given, where only
// `startable` starts, or "(message)" when it said the tool is not available.
QString started_with(const MachineValue& path_value, const MachineValue& folder_value,
                     const QString& startable) {
    FakePlatform platform;
    ScriptedDialogs dialogs;
    platform.machine_values[{kToolKey, kToolValue}] = path_value;
    platform.machine_values[{kFolderKey, kFolderValue}] = folder_value;
    platform.programs.startable = {startable};
    StartSysInfo(platform.services, dialogs);
    return dialogs.messages.empty() ? platform.programs.started.join(u',')
                                    : QStringLiteral("(message)");
}

TEST(StartSysInfo, StartsTheToolOrSaysItIsNotAvailable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folders are made for Windows, where the tool is in them; here the
    // tool is the file "<folder>\MSINFO32.EXE" beside them. One is named beyond
    // ASCII: the registry's text comes in UTF-8.
    const QString folder = dir.filePath(QStringLiteral("tools"));
    const QString accented = dir.filePath(QStringLiteral("città"));
    const QString empty_folder = dir.filePath(QStringLiteral("empty"));
    for (const QString& made : {folder, accented, empty_folder}) {
        ASSERT_TRUE(QDir().mkdir(made));
    }
    write_file(folder + "\\MSINFO32.EXE");
    write_file(accented + "\\MSINFO32.EXE");

    struct Case {
        const char* what;
        std::string path_value;   // empty: no "PATH" value
        std::string folder_value; // empty: no "MSINFO" value
        bool startable;
        QString started; // empty: nothing started
        bool message;
    } cases[] = {
        {"PATH names the tool", "/opt/tool/msinfo", "", true, "/opt/tool/msinfo", false},
        {"PATH is not checked for existence", "/no/such/tool", folder.toStdString(), false,
         "/no/such/tool", true},
        {"folder with the tool", "", folder.toStdString(), true, folder + "\\MSINFO32.EXE", false},
        {"PATH beyond ASCII", "/opt/città/msinfo", "", true, QStringLiteral("/opt/città/msinfo"),
         false},
        {"folder beyond ASCII", "", accented.toStdString(), true, accented + "\\MSINFO32.EXE",
         false},
        {"folder without the tool", "", empty_folder.toStdString(), true, "", true},
        {"neither value", "", "", true, "", true},
        {"tool that cannot start", "/opt/tool/msinfo", "", false, "/opt/tool/msinfo", true},
    };
    // No desktop tool along PATH either.
    const VariableSetTo no_path("PATH", "");
    for (const auto& c : cases) {
        FakePlatform platform;
        ScriptedDialogs dialogs;
        if (!c.path_value.empty()) {
            platform.machine_values[{kToolKey, kToolValue}] = c.path_value;
        }
        if (!c.folder_value.empty()) {
            platform.machine_values[{kFolderKey, kFolderValue}] = c.folder_value;
        }
        if (c.startable && !c.started.isEmpty()) {
            platform.programs.startable = {c.started};
        }
        StartSysInfo(platform.services, dialogs);
        EXPECT_EQ(platform.programs.started,
                  c.started.isEmpty() ? QStringList() : QStringList{c.started})
            << c.what;
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
            EXPECT_EQ(dialogs.messages[0], kNotAvailable);
        } else {
            EXPECT_TRUE(dialogs.messages.empty()) << c.what;
            EXPECT_EQ(platform.programs.styles, std::vector{WindowStyle::NormalFocus}) << c.what;
        }
    }
}

// A path value that gives no text, whatever the reason, is passed over for the
// folder value.
TEST(StartSysInfo, APathValueWithoutTextIsPassedOverForTheFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString tool = folder + "\\MSINFO32.EXE";
    write_file(tool);
    const VariableSetTo no_path("PATH", "");
    for (const MachineValueFailure failure :
         {MachineValueFailure::NotFound, MachineValueFailure::NotReadable,
          MachineValueFailure::TooLong, MachineValueFailure::NoBytes,
          MachineValueFailure::WrongType}) {
        EXPECT_EQ(started_with(failure, folder.toStdString(), tool), tool)
            << static_cast<int>(failure);
    }
}

#ifndef _WIN32
// POSIX only, down to the #endif: hidden files by their leading dot, links,
// and the Linux desktops' tools along PATH.
TEST(StartSysInfo, AHiddenToolDoesNotCount) {
    QTemporaryDir dir;
    // A hidden file on this system is one whose name starts with a dot.
    const QString folder = dir.path() + "/.hidden";
    QFile tool(folder + "\\MSINFO32.EXE");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    FakePlatform platform;
    ScriptedDialogs dialogs;
    platform.machine_values[{kFolderKey, kFolderValue}] = folder.toStdString();
    StartSysInfo(platform.services, dialogs);
    EXPECT_TRUE(platform.programs.started.isEmpty());
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Only a file that the user would see in the folder counts: not a folder, not
// hidden (on this system by a leading dot in its own name), a link counting as
// the file it leads to.
TEST(StartSysInfo, TheToolInTheFolderIsAVisibleFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto tool_in = [&](const char* folder) {
        return dir.filePath(QString::fromLatin1(folder) + "\\MSINFO32.EXE");
    };
    write_file(tool_in("plain"));
    write_file(dir.filePath(".hidden-target"));
    ASSERT_TRUE(QFile::link(dir.filePath(".hidden-target"), tool_in("link")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing"), tool_in("dangling")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(tool_in("folder")));
    const struct {
        const char* folder;
        bool starts;
    } cases[] = {
        {"plain", true}, {"link", true}, {"dangling", false}, {"folder", false}, {"missing", false},
    };
    for (const auto& c : cases) {
        const std::string folder = dir.filePath(QString::fromLatin1(c.folder)).toStdString();
        EXPECT_EQ(started_from_folder(folder),
                  c.starts ? tool_in(c.folder) : QStringLiteral("(message)"))
            << c.folder;
    }
    // A zero byte would end the name early, and name another file.
    EXPECT_EQ(started_from_folder(dir.filePath("plain").toStdString() + '\0' + "x"),
              QStringLiteral("(message)"));
}

// Where the registry names no tool, the desktop's own system-information
// program found along PATH is started: the running desktop's first, then the
// first of the others that this user may run.
TEST(StartSysInfo, WithoutTheRegistryTheDesktopsToolAlongPathStarts) {
    QTemporaryDir first_dir;
    QTemporaryDir second_dir;
    ASSERT_TRUE(first_dir.isValid() && second_dir.isValid());
    const QString first = first_dir.path();
    const QString second = second_dir.path();
    constexpr auto kRunnable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QChar kSeparator = QDir::listSeparator();
    write_file(first + "/hardinfo"); // not executable
    write_file(first + "/gnome-system-monitor", kRunnable);
    write_file(second + "/hardinfo", kRunnable);
    write_file(second + "/xfce4-about", kRunnable);
    ASSERT_TRUE(QDir(second).mkdir("kinfocenter"));

    const struct {
        QString path;
        QByteArray desktops;
        QString started;
    } cases[] = {
        // A tool earlier in the list wins over a folder earlier along PATH.
        {first + kSeparator + second + '/', "", second + "/hardinfo"},
        {kSeparator + first, "", first + "/gnome-system-monitor"},
        // The running desktop's own comes first; one with none of its own, or
        // a name that only starts like a known one, gets the first of the others.
        {first + kSeparator + second, "ubuntu:GNOME", first + "/gnome-system-monitor"},
        {first + kSeparator + second, "XFCE", second + "/xfce4-about"},
        {first + kSeparator + second, "GNOMEISH", second + "/hardinfo"},
        {first + kSeparator + second, "KDE", second + "/hardinfo"},
        {"", "", "(message)"},
        // A folder given relative to the current one is passed over: only
        // absolute paths are started.
        {".", "", "(message)"},
    };
    const QString current = QDir::currentPath();
    QDir::setCurrent(second);
    for (const auto& c : cases) {
        const VariableSetTo path("PATH", QFile::encodeName(c.path));
        const VariableSetTo desktop("XDG_CURRENT_DESKTOP", c.desktops);
        EXPECT_EQ(started_without_registry(), c.started)
            << c.path.toStdString() << " " << c.desktops.toStdString();
    }
    QDir::setCurrent(current);
}

// The desktop's own tool stands in only where the registry has neither value;
// a value that is there and gives no usable path ends in the message.
TEST(StartSysInfo, OnlyWhereNeitherValueIsFoundTheDesktopsToolStarts) {
    QTemporaryDir tools;
    QTemporaryDir empty;
    ASSERT_TRUE(tools.isValid() && empty.isValid());
    const QString desktop_tool = tools.path() + "/hardinfo";
    write_file(desktop_tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const VariableSetTo path("PATH", QFile::encodeName(tools.path()));
    const VariableSetTo desktop("XDG_CURRENT_DESKTOP", "");
    using enum MachineValueFailure;
    const struct {
        MachineValue path_value;
        MachineValue folder_value;
        QString started;
    } cases[] = {
        {NotFound, NotFound, desktop_tool},
        {NoBytes, NotFound, "(message)"},
        {NotFound, WrongType, "(message)"},
        {TooLong, NotReadable, "(message)"},
        {NotFound, empty.path().toStdString(), "(message)"}, // a folder without the tool
    };
    for (const auto& c : cases) {
        EXPECT_EQ(started_with(c.path_value, c.folder_value, desktop_tool), c.started)
            << c.started.toStdString();
    }
}
#endif

TEST(StartSysInfo, AnEmptyRegistryValueEndsInTheMessage) {
    FakePlatform platform;
    ScriptedDialogs dialogs;
    platform.machine_values[{kToolKey, kToolValue}] = MachineValueFailure::NoBytes;
    StartSysInfo(platform.services, dialogs);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

} // namespace
} // namespace vq
