// The owner of a runtime handle: freed once by whoever holds it last, on every path out, a throw included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/held.h"

namespace {

std::vector<void*> freed;

void record_free(void* h) { freed.push_back(h); }

void* handle(uintptr_t n) { return reinterpret_cast<void*>(n); }

class HeldHandles : public ::testing::Test {
protected:
    void SetUp() override {
        freed.clear();
        services.free_handle = record_free;
        standin::rt = &services;
    }
    void TearDown() override { standin::rt = nullptr; }
    StandinServices services{};
};

TEST_F(HeldHandles, AreFreedOnceWhenTheirOwnerEnds) {
    {
        standin::Held a(handle(0x10));
        standin::Held none;
        EXPECT_EQ(a.get(), handle(0x10));
        EXPECT_FALSE(none);
    }
    EXPECT_EQ(freed, std::vector<void*>{handle(0x10)});
}

TEST_F(HeldHandles, MoveToTheirNewOwnerAndFreeWhatItHeldBefore) {
    standin::Held a(handle(0x10)), b(handle(0x20));
    b = std::move(a);
    EXPECT_EQ(freed, std::vector<void*>{handle(0x20)});
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), handle(0x10));
    standin::Held c(std::move(b));
    EXPECT_EQ(freed.size(), 1u);
    c.reset(handle(0x30));
    EXPECT_EQ(freed, (std::vector<void*>{handle(0x20), handle(0x10)}));
}

TEST_F(HeldHandles, GivenAwayAreNotFreed) {
    void* given;
    {
        standin::Held a(handle(0x10));
        given = a.release();
    }
    EXPECT_EQ(given, handle(0x10));
    EXPECT_TRUE(freed.empty());
}

TEST_F(HeldHandles, ALongWorkListIsFreedWhenAThrowLeavesIt) {
    constexpr uintptr_t N = 100000;
    try {
        std::vector<standin::Held> work;
        for (uintptr_t n = 1; n <= N; ++n)
            work.emplace_back(handle(n * 16));  // moved, never copied, as the list grows
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    ASSERT_EQ(freed.size(), size_t(N));
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(std::adjacent_find(freed.begin(), freed.end()), freed.end());
    EXPECT_EQ(freed.front(), handle(16));
    EXPECT_EQ(freed.back(), handle(N * 16));
}

}  // namespace
