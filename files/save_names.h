// SPDX-License-Identifier: MIT
#pragma once

#include "platform/file_calls.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vq {

// The names of the files that a save makes beside the file it saves. They are
// hidden and say what they are: ".NAME.vq-save-XXXXXX" for the new bytes;
// ".NAME.vq-backup-ID-XXXXXX" for a whole copy of the old ones,
// ".NAME.vq-copy-ID-XXXXXX" for one still being written. ID is the old file's
// number on its disk and its birth time, which together tell it from any file
// put at the same name since, even one that the disk gave the same number.
// XXXXXX is six random letters or digits; NAME is cut where the whole would be
// too long a name. A backup begins with its mark, a line that names the file's
// identity too, which only a save of the file writes: a file that someone
// renamed or linked to a backup's name carries none.
class SaveNames {
public:
    // For the file at `name` in `folder`; `file` is what stands there now.
    SaveNames(std::filesystem::path name, std::filesystem::path folder, const FileStatus& file);

    std::filesystem::path save_prefix() const { return prefix("save"); }
    std::filesystem::path backup_prefix() const { return prefix(backup_kind()); }
    std::filesystem::path copy_prefix() const { return prefix(copy_kind()); }

    // The line that a backup of the file begins with, before the old bytes.
    std::string backup_mark() const { return "vq-backup " + id_ + "\n"; }

    // A fresh name in the folder for a file with the prefix.
    std::filesystem::path fresh(const std::filesystem::path& prefix) const;
    // The names in the folder that the prefix and six characters make.
    std::vector<std::filesystem::path> in_folder(const std::filesystem::path& prefix) const;
    // The backups, or the copies, of the file made under any of its names in
    // the folder (a file with a second name may have been saved under either).
    std::vector<std::filesystem::path> backups_in_folder() const;
    std::vector<std::filesystem::path> copies_in_folder() const;

    const std::filesystem::path& name() const { return name_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::string backup_kind() const { return "backup-" + id_; }
    std::string copy_kind() const { return "copy-" + id_; }
    std::filesystem::path prefix(const std::string& what) const;
    // The names in the folder of a hidden file made for any name, of the kind.
    std::vector<std::filesystem::path> any_name_in_folder(const std::string& what) const;

    std::filesystem::path name_;
    std::filesystem::path folder_;
    std::string id_;
};

} // namespace vq
