// SPDX-License-Identifier: MIT
#include "platform/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace vq {
namespace {

// The flags the kernel shows for the mapping that holds `address`.
std::string flags_at(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

TEST(Prefault, BacksThePagesWhollyWithinTheBufferAndKeepsWhatTheyHold) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t kPages = 16;
    // A mapping of its own, so that what lies around each buffer is known, and
    // kept on small pages: where the kernel gives large pages unasked, backing
    // one page of a mapping merged with its neighbours could back 2 MiB.
    void* mapping =
        mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    madvise(mapping, kPages * page, MADV_NOHUGEPAGE);
    char* base = static_cast<char*>(mapping);
    // The last page tells whether this kernel can back memory ahead at all.
    if (madvise(base + (kPages - 1) * page, page, MADV_POPULATE_WRITE) != 0 && errno == EINVAL) {
        munmap(mapping, kPages * page);
        GTEST_SKIP() << "this kernel cannot back memory ahead of its writing";
    }
    base[5 * page] = 'x';
    base[6 * page - 1] = 'y';

    struct Buffer {
        std::size_t offset, bytes;
    };
    const Buffer buffers[] = {
        {page + 1, 8 * page},  // from a byte into page 1 to a byte into page 9: pages 2 to 8
        {10 * page, page},     // exactly page 10
        {12 * page, page - 1}, // aligned, a byte short of a page: none
        {13 * page + 1, page}, // astride pages 13 and 14: none
    };
    for (const Buffer& b : buffers) {
        prefault(base + b.offset, b.bytes);
    }

    std::vector<unsigned char> resident(kPages);
    ASSERT_EQ(mincore(mapping, kPages * page, resident.data()), 0);
    for (std::size_t i = 0; i < kPages - 1; ++i) {
        EXPECT_EQ((resident[i] & 1) != 0, (i >= 2 && i <= 8) || i == 10) << "page " << i;
    }
    EXPECT_EQ(base[5 * page], 'x');
    EXPECT_EQ(base[6 * page - 1], 'y');
    // Nothing is asked of the mapping that would outlive the buffer.
    EXPECT_EQ(flags_at(base + 2 * page).find(" hg"), std::string::npos);
    munmap(mapping, kPages * page);
}

} // namespace
} // namespace vq
