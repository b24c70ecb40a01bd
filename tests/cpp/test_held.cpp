// The owner of a runtime handle: freed once by whoever holds it last, on every path out, a throw included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/held.h"

namespace {

// Frees are kept in the order they happen, so a test can check who was freed first as well as how
// often. The list lies outside the fixture because record_free is handed nothing but the handle;
// SetUp empties it, so that one test's frees do not count in the next.
std::vector<void*> freed;

void record_free(void* h) { freed.push_back(h); }

// The number itself as a pointer, to be compared but never dereferenced here.
void* handle(uintptr_t n) { return reinterpret_cast<void*>(n); }

class HeldHandles : public ::testing::Test {
protected:
    void SetUp() override {
        freed.clear();
        services.free_handle = record_free;
        // The runtime is the fixture's own member, so a test may still set further entries in
        // `services` after this and they take effect.
        standin::rt = &services;
    }
    // Runs after the test body's locals have ended, so their owners still find the runtime when
    // they free.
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

// Move assignment frees the target's old handle 0x20, move construction frees nothing, and reset
// frees 0x10 before c goes on with 0x30.
TEST_F(HeldHandles, MoveToTheirNewOwnerAndFreeWhatItHeldBefore) {
    standin::Held a(handle(0x10)), b(handle(0x20));
    b = std::move(a);
    EXPECT_EQ(freed, std::vector<void*>{handle(0x20)});
    EXPECT_FALSE(a);
    EXPECT_EQ(b.get(), handle(0x10));
    standin::Held c(std::move(b));
    EXPECT_EQ(freed.size(), 1u);
    c.reset(handle(0x30));
    // 0x30 is absent because c still holds it; it is freed at the end of the body, after this
    // check.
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
    // An assertion that stops the test, since front() and back() below need a list that is not
    // empty.
    ASSERT_EQ(freed.size(), size_t(N));
    // The order in which a vector destroys its elements is not fixed, so the frees are sorted
    // first; then a handle freed twice would lie beside its equal.
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(std::adjacent_find(freed.begin(), freed.end()), freed.end());
    EXPECT_EQ(freed.front(), handle(16));
    EXPECT_EQ(freed.back(), handle(N * 16));
}

TEST_F(HeldHandles, ADuplicateOfALentHandleIsAnOwnerFreedOnItsOwn) {
    // Each duplicate is one above its source, so 0x10 gives 0x11 and that gives 0x12: every owner
    // can be told from the others in `freed`.
    services.dup_handle = [](void* h) { return handle(reinterpret_cast<uintptr_t>(h) + 1); };
    void* lent = handle(0x10);  // the caller's, never freed here
    {
        standin::Held a = standin::Held::dup(lent);
        standin::Held b = standin::Held::dup(a.get());
        EXPECT_EQ(a.get(), handle(0x11));
        EXPECT_EQ(b.get(), handle(0x12));
        a.reset();
        EXPECT_EQ(freed, std::vector<void*>{handle(0x11)});
        EXPECT_EQ(b.get(), handle(0x12));  // the first owner's end leaves the second one's handle
    }
    EXPECT_EQ(freed, (std::vector<void*>{handle(0x11), handle(0x12)}));
    // With no entry to call, asking the runtime for a duplicate would crash here.
    services.dup_handle = nullptr;
    EXPECT_FALSE(standin::Held::dup(nullptr));  // none duplicates to none, without asking the runtime
}

uintptr_t made = 0;

void* make(const char*) { return handle(made += 16); }

/// A builder that makes two objects and fails before it hands either over.
void* build_and_fail() {
    standin::Held first(standin::rt->new_object("A"));
    standin::Held second(standin::rt->new_object("B"));
    throw std::runtime_error("the builder fails");
    return first.release();
}

TEST_F(HeldHandles, AThrowBetweenTwoMakesFreesBoth) {
    // The handles expected below, 16 and 32, depend on the count starting from zero.
    made = 0;
    services.new_object = make;
    EXPECT_THROW(build_and_fail(), std::runtime_error);
    // Unwinding destroys locals in reverse, so the second object, 32, goes before the first, 16.
    EXPECT_EQ(freed, (std::vector<void*>{handle(32), handle(16)}));
}

/// A collection of four items: handles at 0 and 2, a number at 1, a null handle at 3; one handle property.
int32_t four(void*) { return 4; }
int fake_item(void*, int32_t i, StandinValue* out) {
    if (i < 0 || i >= 4)
        return 0;
    *out = StandinValue{};
    out->kind = i == 1 ? STANDIN_V_INT : STANDIN_V_HANDLE;
    out->ptr = i == 0 ? handle(0x100) : i == 2 ? handle(0x200) : nullptr;
    return 1;
}
// Two ways to have no handle: "Width" is found but holds a double, while "Unset" returns 0.
int fake_prop(void*, const char* name, StandinValue* out) {
    *out = StandinValue{};
    out->kind = std::string(name) == "Kept" ? STANDIN_V_HANDLE : STANDIN_V_DOUBLE;
    out->ptr = out->kind == STANDIN_V_HANDLE ? handle(0x300) : nullptr;
    return std::string(name) != "Unset";
}

TEST_F(HeldHandles, ItemsAndPropertiesAreReadAsTheirOwners) {
    services.item_count = four;
    services.item_get = fake_item;
    services.get_prop = fake_prop;
    {
        std::vector<standin::Held> items = standin::held_items(handle(1));
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].get(), handle(0x100));
        EXPECT_EQ(items[1].get(), handle(0x200));
        EXPECT_FALSE(standin::held_item(handle(1), 1));  // a number is no handle
        EXPECT_FALSE(standin::held_item(handle(1), 4));  // out of range
        // The owner returned here is a temporary that ends with the statement, so 0x300 is freed
        // before the items are.
        EXPECT_EQ(standin::held_prop(handle(1), "Kept").get(), handle(0x300));
        EXPECT_FALSE(standin::held_prop(handle(1), "Width"));
        EXPECT_FALSE(standin::held_prop(handle(1), "Unset"));
    }
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (std::vector<void*>{handle(0x100), handle(0x200), handle(0x300)}));
}

TEST_F(HeldHandles, HandedOutAsAResultAreTheModules) {
    // The type is twice the handle, so 0x40 must come out with 0x80 and 0x50 with 0xA0, which
    // shows that each type was asked for its own handle.
    services.type_id = [](void* h) { return int64_t(reinterpret_cast<uintptr_t>(h) * 2); };
    PyCollectionArg item{};
    standin::hand_out(&item, standin::Held(handle(0x40)));
    EXPECT_EQ(item.kind, 0u);
    EXPECT_EQ(item.object.handle, handle(0x40));
    EXPECT_EQ(item.object.type_id, 0x80);
    PyObjectOutArg object{};
    standin::hand_out(&object, standin::Held(handle(0x50)));
    EXPECT_EQ(object.handle, handle(0x50));
    EXPECT_EQ(object.type_id, 0xA0);
    // Starts from values other than zero, so the checks below fail unless an empty owner
    // overwrites both fields; the old 0x60 is not freed either.
    PyObjectOutArg none{handle(0x60), 7};
    standin::hand_out(&none, standin::Held());
    EXPECT_EQ(none.handle, nullptr);
    EXPECT_EQ(none.type_id, 0);
    EXPECT_TRUE(freed.empty());
}

}  // namespace
