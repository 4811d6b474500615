// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with what it holds.
class TempFolder {
public:
    // mkdtemp fills in the trailing XXXXXX in place and makes the folder, so pattern then holds
    // its path; on failure path_ stays empty, which valid() reports.
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-platform-XXXXXX");
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        if (!path_.empty()) {
            // Removal errors are swallowed, so the destructor never throws.
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // Not copyable, so no two objects remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool valid() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // Only joins the name to the folder's path; nothing is created.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
