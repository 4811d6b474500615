// SPDX-License-Identifier: MIT
#include "windows/program_end.h"
#include "windows/start_arguments.h"

#include "files/file_messages.h"
#include "support/frame_fixture.h"
#include "windows/window_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTimer>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace vq {
namespace {

using Action = StartArguments::Action;
using test::FrameFixture;

QString fixture(const char* name) {
    return QString(VQ_TEST_DATA "/") + name;
}

TEST(StartArguments, ReadsTheHelpTheVersionAndOneFile) {
    const struct {
        QStringList arguments;
        Action action;
        QString file;
    } cases[] = {
        {{}, Action::Run, {}},
        {{"lettera.vq"}, Action::Run, "lettera.vq"},
        {{"/tmp/una lettera.vq"}, Action::Run, "/tmp/una lettera.vq"},
        {{"--", "-lettera.vq"}, Action::Run, "-lettera.vq"},
        {{"--help"}, Action::Help, {}},
        {{"-h"}, Action::Help, {}},
        {{"lettera.vq", "--help"}, Action::Help, {}},
        {{"--bogus", "--help"}, Action::Help, {}},
        {{"--version"}, Action::Version, {}},
        {{"--version", "--help"}, Action::Help, {}},
        {{"--", "--help"}, Action::Run, "--help"},
        {{"--bogus"}, Action::Refuse, {}},
        {{"-platform", "offscreen"}, Action::Refuse, {}}, // Qt takes its own first
        {{"a.vq", "b.vq"}, Action::Refuse, {}},
        {{""}, Action::Refuse, {}},
    };
    for (const auto& c : cases) {
        const StartArguments read = read_start_arguments(c.arguments);
        EXPECT_EQ(read.action, c.action) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(read.file, c.file) << c.arguments.join(' ').toStdString();
    }
}

// The program answers as the command-line program does: usage first, the
// options, and a version line with the program's name.
TEST(StartArguments, TheHelpAndTheVersionNameTheProgram) {
    EXPECT_TRUE(texts::start_help().startsWith("Uso: vorka-quillet [FILE]\n"));
    EXPECT_TRUE(texts::start_help().contains("--version"));
    EXPECT_TRUE(texts::start_help().endsWith('\n'));
    EXPECT_EQ(texts::start_version(), "vorka-quillet 1.4.1");
}

struct ProgramRun {
    int code;
    QByteArray out, err;
};

const std::string kWrongLine =
    "vorka-quillet: Argomenti sbagliati. Usa --help per l'elenco delle opzioni.\n";

// Runs the window program with no display at all: what it answers must not need
// one.
ProgramRun run_program(const QStringList& arguments, const QByteArray& platform = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
    }
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(VQ_WINDOW_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    // A Windows program writes its standard streams in text mode: CR LF.
    const auto lines = [](QByteArray text) { return text.replace("\r\n", "\n"); };
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            lines(process.readAllStandardOutput()), lines(process.readAllStandardError())};
}

// What Qt 6 leaves of a line, pinned from its own runs: each part of Qt reads
// what the one before left, with one dash or two, "--" no end for it.
TEST(StartArguments, ToolkitOptionsGoAsQtTakesThem) {
    const struct {
        QStringList arguments, left;
    } cases[] = {
        {{"-platform", "offscreen", "lettera.vq"}, {"lettera.vq"}},
        {{"--platform", "offscreen", "--style=fusion", "-reverse"}, {}},
        {{"lettera.vq", "-style", "fusion", "-stylesheet=a.qss", "-widgetcount"}, {"lettera.vq"}},
        {{"-display", ":1", "-name", "vq", "-geometry", "10x10", "-nograb"}, {}},
        {{"--", "-platform", "offscreen", "lettera.vq"}, {"--", "lettera.vq"}},
        {{"---platform", "x"}, {"---platform", "x"}},
        {{"-bogus", "-sync", "-"}, {"-bogus", "-sync", "-"}},
        // The platform is chosen before QGuiApplication reads "-style", and the
        // X11 platform reads "-display" after "-geometry" is taken.
        {{"-style", "-platform", "offscreen", "lettera.vq"}, {}},
        {{"-geometry", "-display", ":1", "lettera.vq"}, {":1", "lettera.vq"}},
        {{"-qmljsdebugger", "-style", "a", "b"}, {"a", "b"}},
        // Last on the line, some stay and some go.
        {{"lettera.vq", "-style"}, {"lettera.vq", "-style"}},
        {{"lettera.vq", "-session"}, {"lettera.vq", "-session"}},
        {{"lettera.vq", "-platform"}, {"lettera.vq"}},
        {{"lettera.vq", "-plugin"}, {"lettera.vq"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(without_toolkit_options(c.arguments), c.left)
            << c.arguments.join(' ').toStdString();
    }
}

TEST(StartArguments, TheProgramAnswersWithoutOpeningAWindow) {
    const ProgramRun version = run_program({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "vorka-quillet 1.4.1\n");
    const ProgramRun help = run_program({"lettera.vq", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, texts::start_help().toUtf8());
    EXPECT_TRUE(help.err.isEmpty()) << help.err.constData();
    // Where Qt could start, the answer is the same.
    const ProgramRun wrong = run_program({"--bogus"}, "offscreen");
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.endsWith(kWrongLine.c_str())) << wrong.err.constData();
}

// A wrong line is answered before Qt starts, so it needs no display: the one
// Italian line alone, with none of Qt's.
TEST(StartArguments, AWrongLineIsRefusedWithoutADisplay) {
    const QStringList lines[] = {
        {"--bogus"},
        {"lettera.vq", "altra.vq"},
        {""},
        {"-style", "fusion", "--bogus", "lettera.vq"},
        {"-platform", "offscreen", "lettera.vq", "altra.vq"},
    };
    for (const QStringList& line : lines) {
        SCOPED_TRACE(line.join(' ').toStdString());
        const ProgramRun wrong = run_program(line);
        EXPECT_EQ(wrong.code, 2);
        EXPECT_TRUE(wrong.out.isEmpty());
        EXPECT_EQ(wrong.err.toStdString(), kWrongLine);
    }
}

#ifndef _WIN32
// A good line reaches Qt, which without a display ends the program with its own
// words (on Windows it would open the window).
TEST(StartArguments, AGoodLineReachesQt) {
    const QStringList lines[] = {
        {},
        {"lettera.vq"},
        {"--", "-lettera.vq"},
        {"-style", "fusion", "lettera.vq"},
        {"-reverse", "--platformtheme", "nessuno"},
    };
    // Qt ends the program by abort(): no core file for it.
    rlimit cores{};
    ASSERT_EQ(getrlimit(RLIMIT_CORE, &cores), 0);
    const rlimit none{0, cores.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &none), 0);
    for (const QStringList& line : lines) {
        SCOPED_TRACE(line.join(' ').toStdString());
        const ProgramRun run = run_program(line);
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.code, 2);
        EXPECT_TRUE(run.err.contains("Qt platform plugin")) << run.err.constData();
        EXPECT_FALSE(run.err.contains("Argomenti sbagliati")) << run.err.constData();
    }
    setrlimit(RLIMIT_CORE, &cores);
}
#endif

class FileAtStartTest : public FrameFixture {
protected:
    // Opens the file as the program does with the one named on its command line,
    // and lets the event loop run.
    void open_at_start(const QString& path) {
        frame->open_later(path);
        EXPECT_EQ(frame->frm_decode(), nullptr) << "opened before the event loop ran";
        QCoreApplication::processEvents();
    }
};

TEST_F(FileAtStartTest, OpensAsTheOpenCommandWithItsPasswordPrompt) {
    dialogs.type(u"abc");
    open_at_start(fixture("password_abc.txt"));
    ASSERT_NE(frame->frm_decode(), nullptr);
    EXPECT_EQ(frame->frm_decode()->txt_code()->text(), u"DB0ròpgrYur&q");
    ASSERT_EQ(dialogs.prompts.size(), 1u);
    EXPECT_EQ(dialogs.prompts[0].prompt, file_messages::open_prompt());
    EXPECT_EQ(dialogs.file_dialogs_shown, 0);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(saving_enabled());
}

TEST_F(FileAtStartTest, AFileThatDoesNotOpenIsSaid) {
    open_at_start(fixture("not_quoted.txt"));
    EXPECT_EQ(dialogs.messages, std::vector<Message>{file_messages::damaged_file()});
    EXPECT_EQ(frame->frm_decode(), nullptr);
}

// The frame's load step clears verification pending and opens nothing.
TEST(FrameLoad, ClearsVerificationPendingAndOpensNoWindow) {
    test::FakePlatform platform;
    test::ScriptedDialogs dialogs;
    FastRandom random;
    VerificationState verification;
    verification.encoding_handed_over(u"testo");
    FrmMain frame(dialogs, platform.services, random, verification, [] {});
    EXPECT_FALSE(verification.pending());
    EXPECT_EQ(frame.frm_code(), nullptr);
    EXPECT_EQ(frame.frm_decode(), nullptr);
    EXPECT_TRUE(frame.findChildren<QMdiSubWindow*>().isEmpty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.file_dialogs_shown, 0);
}

// "Esci dal programma" as the program wires it: the event loop stops, every
// window is gone from the screen, no window was closed (the decode window's
// unload would grey "Salva in un file"), and the clipboard still holds the text
// for the application's teardown to hand over, as after the close box.
TEST(ProgramEnd, EndsTheEventLoopWithoutClosingAWindowAndKeepsTheClipboard) {
    test::FakePlatform platform;
    test::ScriptedDialogs dialogs;
    FastRandom random;
    VerificationState verification;
    auto frame =
        std::make_unique<FrmMain>(dialogs, platform.services, random, verification, end_at_once);
    frame->show();
    frame->code_text_Click();
    frame->frm_code()->txt_free()->set_text(u"ciao");
    test::child<QPushButton>(*frame->frm_code(), "cmd_code")->click();
    FrmDecode* decode = frame->frm_decode();
    ASSERT_NE(decode, nullptr);
    int closed = 0;
    QObject::connect(decode, &ChildWindow::closed, [&closed] { ++closed; });
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(decode->txt_code()->text()));

    auto* exit = frame->findChild<QAction*>(QStringLiteral("end_prog"));
    QTimer::singleShot(0, exit, &QAction::trigger);
    // Should the loop not stop, this ends it with another code.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    guard.stop();

    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(frame->findChild<QAction*>(QStringLiteral("mnusav"))->isEnabled());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdU16String(), decode->txt_code()->text());
    frame.reset(); // the teardown closes nothing either
    EXPECT_EQ(closed, 0);
    QGuiApplication::clipboard()->clear();
}

} // namespace
} // namespace vq
