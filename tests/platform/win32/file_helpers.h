// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

// Files looked at and made the plain way, to check what the file calls did.
namespace win32_test {

inline bool put_file(const std::filesystem::path& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// The file's bytes, or "(unreadable)".
inline std::string file_bytes(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return "(unreadable)";
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name in the folder, hidden ones too.
inline std::set<std::wstring> folder_names(const std::filesystem::path& folder) {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.insert(name);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

inline DWORD attributes(const std::filesystem::path& name) {
    return GetFileAttributesW(name.c_str());
}

inline bool is_hidden(const std::filesystem::path& name) {
    const DWORD found = attributes(name);
    return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_HIDDEN);
}

// What the system knows of the file at the name, its links followed.
inline std::optional<BY_HANDLE_FILE_INFORMATION>
file_information(const std::filesystem::path& name) {
    const HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return known ? std::optional(info) : std::nullopt;
}

// The number that tells the file apart from others on its volume, or 0.
inline ULONGLONG file_index(const std::filesystem::path& name) {
    const auto info = file_information(name);
    return info ? (ULONGLONG{info->nFileIndexHigh} << 32) | info->nFileIndexLow : 0;
}

// Sets the creation time to a fixed day in the past; false where the file
// system keeps no creation time that a program may set.
inline bool set_old_creation_time(const std::filesystem::path& name) {
    const HANDLE file = CreateFileW(name.c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    SYSTEMTIME day{};
    day.wYear = 2001;
    day.wMonth = 2;
    day.wDay = 3;
    FILETIME when{};
    const bool set =
        SystemTimeToFileTime(&day, &when) && SetFileTime(file, &when, nullptr, nullptr);
    CloseHandle(file);
    const auto info = file_information(name);
    return set && info && CompareFileTime(&info->ftCreationTime, &when) == 0;
}

} // namespace win32_test
