// SPDX-License-Identifier: MIT
#include "files/save_names.h"

#include <algorithm>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

namespace vq {

namespace {

// Longest file name that most file systems take.
constexpr std::size_t kMaxNameBytes = 255;

// Every hidden name ends in exactly this many random characters, and in_folder and
// any_name_in_folder count on that length when they match names in the folder.
constexpr std::size_t kRandomLetters = 6;

std::string random_letters() {
    static constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Each call opens its own random_device and draws every character uniformly from the 62
    // letters and digits.
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string letters(kRandomLetters, ' ');
    for (char& c : letters) {
        c = kLetters[pick(device)];
    }
    return letters;
}

} // namespace

// The id joins the disk number and the birth time in decimal, so inode 1234 born at 56 gives
// "1234-56", which goes into every backup and copy name and into the backup mark.
SaveNames::SaveNames(std::filesystem::path name, std::filesystem::path folder,
                     const FileStatus& file)
    : name_(std::move(name)), folder_(std::move(folder)),
      id_(std::to_string(file.inode) + "-" + std::to_string(file.born)) {}

std::filesystem::path SaveNames::prefix(const std::string& what) const {
    const auto tail = std::filesystem::path(".vq-" + what + "-").native();
    const auto file = name_.filename().native();
    // Room for the file's own name is what remains after the leading dot, the tail and the random
    // letters; with tail ".vq-save-" of 9 units, 255 - 1 - 9 - 6 leaves 239, so a longer name is
    // cut to its first 239 units.
    const std::size_t room = kMaxNameBytes - 1 - tail.size() - kRandomLetters;
    std::filesystem::path prefix(".");
    prefix += file.substr(0, std::min(file.size(), room));
    prefix += tail;
    return prefix;
}

std::filesystem::path SaveNames::fresh(const std::filesystem::path& prefix) const {
    // Each call makes a new random draw; nothing here looks at whether that name is already taken.
    std::filesystem::path name = folder_ / prefix;
    name += random_letters();
    return name;
}

std::vector<std::filesystem::path> SaveNames::backups_in_folder() const {
    return any_name_in_folder(backup_kind());
}

std::vector<std::filesystem::path> SaveNames::copies_in_folder() const {
    return any_name_in_folder(copy_kind());
}

std::vector<std::filesystem::path> SaveNames::any_name_in_folder(const std::string& what) const {
    const auto tail = std::filesystem::path(".vq-" + what + "-").native();
    std::vector<std::filesystem::path> names;
    std::error_code error;
    // Any error, at opening or at any step, ends the walk quietly with the names found so far; an
    // unreadable folder gives an empty list.
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const auto file = it->path().filename().native();
        // The match ignores which name precedes the tail: a leading dot, at least one character,
        // then the tail with its id, then six characters. So a backup or copy made under another
        // name of the same file is found too.
        if (file.size() > 1 + tail.size() + kRandomLetters && file.front() == '.' &&
            file.compare(file.size() - kRandomLetters - tail.size(), tail.size(), tail) == 0) {
            names.push_back(it->path());
        }
    }
    return names;
}

std::vector<std::filesystem::path> SaveNames::in_folder(const std::filesystem::path& prefix) const {
    std::vector<std::filesystem::path> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const auto file = it->path().filename().native();
        // Only names exactly six units longer than the prefix match, so a name that merely begins
        // with the prefix and runs longer is left out.
        if (file.size() == prefix.native().size() + kRandomLetters &&
            file.starts_with(prefix.native())) {
            names.push_back(it->path());
        }
    }
    return names;
}

} // namespace vq
