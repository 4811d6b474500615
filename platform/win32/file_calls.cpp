// SPDX-License-Identifier: MIT
#include "platform/file_calls.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vq {

namespace {

// Other programs may read, write, rename and remove a file while it is open
// here, as they may on POSIX; a save never locks anyone out of the user's file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Closes a handle when it goes out of scope.
class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

// Frees what the security calls allocate.
class LocalMemory {
public:
    ~LocalMemory() { LocalFree(memory_); }
    PSECURITY_DESCRIPTOR* out() { return &memory_; }
    PSECURITY_DESCRIPTOR get() const { return memory_; }

private:
    PSECURITY_DESCRIPTOR memory_ = nullptr;
};

HANDLE open_existing(const std::filesystem::path& name, DWORD access, DWORD flags) {
    return CreateFileW(name.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
}

// Where the name itself stands: a symlink or junction is opened as itself, and a
// folder is opened at all.
constexpr DWORD kTheNameItself = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

FileStatus status_of(HANDLE handle) {
    FileStatus s;
    // A console, a pipe, a printer or another device answers no questions about
    // files, and is none. GetFileType says it failed only through the last error.
    SetLastError(NO_ERROR);
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_DISK) {
        if (type != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR) {
            s.kind = FileStatus::Kind::Other;
        }
        return s;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return s;
    }
    const DWORD attributes = info.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag)) {
            return s;
        }
        if (tag.ReparseTag == IO_REPARSE_TAG_SYMLINK) {
            s.kind = FileStatus::Kind::Symlink;
        } else if (IsReparseTagNameSurrogate(tag.ReparseTag)) {
            // A junction, or a link of another kind that read_link cannot read:
            // something that stands for another name, which a save does not
            // take the place of.
            s.kind = FileStatus::Kind::Other;
        }
        // Other tags (files in the cloud, deduplicated files) mark files that
        // are what they say they are.
    }
    if (s.kind == FileStatus::Kind::Unknown) {
        s.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileStatus::Kind::Other
                                                         : FileStatus::Kind::Regular;
    }
    s.device = info.dwVolumeSerialNumber;
    s.inode = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    s.links = info.nNumberOfLinks;
    s.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    // Windows has neither numeric owners nor permission bits; the mode is what
    // the C runtime's stat makes of the read-only attribute.
    s.mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    // FILETIME counts 100-nanosecond steps from 1601.
    constexpr std::int64_t kFrom1601To1970 = 116'444'736'000'000'000;
    const std::int64_t created =
        static_cast<std::int64_t>((std::uint64_t{info.ftCreationTime.dwHighDateTime} << 32) |
                                  info.ftCreationTime.dwLowDateTime);
    s.born = created == 0 ? 0 : (created - kFrom1601To1970) * 100;
    return s;
}

// The regular file at the name, opened with the access; a symlink or junction at
// the name is refused rather than followed. -1 when there is no such file.
HANDLE open_regular_itself(const std::filesystem::path& name, DWORD access) {
    OwnedHandle handle(open_existing(name, access, FILE_FLAG_OPEN_REPARSE_POINT));
    if (!handle.valid()) {
        return INVALID_HANDLE_VALUE;
    }
    const FileStatus itself = status_of(handle.get());
    if (itself.kind != FileStatus::Kind::Regular) {
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) {
        return INVALID_HANDLE_VALUE;
    }
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return handle.release();
    }
    // A regular file with a reparse point of its own (a file in the cloud, a
    // deduplicated one) is read and written through the file system's filter,
    // which opening the reparse point itself goes around: it is opened again, the
    // ordinary way, and must still be the same file.
    OwnedHandle again(open_existing(name, access, FILE_ATTRIBUTE_NORMAL));
    if (!again.valid() || !status_of(again.get()).same_file(itself)) {
        return INVALID_HANDLE_VALUE;
    }
    return again.release();
}

// The most that one read or write asks for: the calls count in DWORDs.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

OVERLAPPED at_offset(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

HANDLE native(const FileHandle& file) {
    return reinterpret_cast<HANDLE>(file.value());
}

std::int64_t read_at_offset(HANDLE handle, std::uint64_t offset, char* bytes, std::size_t size) {
    OVERLAPPED at = at_offset(offset);
    DWORD got = 0;
    if (!ReadFile(handle, bytes, static_cast<DWORD>(std::min(size, kMaxChunk)), &got, &at)) {
        // A read from the end on, or past it, of a file opened for plain reads.
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    }
    return got;
}

bool write_bytes_at(HANDLE handle, std::uint64_t offset, const char* bytes, std::size_t size) {
    while (size > 0) {
        OVERLAPPED at = at_offset(offset);
        DWORD done = 0;
        if (!WriteFile(handle, bytes, static_cast<DWORD>(std::min(size, kMaxChunk)), &done, &at) ||
            done == 0) {
            return false;
        }
        bytes += done;
        size -= done;
        offset += done;
    }
    return true;
}

bool truncate_to(HANDLE handle, std::uint64_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    return SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

// The attributes of a replaced file that its replacement takes on: those a
// program may set. Not read-only: a read-only file is refused before
// (may_write).
constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Zero attributes would leave a file's as they are.
DWORD or_normal(DWORD attributes) {
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

bool hidden_name(const std::filesystem::path& name) {
    const std::wstring file = name.filename().native();
    return !file.empty() && file.front() == L'.';
}

// Gives the file the access list that another file's security descriptor holds:
// its own entries, and whether it takes those of the folder. A file in the same
// folder inherits the same ones.
bool give_access_list(PSECURITY_DESCRIPTOR security, PACL access, HANDLE to) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(security, &control, &revision)) {
        return false;
    }
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    return SetSecurityInfo(to, SE_FILE_OBJECT, which, nullptr, nullptr, access, nullptr) ==
           ERROR_SUCCESS;
}

// The owner of the open file, kept in `security`.
bool owner_of(HANDLE file, PSID* owner, LocalMemory& security) {
    return GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner, nullptr,
                           nullptr, nullptr, security.out()) == ERROR_SUCCESS &&
           *owner != nullptr;
}

// The owner that the process gives the files it makes, as a TOKEN_OWNER in the
// buffer.
bool process_owner(std::vector<char>& buffer) {
    HANDLE raw_token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw_token)) {
        return false;
    }
    const OwnedHandle token(raw_token);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenOwner, nullptr, 0, &size);
    buffer.assign(std::max<DWORD>(size, sizeof(TOKEN_OWNER)), '\0');
    return size != 0 && GetTokenInformation(token.get(), TokenOwner, buffer.data(), size, &size) &&
           reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner != nullptr;
}

// The symbolic-link form of the reparse data that FSCTL_GET_REPARSE_POINT gives,
// which the user-mode headers leave out. The two names follow it, their offsets
// and lengths counted in bytes from its end.
struct SymlinkReparseData {
    ULONG tag;
    USHORT data_length;
    USHORT reserved;
    USHORT substitute_offset;
    USHORT substitute_length;
    USHORT print_offset;
    USHORT print_length;
    ULONG flags;
};

class Win32FileCalls final : public FileCalls {
public:
    FileStatus status(const std::filesystem::path& name) override {
        OwnedHandle handle(open_existing(name, FILE_READ_ATTRIBUTES, kTheNameItself));
        if (handle.valid()) {
            return status_of(handle.get());
        }
        FileStatus s;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            s.kind = FileStatus::Kind::Missing;
        }
        return s;
    }

    std::optional<std::filesystem::path> read_link(const std::filesystem::path& name) override {
        OwnedHandle handle(open_existing(name, 0, kTheNameItself));
        if (!handle.valid()) {
            return std::nullopt;
        }
        std::vector<char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
        DWORD got = 0;
        if (!DeviceIoControl(handle.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                             static_cast<DWORD>(data.size()), &got, nullptr) ||
            got < sizeof(SymlinkReparseData)) {
            return std::nullopt;
        }
        SymlinkReparseData link{};
        std::memcpy(&link, data.data(), sizeof link);
        if (link.tag != IO_REPARSE_TAG_SYMLINK) {
            return std::nullopt;
        }
        const std::size_t names = got - sizeof link;
        const auto name_at = [&](USHORT offset, USHORT length) -> std::optional<std::wstring> {
            if (std::size_t{offset} + length > names || length % sizeof(wchar_t) != 0) {
                return std::nullopt;
            }
            std::wstring text(length / sizeof(wchar_t), L'\0');
            std::memcpy(text.data(), data.data() + sizeof link + offset, length);
            return text;
        };
        const auto print = name_at(link.print_offset, link.print_length);
        auto substitute = name_at(link.substitute_offset, link.substitute_length);
        if (!print || !substitute) {
            return std::nullopt;
        }
        // The name as the user wrote it, where the link keeps it; else the name
        // the system follows, less the prefix that marks it as the system's own.
        if (!print->empty()) {
            return std::filesystem::path(*print);
        }
        if (!(link.flags & SYMLINK_FLAG_RELATIVE)) {
            if (substitute->starts_with(L"\\??\\UNC\\")) {
                substitute->replace(0, 8, L"\\\\");
            } else if (substitute->starts_with(L"\\??\\")) {
                substitute->erase(0, 4);
            }
        }
        if (substitute->empty()) {
            return std::nullopt;
        }
        return std::filesystem::path(*substitute);
    }

    bool may_follow(const std::filesystem::path&) override {
        // No folder here lets everyone plant a link while only the link's owner
        // may remove it; creating a symlink takes a privilege of its own.
        return true;
    }

    bool may_write(const std::filesystem::path& name) override {
        // The system itself is asked, by an open for writing that writes
        // nothing: it weighs the access list. A file that another program holds
        // open without sharing it is still one this process may write; the
        // steps that need it say when it is busy.
        OwnedHandle handle(open_existing(name, FILE_WRITE_DATA, FILE_ATTRIBUTE_NORMAL));
        if (!handle.valid() && GetLastError() != ERROR_SHARING_VIOLATION) {
            return false;
        }
        // The read-only attribute stops everyone on Windows, administrators too;
        // it is looked at here as well, since a file system that keeps it as
        // permission bits (Wine's) lets a privileged user past it.
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED); // as the system says for it
            return false;
        }
        return attributes != INVALID_FILE_ATTRIBUTES;
    }

    FileStatus status(const FileHandle& file) override { return status_of(native(file)); }

    bool may_give_identity(const FileHandle& file, const FileHandle& made) override {
        // Only a privilege gives a file another owner than the one it was made
        // with.
        PSID owner = nullptr;
        PSID maker = nullptr;
        LocalMemory security;
        LocalMemory made_security;
        return file && made && owner_of(native(file), &owner, security) &&
               owner_of(native(made), &maker, made_security) && EqualSid(owner, maker);
    }

    bool owned_by_writer_of(const FileHandle& made, const FileHandle& file,
                            bool only_this_user) override {
        PSID maker = nullptr;
        PSID owner = nullptr;
        LocalMemory maker_security;
        LocalMemory owner_security;
        std::vector<char> token_owner;
        if (!made || !file || !owner_of(native(made), &maker, maker_security) ||
            !owner_of(native(file), &owner, owner_security)) {
            return false;
        }
        return (!only_this_user && EqualSid(maker, owner)) ||
               IsWellKnownSid(maker, WinBuiltinAdministratorsSid) ||
               IsWellKnownSid(maker, WinLocalSystemSid) ||
               (process_owner(token_owner) &&
                EqualSid(maker, reinterpret_cast<TOKEN_OWNER*>(token_owner.data())->Owner));
    }

    FileHandle open_for_reading(const std::filesystem::path& name) override {
        FileHandle file(reinterpret_cast<std::intptr_t>(
            open_existing(name, GENERIC_READ, FILE_ATTRIBUTE_NORMAL)));
        return file && status(file).kind == FileStatus::Kind::Regular ? std::move(file)
                                                                      : FileHandle();
    }

    FileHandle open_itself(const std::filesystem::path& name) override {
        return FileHandle(reinterpret_cast<std::intptr_t>(open_regular_itself(name, GENERIC_READ)));
    }

    FileHandle open_for_update(const std::filesystem::path& name) override {
        return FileHandle(reinterpret_cast<std::intptr_t>(
            open_regular_itself(name, GENERIC_READ | GENERIC_WRITE)));
    }

    CreatedFile create(const std::filesystem::path& name, std::uint32_t mode) override {
        // Windows makes no file without a name. A name that begins with a dot
        // is hidden on POSIX, and here the file is marked hidden too, so that
        // Explorer does not show it while the save runs, nor after a crash.
        // Without the owner's write bit the file is read-only, as the C
        // runtime's open makes it; what else the mode says is left to the
        // access list that the folder passes on, Windows' umask.
        DWORD attributes = 0;
        if (hidden_name(name)) {
            attributes |= FILE_ATTRIBUTE_HIDDEN;
        }
        if (!(mode & 0200)) {
            attributes |= FILE_ATTRIBUTE_READONLY;
        }
        // WRITE_DAC for copy_identity, which gives the file another's access
        // list; the owner of a file holds that right unless the folder takes it
        // away, and then the file is made without it (and a replacement becomes
        // a write in place).
        const auto make = [&](DWORD access) {
            return FileHandle(reinterpret_cast<std::intptr_t>(
                CreateFileW(name.c_str(), access, kShareAll, nullptr, CREATE_NEW,
                            or_normal(attributes), nullptr)));
        };
        FileHandle file = make(GENERIC_READ | GENERIC_WRITE | WRITE_DAC);
        if (!file && GetLastError() == ERROR_ACCESS_DENIED) {
            file = make(GENERIC_READ | GENERIC_WRITE);
        }
        return file ? CreatedFile{std::move(file), name} : CreatedFile{};
    }

    bool place(CreatedFile& file, const std::filesystem::path& to) override {
        // A file that create() hid becomes the user's file, and is shown,
        // whatever its name: Windows hides no name for its dot. Without
        // MOVEFILE_REPLACE_EXISTING the move fails where `to` is taken.
        if (file.name.empty() || (hidden_name(file.name) && !show(file.name)) ||
            !MoveFileExW(file.name.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) || !flush(to)) {
            return false;
        }
        file.name = to;
        return true;
    }

    bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // ReplaceFileW keeps the replaced file's identity (see copy_identity);
        // what it cannot merge, as on a share that keeps no access lists,
        // copy_identity gave already, so its merge errors are no failure. It
        // keeps the replacement's attributes, hidden by copy_identity: the
        // replaced file's are given back after it.
        const DWORD old = GetFileAttributesW(to.c_str());
        return old != INVALID_FILE_ATTRIBUTES &&
               ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr) &&
               SetFileAttributesW(to.c_str(), or_normal(old & kCarried)) && flush(to);
    }

    bool remove(const std::filesystem::path& name) override { return DeleteFileW(name.c_str()); }

    bool copy_identity(const FileHandle& from, const FileHandle& to) override {
        // What the replacement in replace() does not carry, or carries only where
        // the system can: the owner, the access list, the attributes and the
        // creation time. The short name, the object id, encryption, compression
        // and named streams come with ReplaceFileW.
        const HANDLE file = native(to);
        const HANDLE old = native(from);
        BY_HANDLE_FILE_INFORMATION info{};
        if (!to || !from || !GetFileInformationByHandle(old, &info)) {
            return false;
        }
        // The owner cannot be given away without a privilege: a file of
        // another's is written in place instead, which keeps its owner.
        PSID old_owner = nullptr;
        PSID new_owner = nullptr;
        PACL access = nullptr;
        LocalMemory old_security;
        LocalMemory new_security;
        if (GetSecurityInfo(old, SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &old_owner,
                            nullptr, &access, nullptr, old_security.out()) != ERROR_SUCCESS ||
            GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &new_owner, nullptr,
                            nullptr, nullptr, new_security.out()) != ERROR_SUCCESS ||
            !old_owner || !new_owner || !EqualSid(old_owner, new_owner)) {
            return false;
        }
        if (!give_access_list(old_security.get(), access, file)) {
            return false;
        }
        // The old file's attributes, but hidden until replace() puts the file in
        // the old one's place, so that Explorer does not show it while its bytes
        // are written, nor after a crash.
        FILE_BASIC_INFO basic{}; // zero times are left as they are
        basic.CreationTime.LowPart = info.ftCreationTime.dwLowDateTime;
        basic.CreationTime.HighPart = static_cast<LONG>(info.ftCreationTime.dwHighDateTime);
        basic.FileAttributes = (info.dwFileAttributes & kCarried) | FILE_ATTRIBUTE_HIDDEN;
        return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
    }

    bool share_reading(const FileHandle& from, const FileHandle& to) override {
        // The file's own access list: whoever it lets read the file reads the copy.
        PACL access = nullptr;
        LocalMemory security;
        return from && to &&
               GetSecurityInfo(native(from), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                               nullptr, &access, nullptr, security.out()) == ERROR_SUCCESS &&
               give_access_list(security.get(), access, native(to));
    }

    std::string privileges(const FileHandle&) override {
        return {}; // a write takes nothing away here
    }

    bool give_privileges(const FileHandle&, const std::string& privileges) override {
        return privileges.empty();
    }

    std::int64_t read_at(const FileHandle& file, std::uint64_t offset, char* bytes,
                         std::size_t size) override {
        return read_at_offset(native(file), offset, bytes, size);
    }

    bool write_at(const FileHandle& file, std::uint64_t offset, const char* bytes,
                  std::size_t size) override {
        return write_bytes_at(native(file), offset, bytes, size);
    }

    bool truncate(const FileHandle& file, std::uint64_t size) override {
        return truncate_to(native(file), size);
    }

    bool sync(const FileHandle& file) override { return FlushFileBuffers(native(file)); }

    bool lock(const FileHandle& file, Lock kind) override {
        // The last byte that a file could have, far past its end: the lock
        // stops no read or write of the bytes, only another lock of the same
        // byte, through any handle.
        OVERLAPPED at = lock_byte();
        const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY |
                            (kind == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : DWORD{0});
        return LockFileEx(native(file), flags, 0, 1, 0, &at);
    }

    void unlock(const FileHandle& file) override {
        OVERLAPPED at = lock_byte();
        UnlockFileEx(native(file), 0, 1, 0, &at);
    }

    FileError last_error() override {
        switch (GetLastError()) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileError::NoSpace;
        case ERROR_ACCESS_DENIED:
        case ERROR_PRIVILEGE_NOT_HELD:
            return FileError::NoPermission;
        case ERROR_WRITE_PROTECT:
            return FileError::ReadOnly;
        case ERROR_FILENAME_EXCED_RANGE:
            return FileError::NameTooLong;
        case ERROR_FILE_TOO_LARGE:
            return FileError::TooLarge;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return FileError::Exists;
        case ERROR_DIRECTORY:
            return FileError::WrongKind;
        case ERROR_LOCK_VIOLATION:
            return FileError::Locked;
        default:
            return FileError::Other;
        }
    }

private:
    static OVERLAPPED lock_byte() {
        OVERLAPPED at{};
        at.Offset = 0xFFFFFFFEu;
        at.OffsetHigh = 0x7FFFFFFFu;
        return at;
    }

    // Takes the hidden attribute off the file at the name.
    static bool show(const std::filesystem::path& name) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            return false;
        }
        if (!(attributes & FILE_ATTRIBUTE_HIDDEN)) {
            return true;
        }
        return SetFileAttributesW(name.c_str(),
                                  or_normal(attributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN}));
    }

    // MOVEFILE_WRITE_THROUGH promises a flush only for a move that copies, and
    // ReplaceFileW takes no such flag: the file at its new name is flushed,
    // which on NTFS commits the journal where the new name is written down
    // (flushing a folder itself takes an administrator's rights). A removed
    // name has no file left to flush through.
    static bool flush(const std::filesystem::path& name) {
        OwnedHandle handle(open_existing(name, GENERIC_WRITE, FILE_FLAG_OPEN_REPARSE_POINT));
        return handle.valid() && FlushFileBuffers(handle.get());
    }
};

} // namespace

void FileHandle::close() {
    if (value_ != kNone) {
        CloseHandle(reinterpret_cast<HANDLE>(std::exchange(value_, kNone)));
    }
}

FileCalls& system_file_calls() {
    static Win32FileCalls calls;
    return calls;
}

} // namespace vq
