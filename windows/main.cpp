// SPDX-License-Identifier: MIT
#include "cipher/fast_random.h"
#include "platform/platform_services.h"
#include "platform/program_starter.h"
#include "product_info.h"
#include "windows/frm_main.h"
#include "windows/program_end.h"
#include "windows/qt_dialogs.h"
#include "windows/qt_in_italian.h"
#include "windows/start_arguments.h"
#include "windows/window_texts.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

namespace {

// The exit code of a wrong command line, as the command-line program's.
constexpr int kWrongArguments = 2;

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Answers the help, the version or a wrong line; -1 when the program runs on.
int answer(const vq::StartArguments& arguments) {
    using Action = vq::StartArguments::Action;
    switch (arguments.action) {
    case Action::Help:
        print(stdout, vq::texts::start_help());
        return 0;
    case Action::Version:
        print(stdout, vq::texts::start_version() + u'\n');
        return 0;
    case Action::Refuse:
        print(stderr,
              QStringLiteral("vorka-quillet: ") + vq::texts::start_wrong_arguments() + u'\n');
        return kWrongArguments;
    case Action::Run:
        break;
    }
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    // The help, the version and a wrong line are answered before Qt, which would
    // need a display: the line is judged as Qt will leave it.
    QStringList raw;
    for (int i = 1; i < argc; ++i) {
        raw.append(QString::fromLocal8Bit(argv[i]));
    }
    if (const auto early = vq::read_start_arguments(raw);
        early.action == vq::StartArguments::Action::Help ||
        early.action == vq::StartArguments::Action::Version) {
        return answer(early);
    }
    if (const auto early = vq::read_start_arguments(vq::without_toolkit_options(raw));
        early.action == vq::StartArguments::Action::Refuse) {
        return answer(early);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(vq::product::kTitle));
    QApplication::setApplicationVersion(QString::fromUtf8(vq::product::kVersion));
    QApplication::setDesktopFileName(QString::fromUtf8(vq::product::kAppId));
    // What is left once Qt has taken its own options out, which differs from the
    // line judged above only where this platform leaves one that another takes.
    const auto arguments = vq::read_start_arguments(QCoreApplication::arguments().mid(1));
    if (const int code = answer(arguments); code >= 0) {
        return code;
    }

    vq::use_italian();

    vq::QtProgramStarter programs;
    vq::PlatformServices platform{vq::read_machine_value, programs};
    vq::QtDialogs dialogs;
    // The one setting kept between runs: where the file dialogs start, in the
    // file where QSettings keeps an application's settings on Linux. It is
    // looked at before QSettings opens it, which reads it at once.
    const QString settings_file =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
        QString::fromUtf8(vq::product::kAuthor) + u'/' + QString::fromUtf8(vq::product::kTitle) +
        QStringLiteral(".conf");
    std::optional<QSettings> settings;
    if (vq::LastFolder::may_keep_in(settings_file)) {
        settings.emplace(settings_file, QSettings::IniFormat);
        dialogs.keep_last_folder_in(*settings);
    }
    vq::FastRandom random;
    vq::VerificationState verification;
    vq::FrmMain frame(dialogs, platform, random, verification, vq::end_at_once);
    dialogs.set_dialog_parent(&frame);
    frame.show_at_start();
    if (!arguments.file.isEmpty()) {
        frame.open_later(arguments.file);
    }
    return QApplication::exec();
}
