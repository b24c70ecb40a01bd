// The call's account alone: what one call made and another frees gives the second nothing back; a block
// grown is charged what it takes on; an object's items are charged at their capacity; an object that Python
// code made inside a call is charged to the call once, as the call keeps it.
#include <gtest/gtest.h>

#include <cstring>

#include "charged_block.h"
#include "costs.h"
#include "objects.h"

namespace {

using namespace standin;

const StandinScopeHead& head() { return *thread_scope(); }

void* block(size_t bytes) { return charged_block<RuntimeAccount>(bytes); }
void unblock(void* p) { free_charged_block<RuntimeAccount>(p); }

/// Stores a reference to the object of `handle` as the property `name` of `holder`, as set_prop does.
void keep_in(Object* holder, const char* name, void* handle) {
    StandinValue v{};
    v.kind = STANDIN_V_HANDLE;
    v.ptr = handle;
    TableLock lock;
    store(holder->properties[name], v, holder->made_in);
}

TEST(StandinAccount, MemoryMadeInOneCallAndFreedInAnotherGivesTheSecondNothingBack) {
    void* kept = nullptr;
    {
        Scope first;
        kept = block(1000);
        EXPECT_EQ(head().spent, int64_t(1000 + BLOCK_HEADER));
    }
    Scope second;
    void* own = block(200);
    unblock(kept);  // made by the first call
    EXPECT_EQ(head().spent, int64_t(200 + BLOCK_HEADER));
    unblock(own);
    EXPECT_EQ(head().spent, 0);
}

TEST(StandinAccount, AGiveBackNamingAnotherCallChangesNothing) {
    uint64_t earlier;
    {
        Scope first;
        earlier = charge(300);
    }
    Scope second;
    uint64_t mark = charge(500);
    EXPECT_NE(mark, earlier);
    give_back(300, earlier);
    give_back(100, NO_CALL);
    EXPECT_EQ(head().spent, 500);
    give_back(900, mark);  // never below nothing
    EXPECT_EQ(head().spent, 0);
}

TEST(StandinAccount, ABlockGrownIsChargedWhatItTakesOn) {
    void* p = nullptr;
    {
        Scope first;
        p = block(100);
    }
    Scope second;
    p = recharged_block<RuntimeAccount>(p, 400);  // another call's block: charged whole
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(head().spent, int64_t(400 + BLOCK_HEADER));
    p = recharged_block<RuntimeAccount>(p, 1000);  // its own: charged the growth
    EXPECT_EQ(head().spent, int64_t(1000 + BLOCK_HEADER));
    p = recharged_block<RuntimeAccount>(p, 10);
    EXPECT_EQ(head().spent, int64_t(10 + BLOCK_HEADER));
    EXPECT_EQ(recharged_block<RuntimeAccount>(p, size_t(MOST_BYTES)), nullptr);  // past the bound: left as it was
    unblock(p);
}

TEST(StandinAccount, AnObjectsItemsAreChargedAtTheirCapacity) {
    Scope call;
    Object* o = new_object(type_for("Tarnex.Test.Items"));
    int64_t made = head().spent;
    for (int i = 0; i < 1000; ++i)
        o->items.push_back(Value());
    EXPECT_EQ(head().spent - made, int64_t(o->items.capacity() * sizeof(Value) + BLOCK_HEADER));
    EXPECT_GT(o->items.capacity(), o->items.size());  // a doubled list, charged beyond what it fills
    retain(o);
    release(o);
}

TEST(StandinAccount, AnObjectPythonCodeMadeInsideACallIsChargedToItOnceItIsKept) {
    Scope call;
    Object* holder = new_object(type_for("Tarnex.Test.Holder"));
    void* made = nullptr;
    {
        PythonCall python;  // a generator's point, made by a call of its own
        Scope inner;
        made = new_handle(new_object(type_for("Tarnex.Test.Point")));
    }
    int64_t before = head().spent;
    keep_in(holder, "Point", made);
    EXPECT_EQ(head().spent - before, OBJECT_BYTES);
    keep_in(holder, "Again", made);  // charged once
    EXPECT_EQ(head().spent - before, OBJECT_BYTES);
    free_handle(made);
    retain(holder);
    release(holder);
}

TEST(StandinAccount, AnObjectPythonCodeMadeIsChargedToACallThatHadChargedNothingBefore) {
    Scope call;
    void* made = nullptr;
    {
        PythonCall python;  // the call's first work: iterating a generator
        Scope inner;
        made = new_handle(new_object(type_for("Tarnex.Test.Point")));
    }
    Object* holder = new_object(type_for("Tarnex.Test.Holder"));
    int64_t before = head().spent;
    keep_in(holder, "Point", made);
    EXPECT_EQ(head().spent - before, OBJECT_BYTES);
    free_handle(made);
    retain(holder);
    release(holder);
}

TEST(StandinAccount, AnObjectMadeBeforeTheCallIsNotChargedToIt) {
    void* made = nullptr;
    {
        Scope earlier;
        made = new_handle(new_object(type_for("Tarnex.Test.Point")));
    }
    Scope call;
    Object* holder = new_object(type_for("Tarnex.Test.Holder"));
    int64_t before = head().spent;
    keep_in(holder, "Point", made);
    EXPECT_EQ(head().spent, before);
    free_handle(made);
    retain(holder);
    release(holder);
}

}  // namespace
