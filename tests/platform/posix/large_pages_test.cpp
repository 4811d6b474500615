// SPDX-License-Identifier: MIT
#include "platform/large_pages.h"

#include <sys/mman.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vq {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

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

bool asks_large_pages(const void* address) {
    return flags_at(address).find(" hg") != std::string::npos;
}

TEST(LargePages, AskedForTheWholeLargePagesWithinTheBufferOnly) {
    if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        GTEST_SKIP() << "this kernel has no large pages to give";
    }
    // A mapping of its own, so that what lies around each buffer is known.
    void* mapping =
        mmap(nullptr, 6 * kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapping, MAP_FAILED);
    char* base = reinterpret_cast<char*>(
        (reinterpret_cast<std::uintptr_t>(mapping) + kLargePage - 1) & ~(kLargePage - 1));

    // From a byte into the first large page to a byte short of the third's end:
    // only the second lies wholly within.
    prefer_large_pages(base + 1, 3 * kLargePage - 2);
    EXPECT_FALSE(asks_large_pages(base + kLargePage - 1));
    EXPECT_TRUE(asks_large_pages(base + kLargePage));
    EXPECT_TRUE(asks_large_pages(base + 2 * kLargePage - 1));
    EXPECT_FALSE(asks_large_pages(base + 2 * kLargePage));

    // Shorter than a large page, even when aligned: nothing is asked.
    prefer_large_pages(base + 3 * kLargePage, kLargePage - 1);
    EXPECT_FALSE(asks_large_pages(base + 3 * kLargePage));

    // The buffers hold what is written into them.
    base[kLargePage] = 'a';
    base[3 * kLargePage] = 'b';
    EXPECT_EQ(base[kLargePage], 'a');
    EXPECT_EQ(base[3 * kLargePage], 'b');
    munmap(mapping, 6 * kLargePage);
}

} // namespace
} // namespace vq
