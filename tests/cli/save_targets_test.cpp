// SPDX-License-Identifier: MIT
// The built program's save over every kind of target, and file names that are
// not UTF-8, given to it as the bytes a shell would give.
#include "cli/cli_texts.h"
#include "support/drop_root.h"
#include "support/save_targets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Finished {
    int code = -1;
    std::string out, err;
};

std::string read_all(int fd) {
    std::string bytes;
    char chunk[4096];
    for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) {
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

// Runs the program with the arguments exactly as given, in a session of its
// own (no terminal to ask a password on), with `input` on standard input.
// `in_child` runs in the child before the program starts.
Finished run(const std::vector<std::string>& arguments, const std::string& input,
             const std::function<void()>& in_child = {}) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    std::vector<char*> argv{const_cast<char*>(VQ_CLI)};
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (in_child) {
            in_child();
        }
        execv(VQ_CLI, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The inputs here are far smaller than a pipe's buffer.
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(in[1]);
    Finished f;
    f.out = read_all(out[0]);
    f.err = read_all(err[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    f.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return f;
}

// The line of an answer that standard output did not take.
std::string cannot_write_output() {
    return "vorka-quillet-cli: " +
           QString::fromStdU16String(std::u16string(vq::cli_texts::cannot_write_output()))
               .toStdString() +
           "\n";
}

// The line of a failed save of the file, with the reason where there is one.
std::string save_failed(const fs::path& file, const std::string& reason) {
    return "vorka-quillet-cli: Impossibile salvare il file: controllare il percorso e i "
           "permessi. " +
           file.string() + (reason.empty() ? "" : ": " + reason) + "\n";
}

TEST(CliSaveTargets, SaveWritesRegularFilesAndRefusesEveryOtherTargetWithExitCode4) {
    for (const vq::test::SaveTarget& target : vq::test::save_targets()) {
        SCOPED_TRACE(target.what);
        QTemporaryDir dir;
        const fs::path folder = QFile::encodeName(dir.path()).toStdString();
        ASSERT_TRUE(target.make(folder));
        const auto before = vq::test::folder_entries(folder);

        const Finished save = run({"save", folder / "t"}, "una riga\n");

        const std::string written = target.written;
        EXPECT_EQ(vq::test::changes(before, vq::test::folder_entries(folder), written), "");
        EXPECT_EQ(save.out, "");
        if (written.empty()) {
            EXPECT_EQ(save.code, 4);
            EXPECT_EQ(save.err, save_failed(folder / "t", "Il nome non porta a un file normale."));
        } else {
            EXPECT_EQ(save.code, 0) << save.err;
            const Finished open = run({"open", "--decode", folder / written}, "");
            EXPECT_EQ(open.code, 0) << open.err;
            EXPECT_EQ(open.out, "una riga\n");
        }
    }
}

// A save that the system refuses names the file and says why, with exit code 4,
// and leaves the file and its folder as they were.
TEST(CliSaveTargets, AFailedSaveNamesTheFileAndTheReason) {
    struct Case {
        const char* what;
        bool second_name; // written in place
        const char* reason;
    };
    const Case cases[] = {
        {"held by another save", false, "Il file è in uso da un altro salvataggio."},
        {"past the file-size limit", false,
         "Il file supera la dimensione massima concessa dal sistema."},
        {"past the file-size limit, written in place", true,
         "Il file supera la dimensione massima concessa dal sistema."},
        {"a file and folder it may not write", false, "Permesso negato."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const fs::path folder = QFile::encodeName(dir.path()).toStdString();
        const fs::path file = folder / "t";
        ASSERT_TRUE(vq::test::put_file(file, "old"));
        if (c.second_name) {
            ASSERT_EQ(link(file.c_str(), (folder / "t2").c_str()), 0);
        }
        std::function<void()> in_child;
        int held = -1;
        const std::string what = c.what;
        if (what == "held by another save") {
            held = open(file.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_EQ(flock(held, LOCK_EX), 0);
        } else if (what.starts_with("past the file-size limit")) {
            // SIGXFSZ keeps its default, which would end the program mid-write.
            in_child = [] {
                const rlimit limit{10, 10};
                setrlimit(RLIMIT_FSIZE, &limit);
            };
        } else {
            ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
            ASSERT_EQ(chmod(file.c_str(), 0444), 0);
            in_child = [] { vq::test::drop_root(); };
        }
        const auto before = vq::test::folder_entries(folder);

        const Finished save = run({"save", file}, "una riga abbastanza lunga\n", in_child);

        close(held);
        EXPECT_EQ(save.code, 4);
        EXPECT_EQ(save.err, save_failed(file, c.reason));
        EXPECT_EQ(vq::test::changes(before, vq::test::folder_entries(folder)), "");
        chmod(folder.c_str(), 0755);
    }
}

// Standard output that fills up (a full disk, here a file-size limit with its
// signal ignored, so that the write fails as on a full disk): the command says
// so and a file that the output began at the end of is cut back to where it
// began; what was in the file before is never cut.
TEST(CliSaveTargets, StandardOutputThatFailsLeavesNothingInItsFile) {
    const struct {
        const char* what;
        const char* before;
        int flags;
    } cases[] = {
        {"> file", "", O_WRONLY | O_CREAT | O_TRUNC},
        {">> file, written from its end", "prima\n", O_WRONLY},
        {">> file, appended", "prima\n", O_WRONLY | O_APPEND},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const fs::path file = fs::path(QFile::encodeName(dir.path()).toStdString()) / "out";
        ASSERT_TRUE(vq::test::put_file(file, c.before));
        const int flags = c.flags;
        const Finished encode = run({"encode"}, std::string(2000, 'a') + "\n", [&file, flags] {
            const int fd = open(file.c_str(), flags, 0600);
            if (!(flags & O_APPEND)) {
                lseek(fd, 0, SEEK_END);
            }
            dup2(fd, 1);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(encode.code, 4);
        EXPECT_EQ(encode.err, cannot_write_output());
        const std::string left = vq::test::file_bytes(file);
        EXPECT_TRUE(left.starts_with(c.before)) << left.size();
        if (!(flags & O_APPEND)) {
            EXPECT_EQ(left, c.before);
        }
    }
}

// A file-size limit (`ulimit -f`) with SIGXFSZ at its default, as a shell
// leaves it: the write past the limit must fail as on a full disk rather than
// the signal ending the program halfway through its answer. Every command that
// prints says so with exit 4, and the file is as it was before the run where
// the answer began at its end; appended after other contents, the earlier
// bytes at least stay.
TEST(CliSaveTargets, AFileSizeLimitOnStandardOutputFailsTheWriteInsteadOfEndingTheProgram) {
    QTemporaryDir dir;
    const fs::path folder = QFile::encodeName(dir.path()).toStdString();
    constexpr rlim_t kLimit = 1000;
    // Every answer below is more than twice the limit.
    const std::string text = std::string(2 * kLimit, 'a') + "\n";
    const Finished encoded = run({"encode"}, text);
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    ASSERT_TRUE(vq::test::put_file(folder / "text.txt", text));
    ASSERT_EQ(run({"save", folder / "saved.vq", folder / "text.txt"}, "").code, 0);

    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string input;
    } commands[] = {
        {"encode", {"encode"}, text},
        {"decode", {"decode"}, encoded.out},
        {"open", {"open", folder / "saved.vq"}, ""},
        {"open --decode", {"open", "--decode", folder / "saved.vq"}, ""},
    };
    const struct {
        const char* what;
        std::string before;
        int flags;
        bool cut_back; // else only the bytes before are sure to stay
    } outputs[] = {
        {"> file", "", O_WRONLY | O_CREAT | O_TRUNC, true},
        {">> file, empty", "", O_WRONLY | O_APPEND, true},
        {">> file, written from its end", "prima\n", O_WRONLY, true},
        {">> file, appended after other contents", "prima\n", O_WRONLY | O_APPEND, false},
        {">> file, already at the limit", std::string(kLimit, 'x'), O_WRONLY | O_APPEND, true},
    };
    for (const auto& command : commands) {
        for (const auto& output : outputs) {
            SCOPED_TRACE(std::string(command.what) + ", " + output.what);
            const fs::path file = folder / "out";
            ASSERT_TRUE(vq::test::put_file(file, output.before));
            const int flags = output.flags;
            const Finished r = run(command.arguments, command.input, [&file, flags] {
                const int fd = open(file.c_str(), flags, 0600);
                if (!(flags & O_APPEND)) {
                    lseek(fd, 0, SEEK_END);
                }
                dup2(fd, 1);
                signal(SIGXFSZ, SIG_DFL);
                const rlimit limit{kLimit, kLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
            EXPECT_EQ(r.code, 4);
            EXPECT_EQ(r.err, cannot_write_output());
            const std::string left = vq::test::file_bytes(file);
            if (output.cut_back) {
                EXPECT_EQ(left, output.before) << left.size();
            } else {
                EXPECT_TRUE(left.starts_with(output.before)) << left.size();
            }
        }
    }
}

TEST(CliSaveTargets, FileNamesThatAreNotUtf8ReachTheSystemUnchanged) {
    QTemporaryDir dir;
    const fs::path folder = QFile::encodeName(dir.path()).toStdString();
    const std::string saved = "y\xff.vq";
    const std::string plain = "x\xfe\xc3.txt";
    ASSERT_TRUE(vq::test::put_file(folder / plain, "dal file\n"));

    const Finished save = run({"save", folder / saved, folder / plain}, "");
    ASSERT_EQ(save.code, 0) << save.err;
    const auto entries = vq::test::folder_entries(folder);
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.count(saved), 1u);

    const Finished open = run({"open", "--decode", folder / saved}, "");
    EXPECT_EQ(open.code, 0) << open.err;
    EXPECT_EQ(open.out, "dal file\n");
    const Finished encode = run({"encode", folder / plain}, "");
    EXPECT_EQ(encode.code, 0) << encode.err;
    const Finished decode = run({"decode", "-"}, encode.out);
    EXPECT_EQ(decode.out, "dal file\n");

    // Qt's folder cleanup cannot spell these names.
    fs::remove(folder / saved);
    fs::remove(folder / plain);
}

} // namespace
