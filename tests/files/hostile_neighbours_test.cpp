// SPDX-License-Identifier: MIT
// Another user who shares a folder with the user's file plants what a crashed
// save would leave beside it, or a link on the way to it. None of it changes
// what the user's reads and saves get or write, and none of it is touched.
// The kernel's own link and hard-link rules may be on or off: the program
// keeps its rules either way, so these plants are made as the kernel would
// let a planter make them where its rules are off.
#include "files/file_store.h"
#include "files/save_names.h"

#include "child_process.h"
#include "support/drop_root.h"
#include "support/save_targets.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace vq {
namespace {

namespace fs = std::filesystem;

const std::string kLetter = "the letter";
const std::string kSecret = "root's secret";

// The name that a backup of the file at the path would have.
fs::path backup_name(const fs::path& file, const std::string& letters = "abcdef") {
    const FileStatus status = system_file_calls().status(file);
    fs::path name =
        file.parent_path() / SaveNames(file, file.parent_path(), status).backup_prefix();
    name += letters;
    return name;
}

// The line that a save writes at the head of a backup of the file.
std::string mark_of(const fs::path& file) {
    return SaveNames(file, file.parent_path(), system_file_calls().status(file)).backup_mark();
}

fs::path save_name(const fs::path& file) {
    fs::path name =
        file.parent_path() / SaveNames(file, file.parent_path(), FileStatus{}).save_prefix();
    name += "ghijkl";
    return name;
}

// What a planter puts beside the victim's file `t`, as the user `by`.
struct Plant {
    const char* what;
    uid_t by;
    // Makes it; the name of what was planted.
    std::function<fs::path(const fs::path& folder, const fs::path& secret)> make;
};

bool chown_to(const fs::path& name, uid_t user) {
    return lchown(name.c_str(), user, user) == 0;
}

const Plant kPlants[] = {
    {"a symlink to a secret, named as the file's backup", test::kNobody,
     [](const fs::path& folder, const fs::path& secret) {
         const fs::path name = backup_name(folder / "t");
         return symlink(secret.c_str(), name.c_str()) == 0 ? name : fs::path();
     }},
    {"a text of the planter's, named as the file's backup", test::kNobody,
     [](const fs::path& folder, const fs::path&) {
         const fs::path name = backup_name(folder / "t");
         return test::put_file(name, mark_of(folder / "t") + "the planter's text") ? name
                                                                                   : fs::path();
     }},
    {"a second name of a secret, named as the file's backup", 0,
     [](const fs::path& folder, const fs::path& secret) {
         const fs::path name = backup_name(folder / "t");
         return link(secret.c_str(), name.c_str()) == 0 ? name : fs::path();
     }},
    // As a crash leaves one, but for the file that had the same number before
    // this one: the disk gives a freed number to the next new file.
    {"a backup of a file removed since, with the same number", 0,
     [](const fs::path& folder, const fs::path&) {
         const FileStatus status = system_file_calls().status(folder / "t");
         FileStatus earlier = status;
         earlier.born = status.born - 1'000'000'000;
         const SaveNames names(folder / "t", folder, earlier);
         fs::path name = folder / names.backup_prefix();
         name += "abcdef";
         return test::put_file(name, names.backup_mark() + "the deleted letter") &&
                        chmod(name.c_str(), 0600) == 0
                    ? name
                    : fs::path();
     }},
    {"a backup that gives others more than the file does", test::kNobody,
     [](const fs::path& folder, const fs::path&) {
         const fs::path name = backup_name(folder / "t");
         return test::put_file(name, mark_of(folder / "t") + "the planter's text") &&
                        chmod(name.c_str(), 0666) == 0
                    ? name
                    : fs::path();
     }},
    {"new bytes of the planter's, named as a save's", test::kNobody,
     [](const fs::path& folder, const fs::path&) {
         const fs::path name = save_name(folder / "t");
         return test::put_file(name, "the planter's text") ? name : fs::path();
     }},
};

// Shared folders: one that a group writes, without the sticky bit, so that any
// member may rename and remove what others made; and one that all write, with
// it, as /tmp.
struct SharedFolder {
    const char* what;
    mode_t mode;
};
const SharedFolder kFolders[] = {{"a group's folder", 02775}, {"a folder all write", 01777}};

// The victim reads and saves its file `t` after the plant; in a child of its
// own, as root or as another user. Empty when nothing went wrong.
std::string victim_reads_and_saves(const fs::path& folder, uid_t victim) {
    if (!test::become(victim, test::kNobody)) {
        return "cannot become the victim";
    }
    std::string report;
    const auto read = FileStore::read(folder / "t", 1 << 20);
    if (read != std::variant<QByteArray, ReadFailure>(QByteArray::fromStdString(kLetter))) {
        report += "the read did not give the letter; ";
    }
    if (test::file_bytes(folder / "t") != kLetter) {
        report += "the read changed the file; ";
    }
    if (const auto why = FileStore::write(folder / "t", "the new letter")) {
        report += "the save failed (" + std::to_string(static_cast<int>(*why)) + "); ";
    }
    if (test::file_bytes(folder / "t") != "the new letter") {
        report += "the save did not write the new letter; ";
    }
    return report;
}

TEST(HostileNeighbours, NothingPlantedBesideAFileChangesWhatIsReadOrWritten) {
    for (const SharedFolder& shared : kFolders) {
        for (const uid_t victim : {uid_t{0}, test::kAnotherUser}) {
            for (const Plant& plant : kPlants) {
                SCOPED_TRACE(std::string(plant.what) + " in " + shared.what + ", the victim " +
                             (victim == 0 ? "root" : "another user"));
                QTemporaryDir dir;
                const fs::path root = file_path(dir.path());
                const fs::path folder = root / "shared";
                const fs::path secret = root / "secret";
                ASSERT_EQ(chmod(root.c_str(), 0755), 0);
                ASSERT_TRUE(test::put_file(secret, kSecret));
                ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
                ASSERT_TRUE(fs::create_directory(folder));
                // The planter, nobody, and the victim are in the folder's group.
                ASSERT_EQ(chown(folder.c_str(), 0, test::kNobody), 0);
                ASSERT_EQ(chmod(folder.c_str(), shared.mode), 0);
                ASSERT_TRUE(test::put_file(folder / "t", kLetter));
                ASSERT_EQ(chmod((folder / "t").c_str(), 0644), 0);
                ASSERT_TRUE(chown_to(folder / "t", victim));

                const std::string made = test::run_in_child([&] {
                    if (!test::become(plant.by)) {
                        return std::string("cannot become the planter");
                    }
                    return plant.make(folder, secret).empty() ? std::string("not planted")
                                                              : std::string();
                });
                ASSERT_EQ(made, "");
                const auto before = test::folder_entries(folder);

                EXPECT_EQ(
                    test::run_in_child([&] { return victim_reads_and_saves(folder, victim); }), "");

                EXPECT_EQ(test::file_bytes(secret), kSecret);
                // What was planted is still there as it was.
                auto after = test::folder_entries(folder);
                for (const auto& [name, entry] : before) {
                    if (name != "t") {
                        EXPECT_EQ(after.count(name), 1u) << name << " was removed";
                        if (after.count(name) == 1) {
                            EXPECT_EQ(after.at(name), entry) << name << " was changed";
                        }
                    }
                }
                EXPECT_EQ(after.size(), before.size());
            }
        }
    }
}

// The other side: a backup named for the file and marked as a save marks it,
// made by root, by the file's owner, or by a member of the file's group where
// the group may write the file, with permissions within the file's, is what a
// crashed save left, and the next read puts it back.
TEST(HostileNeighbours, ABackupThatASaveOfTheFileCouldHaveMadeIsPutBack) {
    struct Case {
        const char* what;
        uid_t maker;
        mode_t file_mode;
    } const cases[] = {
        {"made by root", 0, 0644},
        {"made by the file's owner", test::kAnotherUser, 0644},
        {"made by a member of a group that may write the file", test::kNobody, 0664},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const fs::path folder = file_path(dir.path());
        ASSERT_TRUE(test::put_file(folder / "t", "torn"));
        ASSERT_EQ(chown((folder / "t").c_str(), test::kAnotherUser, test::kNobody), 0);
        ASSERT_EQ(chmod((folder / "t").c_str(), c.file_mode), 0);
        const fs::path backup = backup_name(folder / "t");
        ASSERT_TRUE(test::put_file(backup, mark_of(folder / "t") + kLetter));
        ASSERT_EQ(chmod(backup.c_str(), 0644), 0);
        ASSERT_EQ(chown(backup.c_str(), c.maker, test::kNobody), 0);

        EXPECT_EQ(FileStore::read(folder / "t", 100),
                  (std::variant<QByteArray, ReadFailure>(QByteArray::fromStdString(kLetter))));
        EXPECT_EQ(test::file_bytes(folder / "t"), kLetter);
        EXPECT_FALSE(fs::exists(backup));
    }
}

// A file of the victim's own, renamed to a backup's name by another member of
// a group's folder, or given that name as a second one where the kernel's
// hard-link rule is off and then left with it alone: it has the right owner
// and one name, but no save marked it, and its bytes never go into the file.
TEST(HostileNeighbours, AVictimsOtherFileNamedAsABackupIsNotPutBack) {
    for (const SharedFolder& shared : kFolders) {
        SCOPED_TRACE(shared.what);
        QTemporaryDir dir;
        const fs::path root = file_path(dir.path());
        const fs::path folder = root / "shared";
        ASSERT_EQ(chmod(root.c_str(), 0755), 0);
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_EQ(chown(folder.c_str(), 0, test::kNobody), 0);
        ASSERT_EQ(chmod(folder.c_str(), shared.mode), 0);
        ASSERT_TRUE(test::put_file(folder / "t", kLetter));
        ASSERT_EQ(chmod((folder / "t").c_str(), 0644), 0);
        ASSERT_TRUE(test::put_file(folder / "diary", kSecret));
        ASSERT_EQ(chmod((folder / "diary").c_str(), 0600), 0);
        const fs::path backup = backup_name(folder / "t");
        if (shared.mode == 02775) {
            ASSERT_EQ(test::run_in_child([&] {
                          return test::become(test::kNobody) &&
                                         rename((folder / "diary").c_str(), backup.c_str()) == 0
                                     ? std::string()
                                     : std::string("not renamed");
                      }),
                      "");
        } else {
            ASSERT_EQ(link((folder / "diary").c_str(), backup.c_str()), 0);
            ASSERT_EQ(unlink((folder / "diary").c_str()), 0);
        }

        EXPECT_EQ(FileStore::read(folder / "t", 100),
                  (std::variant<QByteArray, ReadFailure>(QByteArray::fromStdString(kLetter))));
        EXPECT_EQ(FileStore::write(folder / "t", "the new letter"), std::nullopt);
        EXPECT_EQ(test::file_bytes(folder / "t"), "the new letter");
        EXPECT_EQ(test::file_bytes(backup), kSecret);
    }
}

// A symlink to a folder, planted by another user in a folder that all write:
// a save or a read through it is refused, as the kernel refuses a link there
// when its rule is on; the same link made by the folder's owner is followed.
TEST(HostileNeighbours, AFolderLinkPlantedInAFolderAllWriteIsNotFollowed) {
    QTemporaryDir dir;
    const fs::path root = file_path(dir.path());
    const fs::path shared = root / "tmp";
    const fs::path private_folder = root / "private";
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
    ASSERT_TRUE(fs::create_directory(shared));
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_TRUE(fs::create_directory(private_folder));
    ASSERT_EQ(chmod(private_folder.c_str(), 0700), 0);
    ASSERT_TRUE(test::put_file(private_folder / "f", kSecret));
    ASSERT_EQ(chmod((private_folder / "f").c_str(), 0600), 0);
    ASSERT_EQ(test::run_in_child([&] {
                  if (!test::become(test::kNobody)) {
                      return std::string("cannot become nobody");
                  }
                  return symlink(private_folder.c_str(), (shared / "planted").c_str()) == 0
                             ? std::string()
                             : std::string("no link");
              }),
              "");
    ASSERT_EQ(symlink(private_folder.c_str(), (shared / "own").c_str()), 0);

    EXPECT_EQ(FileStore::write(shared / "planted" / "f", "written through"),
              WriteFailure::NoPermission);
    EXPECT_EQ(FileStore::read(shared / "planted" / "f", 100),
              (std::variant<QByteArray, ReadFailure>(ReadFailure::Unreadable)));
    EXPECT_EQ(test::file_bytes(private_folder / "f"), kSecret);

    EXPECT_EQ(FileStore::write(shared / "own" / "f", "written through"), std::nullopt);
    EXPECT_EQ(test::file_bytes(private_folder / "f"), "written through");
}

} // namespace
} // namespace vq
