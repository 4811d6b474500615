// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace vq::test {

namespace fs = std::filesystem;

inline bool put_file(const fs::path& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

inline std::string file_bytes(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What one entry of a folder is, down to its bytes or where it points.
struct Entry {
    mode_t type = 0;
    ino_t inode = 0;
    std::string contents; // a file's bytes, a symlink's target
    bool operator==(const Entry&) const = default;
};

// Every entry of the folder, hidden ones included, not following symlinks.
inline std::map<std::string, Entry> folder_entries(const fs::path& folder) {
    std::map<std::string, Entry> entries;
    for (const auto& item : fs::directory_iterator(folder)) {
        struct stat info {};
        if (lstat(item.path().c_str(), &info) != 0) {
            continue;
        }
        Entry e{info.st_mode & S_IFMT, info.st_ino, {}};
        if (S_ISREG(info.st_mode)) {
            e.contents = file_bytes(item.path());
        } else if (S_ISLNK(info.st_mode)) {
            e.contents = fs::read_symlink(item.path()).native();
        }
        entries[item.path().filename().native()] = e;
    }
    return entries;
}

// What differs between two looks at a folder, in words; empty when nothing does.
// `written` names the one entry that a save may have made or given new bytes.
inline std::string changes(const std::map<std::string, Entry>& before,
                           const std::map<std::string, Entry>& after,
                           const std::string& written = {}) {
    std::string out;
    for (const auto& [name, entry] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            out += name + " is gone; ";
        } else if (name != written && !(now->second == entry)) {
            out += name + " changed; ";
        }
    }
    for (const auto& [name, entry] : after) {
        if (before.count(name) == 0 && name != written) {
            out += name + " appeared; ";
        }
    }
    return out;
}

// One kind of thing at the name that a save is given, called "t" in a folder of
// its own. A save writes a regular file at the end of the symlinks, or a new one
// there, and refuses everything else.
struct SaveTarget {
    const char* what;
    // Puts the thing in the folder; false where this system cannot have one.
    std::function<bool(const fs::path& folder)> make;
    // The entry whose file holds the saved bytes; empty for a refused save.
    const char* written;
};

// A device that writes nothing anywhere: made here only by root, and otherwise
// the system's own, behind a symlink, which no one but root could replace.
inline bool make_device(const fs::path& at) {
    if (geteuid() == 0) {
        return mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    }
    return symlink("/dev/null", at.c_str()) == 0;
}

inline bool make_socket(const fs::path& at) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (at.native().size() >= sizeof address.sun_path) {
        return false;
    }
    at.native().copy(address.sun_path, at.native().size());
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        s >= 0 && bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (s >= 0) {
        close(s);
    }
    return bound;
}

inline std::vector<SaveTarget> save_targets() {
    return {
        {"a new name", [](const fs::path&) { return true; }, "t"},
        {"a regular file", [](const fs::path& f) { return put_file(f / "t", "old"); }, "t"},
        {"a symlink to a file",
         [](const fs::path& f) {
             return put_file(f / "real", "old") && symlink("real", (f / "t").c_str()) == 0;
         },
         "real"},
        {"a symlink to a symlink to a file",
         [](const fs::path& f) {
             return put_file(f / "real", "old") && symlink("real", (f / "mid").c_str()) == 0 &&
                    symlink((f / "mid").c_str(), (f / "t").c_str()) == 0;
         },
         "real"},
        {"a symlink to a missing name",
         [](const fs::path& f) { return symlink("made", (f / "t").c_str()) == 0; }, "made"},
        {"a character device", [](const fs::path& f) { return make_device(f / "t"); }, ""},
        {"a symlink to a device",
         [](const fs::path& f) {
             return make_device(f / "dev") && symlink("dev", (f / "t").c_str()) == 0;
         },
         ""},
        {"a FIFO", [](const fs::path& f) { return mkfifo((f / "t").c_str(), 0644) == 0; }, ""},
        {"a symlink to a FIFO",
         [](const fs::path& f) {
             return mkfifo((f / "fifo").c_str(), 0644) == 0 &&
                    symlink("fifo", (f / "t").c_str()) == 0;
         },
         ""},
        {"a socket", [](const fs::path& f) { return make_socket(f / "t"); }, ""},
        {"a symlink to itself",
         [](const fs::path& f) { return symlink("t", (f / "t").c_str()) == 0; }, ""},
        {"a loop of two symlinks",
         [](const fs::path& f) {
             return symlink("u", (f / "t").c_str()) == 0 && symlink("t", (f / "u").c_str()) == 0;
         },
         ""},
        {"a folder", [](const fs::path& f) { return fs::create_directory(f / "t"); }, ""},
        {"a symlink to a folder",
         [](const fs::path& f) {
             return fs::create_directory(f / "sub") && symlink("sub", (f / "t").c_str()) == 0;
         },
         ""},
    };
}

} // namespace vq::test
