// SPDX-License-Identifier: MIT
// Every step of a save, watched: made to fail one at a time, and cut short by a
// crash one at a time. The target holds its old bytes or all of the new ones,
// and nothing that the user did not make is left in sight.
#include "files/file_writer.h"

#include "files/file_reader.h"
#include "files/file_store.h"

#include "child_process.h"
#include "support/drop_root.h"
#include "support/save_targets.h"
#include "watched_file_calls.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <variant>

namespace vq {
namespace {

namespace fs = std::filesystem;
using test::WatchedFileCalls;

const std::string kOld = "the old bytes, every one of them";
const std::string kNew = "the new bytes, longer than the old ones were";

struct Scenario {
    const char* what;
    bool existing;      // the target holds kOld before the save
    bool second_name;   // and has a second name, "t2"
    bool unnamed_files; // the system makes files without a name
};

const Scenario kScenarios[] = {
    {"a new file", false, false, true},
    {"a new file where every file has a name", false, false, false},
    {"a replaced file", true, false, true},
    {"a replaced file where every file has a name", true, false, false},
    {"a file with a second name, written in place", true, true, true},
    {"a file with a second name where every file has a name", true, true, false},
};

class Folder {
public:
    explicit Folder(const Scenario& s) : path(file_path(dir.path())), target(path / "t") {
        if (s.existing) {
            EXPECT_TRUE(test::put_file(target, kOld));
        }
        if (s.second_name) {
            EXPECT_EQ(link(target.c_str(), (path / "t2").c_str()), 0);
        }
        before = test::folder_entries(path);
    }

    // What is wrong with the folder after a save that may have stopped anywhere.
    std::string faults(const Scenario& s) const {
        std::string out;
        const auto after = test::folder_entries(path);
        const bool present = after.count("t") == 1;
        const std::string bytes = present ? test::file_bytes(target) : "";
        const bool old_bytes = s.existing ? present && bytes == kOld : !present;
        bool backed_up = false;
        for (const auto& [name, entry] : after) {
            if (before.count(name) == 1 || name == "t") {
                continue;
            }
            if (name.starts_with(".t.vq-backup-")) {
                backed_up = true;
                // Where every file has a name, a crash may cut the copy short
                // while the file itself is still whole.
                // Its mark, a line, then the old bytes.
                const std::size_t line = entry.contents.find('\n');
                const bool whole = entry.contents.starts_with("vq-backup ") &&
                                   line != std::string::npos &&
                                   entry.contents.substr(line + 1) == kOld;
                if (!whole && (s.unnamed_files || !old_bytes)) {
                    out += name + " does not hold the old bytes; ";
                }
            } else if (!name.starts_with(".t.vq-save-") && !name.starts_with(".t.vq-copy-")) {
                out += name + " is in sight; ";
            }
        }
        if (!old_bytes && bytes != kNew && !backed_up) {
            out += "t holds neither the old bytes nor the new ones, and no copy is kept; ";
        }
        if (s.second_name && test::file_bytes(path / "t2") != bytes) {
            out += "t2 is no longer the same file; ";
        }
        return out;
    }

    QTemporaryDir dir;
    fs::path path;
    fs::path target;
    std::map<std::string, test::Entry> before;
};

std::set<std::string> names_of(const std::map<std::string, test::Entry>& entries) {
    std::set<std::string> names;
    for (const auto& [name, entry] : entries) {
        names.insert(name);
    }
    return names;
}

std::vector<WatchedFileCalls::Call> clean_run(const Scenario& s) {
    Folder folder(s);
    WatchedFileCalls calls;
    calls.unnamed_files = s.unnamed_files;
    EXPECT_EQ(FileWriter(calls).write(folder.target, kNew.c_str()), std::nullopt);
    EXPECT_EQ(test::file_bytes(folder.target), kNew);
    EXPECT_EQ(folder.faults(s), "");
    return calls.calls;
}

TEST(FileWriter, AStepThatFailsLeavesTheOldFileAndNothingElse) {
    for (const Scenario& s : kScenarios) {
        const auto steps = clean_run(s);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const std::string failing = steps[k].name;
            SCOPED_TRACE(std::string(s.what) + ", failing step " + std::to_string(k) + ": " +
                         failing);
            Folder folder(s);
            WatchedFileCalls calls;
            calls.unnamed_files = s.unnamed_files;
            calls.fail_at = static_cast<int>(k);

            const auto failure = FileWriter(calls).write(folder.target, kNew.c_str());

            const auto after = test::folder_entries(folder.path);
            const std::string bytes = after.count("t") ? test::file_bytes(folder.target) : "";
            if (!failure) {
                EXPECT_EQ(bytes, kNew);
            } else {
                EXPECT_EQ(bytes, s.existing ? kOld : "");
                EXPECT_EQ(after.count("t"), s.existing ? 1u : 0u);
            }
            if (failing != "remove") { // what cannot be removed stays
                auto names = names_of(folder.before);
                if (!bytes.empty()) {
                    names.insert("t");
                }
                EXPECT_EQ(names_of(after), names);
            }
            if (s.second_name) {
                EXPECT_EQ(test::file_bytes(folder.path / "t2"), bytes);
            }
        }
    }
}

// Whether a file is replaced by a rename or written in place follows from what
// it is, before anything is written; a step of a replacement that fails ends
// the save, which never turns into a write in place (that would write into a
// file that was moved or removed meanwhile).
TEST(FileWriter, AReplacementThatCannotBeGivenTheOldIdentityFailsAndWritesNothing) {
    const Scenario s = kScenarios[2];
    Folder folder(s);
    const auto steps = clean_run(s);
    const auto identity = std::find_if(steps.begin(), steps.end(),
                                       [](const auto& c) { return c.name == "copy_identity"; });
    ASSERT_NE(identity, steps.end());
    WatchedFileCalls calls;
    calls.fail_at = static_cast<int>(identity - steps.begin());
    const ino_t inode = folder.before.at("t").inode;

    EXPECT_EQ(FileWriter(calls).write(folder.target, kNew.c_str()), WriteFailure::Failed);

    EXPECT_EQ(test::changes(folder.before, test::folder_entries(folder.path)), "");
    EXPECT_EQ(test::folder_entries(folder.path).at("t").inode, inode);
    EXPECT_EQ(std::count_if(calls.calls.begin(), calls.calls.end(),
                            [](const auto& c) { return c.name == "write_at"; }),
              1); // the new file's bytes, never the old file's
}

// A backup that cannot be removed after the new bytes were written would put
// the old bytes back at the next read: the save puts them back itself and says
// why it failed.
TEST(FileWriter, ABackupThatCannotBeRemovedFailsTheSaveWithItsReason) {
    const Scenario s = kScenarios[4];
    const auto steps = clean_run(s);
    const auto removal = std::find_if(steps.begin(), steps.end(), [](const auto& c) {
        return c.name == "remove" && c.path.filename().string().starts_with(".t.vq-backup-");
    });
    ASSERT_NE(removal, steps.end());
    Folder folder(s);
    WatchedFileCalls calls;
    calls.fail_at = static_cast<int>(removal - steps.begin());

    EXPECT_EQ(FileWriter(calls).write(folder.target, kNew), WriteFailure::BackupStays);

    EXPECT_EQ(test::file_bytes(folder.target), kOld);
    EXPECT_EQ(test::changes(folder.before, test::folder_entries(folder.path)), "");
}

// A replacement that takes the old file away and then fails (as Windows'
// ReplaceFileW can) leaves the new bytes: at the free name, or, where that move
// fails too, in their hidden file, which the failed save does not remove.
TEST(FileWriter, AReplacementThatTakesTheOldFileAwayKeepsTheNewBytes) {
    for (const Scenario& s : {kScenarios[2], kScenarios[3]}) {
        const auto steps = clean_run(s);
        const auto rename = std::find_if(steps.begin(), steps.end(),
                                         [](const auto& c) { return c.name == "replace"; });
        ASSERT_NE(rename, steps.end());
        const int at = static_cast<int>(rename - steps.begin());
        for (const bool move_fails : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (move_fails ? ", the move fails too" : ""));
            Folder folder(s);
            WatchedFileCalls calls;
            calls.unnamed_files = s.unnamed_files;
            calls.failed_replace_removes_target = true;
            calls.fail_at = at;
            // After it: the look at the name, then the move to it.
            calls.fail_also_at = move_fails ? at + 2 : -1;

            const auto failure = FileWriter(calls).write(folder.target, kNew.c_str());

            const auto after = test::folder_entries(folder.path);
            if (!move_fails) {
                EXPECT_EQ(failure, std::nullopt);
                EXPECT_EQ(folder.faults(s), "");
                EXPECT_EQ(test::file_bytes(folder.target), kNew);
                continue;
            }
            EXPECT_EQ(failure, WriteFailure::Failed);
            EXPECT_EQ(after.count("t"), 0u);
            const auto kept = std::find_if(after.begin(), after.end(), [](const auto& entry) {
                return entry.first.starts_with(".t.vq-save-");
            });
            ASSERT_NE(kept, after.end());
            EXPECT_EQ(kept->second.contents, kNew);
        }
    }
}

// The bytes behind a name are on the disk before the name is given (a call
// that gives or takes a name puts the change on the disk itself), and in place
// the whole copy of the old bytes is on the disk, name and all, before the
// first new byte goes over them: a power cut leaves the folder as it was or as
// the save left it.
TEST(FileWriter, BytesAreSyncedBeforeTheirName) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.what);
        const auto steps = clean_run(s);
        bool bytes_synced = false;
        bool backup_named = false;
        int writes_after_backup = 0;
        for (const auto& step : steps) {
            if (step.name == "write_at" || step.name == "truncate") {
                bytes_synced = false;
                writes_after_backup += backup_named ? 1 : 0;
            } else if (step.name == "sync") {
                bytes_synced = true;
            } else if (step.name == "place" || step.name == "replace") {
                EXPECT_TRUE(bytes_synced) << step.name << " before the bytes were synced";
                backup_named =
                    backup_named || step.path.filename().string().starts_with(".t.vq-backup-");
            }
        }
        // In place, every byte of the file is written after its backup was named.
        EXPECT_EQ(writes_after_backup > 0, s.second_name);
    }
}

// A third party moves the file away (`mv t g`) or removes it (`rm t`) while it
// is saved, before each step in turn. The save never writes into the file that
// was moved or removed: it fails as Moved and the moved file keeps its old
// bytes, or it ends as if the move came just before or after it.
TEST(FileWriter, AFileMovedOrRemovedWhileSavedIsNeverWrittenInto) {
    std::map<std::string, int> moves;
    for (const Scenario& s : kScenarios) {
        if (!s.existing) {
            continue;
        }
        const auto steps = clean_run(s);
        // The last look at where the name leads.
        const auto last_look = std::find_if(steps.rbegin(), steps.rend(), [](const auto& c) {
            return c.name == "open_for_reading";
        });
        ASSERT_NE(last_look, steps.rend());
        const auto looked = static_cast<std::size_t>(steps.rend() - last_look - 1);
        for (const bool removed : {false, true}) {
            for (std::size_t k = 0; k < steps.size(); ++k) {
                SCOPED_TRACE(std::string(s.what) + (removed ? ", removed" : ", moved") +
                             " before step " + std::to_string(k) + ": " + steps[k].name);
                Folder folder(s);
                WatchedFileCalls calls;
                calls.unnamed_files = s.unnamed_files;
                calls.pause_at = static_cast<int>(k);
                const fs::path moved = folder.path / "g";
                calls.pause = [&] {
                    if (removed) {
                        fs::remove(folder.target);
                    } else {
                        fs::rename(folder.target, moved);
                    }
                };

                const auto failure = FileWriter(calls).write(folder.target, kNew);
                ++moves[s.what];

                const auto after = test::folder_entries(folder.path);
                const bool at_name = after.count("t") == 1;
                // What became of the old file: moved to g, or only its second name.
                const fs::path old_file = removed ? folder.path / "t2" : moved;
                const bool old_file_kept = removed ? s.second_name : true;
                if (failure) {
                    EXPECT_EQ(failure, WriteFailure::Moved);
                    EXPECT_FALSE(at_name);
                    if (old_file_kept) {
                        EXPECT_EQ(test::file_bytes(old_file), kOld);
                    }
                } else if (at_name) {
                    // The move came before the new file took the name.
                    EXPECT_EQ(test::file_bytes(folder.target), kNew);
                    if (old_file_kept) {
                        EXPECT_EQ(test::file_bytes(old_file), kOld);
                    }
                } else {
                    // The move came after the save's last look: it moved the new bytes.
                    EXPECT_GT(k, looked);
                }
                for (const auto& [name, entry] : after) {
                    EXPECT_FALSE(name.starts_with(".t.vq-")) << name << " was left";
                }
            }
        }
    }
    for (const auto& [what, count] : moves) {
        std::cout << count << " moves and removals: " << what << "\n";
    }
}

// What follows a crash: a read of the file, of its second name, or another
// save of it.
enum class After { Read, ReadOtherName, Save };

const char* after_what(After after) {
    switch (after) {
    case After::Read:
        return "read";
    case After::ReadOtherName:
        return "read of the second name";
    case After::Save:
        break;
    }
    return "save";
}

TEST(FileWriter, ACrashAtAnyStepLeavesTheOldFileOrTheNewOneAndNothingInSight) {
    std::map<std::string, int> crashes;
    for (const Scenario& s : kScenarios) {
        const auto steps = clean_run(s);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            for (const After after : {After::Read, After::ReadOtherName, After::Save}) {
                if (after == After::ReadOtherName && !s.second_name) {
                    continue;
                }
                SCOPED_TRACE(std::string(s.what) + ", crash in step " + std::to_string(k) + ": " +
                             steps[k].name + ", then a " + after_what(after));
                Folder folder(s);
                const std::string report = test::run_in_child([&] {
                    WatchedFileCalls calls;
                    calls.unnamed_files = s.unnamed_files;
                    calls.crash_at = static_cast<int>(k);
                    FileWriter(calls).write(folder.target, kNew.c_str());
                    return std::string("the save ran to its end");
                });
                EXPECT_EQ(report, "the child died of a signal");
                ++crashes[s.what];
                EXPECT_EQ(folder.faults(s), "");
                // Until the new bytes are given a name, a file without one is all
                // there is of them.
                const bool named = std::any_of(steps.begin(), steps.begin() + static_cast<long>(k),
                                               [](const auto& c) { return c.name == "place"; });
                if (s.unnamed_files && !s.second_name && !named) {
                    EXPECT_EQ(test::changes(folder.before, test::folder_entries(folder.path)), "");
                }

                // The next read gets the old bytes or the new ones whole, and the
                // next save writes over them; a backup of the old bytes is put
                // back and removed by either.
                const std::string later = "bytes of the save after the crash";
                if (after != After::Save) {
                    const auto read = FileStore::read(
                        after == After::Read ? folder.target : folder.path / "t2", 1 << 20);
                    if (s.existing || std::holds_alternative<QByteArray>(read)) {
                        ASSERT_TRUE(std::holds_alternative<QByteArray>(read));
                        const std::string bytes = std::get<QByteArray>(read).toStdString();
                        EXPECT_TRUE(bytes == kOld || bytes == kNew) << bytes;
                    }
                } else {
                    EXPECT_EQ(FileWriter(system_file_calls()).write(folder.target, later),
                              std::nullopt);
                    EXPECT_EQ(test::file_bytes(folder.target), later);
                }
                // What a read cannot find it leaves: new bytes for a file never made.
                const bool looked_at = after == After::Save || (after == After::Read && s.existing);
                for (const auto& [name, entry] : test::folder_entries(folder.path)) {
                    EXPECT_FALSE(name.find(".vq-backup-") != std::string::npos ||
                                 name.find(".vq-copy-") != std::string::npos ||
                                 (looked_at && name.find(".vq-save-") != std::string::npos))
                        << name << " was left after the next " << after_what(after);
                }
                if (s.second_name) {
                    EXPECT_EQ(test::file_bytes(folder.path / "t2"),
                              test::file_bytes(folder.target));
                }
            }
        }
    }
    for (const auto& [what, count] : crashes) {
        std::cout << count << " crashes: " << what << "\n";
    }
}

// After an in-place save of root's file crashed halfway through the new bytes,
// a user who may read the file but not write it reads the old bytes whole
// from the backup, which root's next read then puts back.
TEST(FileWriter, WhoeverMayReadAFileReadsWhatACrashedSaveKeptOfIt) {
    const Scenario s = kScenarios[4]; // written in place
    const auto steps = clean_run(s);
    std::size_t backup_named = 0;
    while (backup_named < steps.size() &&
           !(steps[backup_named].name == "place" &&
             steps[backup_named].path.filename().string().starts_with(".t.vq-backup-"))) {
        ++backup_named;
    }
    const auto write = std::find_if(steps.begin() + static_cast<long>(backup_named), steps.end(),
                                    [](const auto& c) { return c.name == "write_at"; });
    ASSERT_NE(write, steps.end());
    Folder folder(s);
    ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
    ASSERT_EQ(chmod(folder.target.c_str(), 0644), 0);
    test::run_in_child([&] {
        WatchedFileCalls calls;
        calls.crash_at = static_cast<int>(write - steps.begin());
        FileWriter(calls).write(folder.target, kNew.c_str());
        return std::string();
    });
    ASSERT_NE(test::file_bytes(folder.target), kOld) << "the crash left the file whole";

    EXPECT_EQ(test::run_in_child([&] {
                  if (!test::drop_root()) {
                      return std::string("cannot become nobody");
                  }
                  const auto read = FileStore::read(folder.target, 1 << 20);
                  return read == std::variant<QByteArray, ReadFailure>(QByteArray(kOld.c_str()))
                             ? std::string()
                             : std::string("nobody did not read the old bytes");
              }),
              "");
    EXPECT_EQ(FileStore::read(folder.target, 1 << 20),
              (std::variant<QByteArray, ReadFailure>(QByteArray(kOld.c_str()))));
    EXPECT_EQ(test::file_bytes(folder.target), kOld);
    EXPECT_EQ(folder.faults(s), "");
    EXPECT_EQ(names_of(test::folder_entries(folder.path)), names_of(folder.before));
}

// Two saves of one file at once: the second, made while the first holds the
// file (paused at each of its steps in turn), is refused as in use and changes
// nothing; the first ends with its bytes whole. A reader meanwhile never takes
// the bytes that the save is writing: one that does not wait is told that the
// file is in use, and one that waits gets the new bytes whole once the save
// ends.
TEST(FileWriter, ASecondSaveOfAFileThatASaveHoldsIsRefused) {
    std::map<std::string, int> races;
    for (const Scenario& s : kScenarios) {
        if (!s.existing) {
            continue;
        }
        const auto steps = clean_run(s);
        const auto locked = std::find_if(steps.begin(), steps.end(),
                                         [](const auto& c) { return c.name == "lock"; });
        ASSERT_NE(locked, steps.end());
        for (auto k = static_cast<std::size_t>(locked - steps.begin()) + 1; k < steps.size(); ++k) {
            SCOPED_TRACE(std::string(s.what) + ", second save before step " + std::to_string(k) +
                         ": " + steps[k].name);
            Folder folder(s);
            WatchedFileCalls calls;
            calls.unnamed_files = s.unnamed_files;
            calls.pause_at = static_cast<int>(k);
            std::optional<WriteFailure> second;
            std::variant<std::monostate, QByteArray, ReadFailure> read_meanwhile;
            std::thread waiting_reader;
            std::variant<QByteArray, ReadFailure> waited = ReadFailure::Unreadable;
            calls.pause = [&] {
                second = FileWriter(system_file_calls()).write(folder.target, "the second save");
                const auto opened = FileReader(system_file_calls(), std::chrono::milliseconds(0))
                                        .open(folder.target, 1 << 20);
                if (const auto* file = std::get_if<ReadableFile>(&opened)) {
                    read_meanwhile = QByteArray::fromStdString(test::file_bytes(folder.target));
                    (void)file;
                } else {
                    read_meanwhile = std::get<ReadFailure>(opened);
                }
                waiting_reader =
                    std::thread([&] { waited = FileStore::read(folder.target, 1 << 20); });
            };

            EXPECT_EQ(FileWriter(calls).write(folder.target, kNew), std::nullopt);
            waiting_reader.join();
            ++races[s.what];

            // Once the new file has taken the name, the old one that the first
            // save holds is gone, and the second save replaces the new one.
            const bool replaced =
                std::any_of(steps.begin(), steps.begin() + static_cast<long>(k), [](const auto& c) {
                    return c.name == "replace" && c.path.filename() == "t";
                });
            EXPECT_EQ(second, replaced ? std::nullopt : std::optional(WriteFailure::InUse));
            if (replaced) {
                EXPECT_EQ(read_meanwhile,
                          (decltype(read_meanwhile)(QByteArray("the second save"))));
            } else {
                EXPECT_EQ(read_meanwhile, (decltype(read_meanwhile)(ReadFailure::InUse)));
            }
            EXPECT_EQ(test::file_bytes(folder.target), replaced ? "the second save" : kNew);
            EXPECT_EQ(waited, (std::variant<QByteArray, ReadFailure>(
                                  QByteArray::fromStdString(test::file_bytes(folder.target)))));
            if (!replaced) {
                EXPECT_EQ(folder.faults(s), "");
            }
            auto names = names_of(folder.before);
            names.insert("t");
            EXPECT_EQ(names_of(test::folder_entries(folder.path)), names);
        }
    }
    for (const auto& [what, count] : races) {
        std::cout << count << " races: " << what << "\n";
    }
}

} // namespace
} // namespace vq
