// The stand-in's object model alone: loops freed by the collector however they are let go, what a handle or
// an outside reference keeps, and the drops of a thread's work run once its outermost scope ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "costs.h"
#include "objects.h"

namespace standin {

// The runtime drops Python references through the module's table; here there is no interpreter: the
// references are only recorded.
std::vector<PyObject*> g_python_dropped;
void drop_python_now(PyObject* object) { g_python_dropped.push_back(object); }

}  // namespace standin

namespace {

using namespace standin;

const Type* thing() { return type_for("Tarnex.Test.Linked"); }

/// Stores a reference to `to` (null for none) as the property `name` of `from`, as set_prop does.
void link(Object* from, const char* name, Object* to) {
    void* h = to ? new_handle(to) : nullptr;
    StandinValue v{};
    v.kind = h ? STANDIN_V_HANDLE : STANDIN_V_EMPTY;
    v.ptr = h;
    {
        Scope scope;
        TableLock lock;
        store(from->properties[name], v, from->made_in);
    }
    if (h)
        free_handle(h);
}

/// A ring of `n` new objects, each holding the next; the handle to the first one.
void* ring(int n) {
    std::vector<void*> handles;
    for (int i = 0; i < n; ++i)
        handles.push_back(new_handle(new_object(thing())));
    for (int i = 0; i < n; ++i)
        link(object_of(handles[i]), "Next", object_of(handles[(i + 1) % n]));
    for (int i = 1; i < n; ++i)
        free_handle(handles[i]);
    return handles[0];
}

TEST(StandinObjects, ALongRingLetGoWholeIsFreedWithoutRecursion) {
    int before = live_objects();
    void* first = ring(200000);
    EXPECT_EQ(live_objects(), before + 200000);
    free_handle(first);
    EXPECT_EQ(live_objects(), before);
    EXPECT_EQ(live_handles(), 0);
}

TEST(StandinObjects, ARingBrokenFirstPartsAtOnce) {
    int before = live_objects();
    void* first = ring(3);
    link(object_of(first), "Next", nullptr);  // the ring becomes a chain from the first
    free_handle(first);
    EXPECT_EQ(live_objects(), before);
}

TEST(StandinObjects, ALoopHeldFromOutsideLivesAndWhatItHoldsToo) {
    int before = live_objects();
    void* keep = new_handle(new_object(thing()));
    void* held = new_handle(new_object(thing()));
    void* first = ring(4);
    link(object_of(first), "Held", object_of(held));
    free_handle(held);
    link(object_of(keep), "Loop", object_of(first));
    free_handle(first);
    EXPECT_EQ(live_objects(), before + 6);
    link(object_of(keep), "Loop", nullptr);
    EXPECT_EQ(live_objects(), before + 1);
    free_handle(keep);
    EXPECT_EQ(live_objects(), before);
}

TEST(StandinObjects, ATreeWithParentLinksIsFreedOnceNoneIsHeld) {
    int before = live_objects();
    void* root = new_handle(new_object(thing()));
    void* child = new_handle(new_object(thing()));
    void* outside = new_handle(new_object(thing()));
    link(object_of(root), "Child", object_of(child));
    link(object_of(child), "Parent", object_of(root));
    link(object_of(child), "Out", object_of(outside));
    link(object_of(outside), "Back", object_of(root));
    EXPECT_TRUE(reaches(object_of(child), object_of(root)));
    EXPECT_TRUE(reaches(object_of(outside), object_of(child)));
    free_handle(root);
    free_handle(child);
    EXPECT_EQ(live_objects(), before + 3);  // the outside object's handle keeps the tree
    free_handle(outside);
    EXPECT_EQ(live_objects(), before);
}

// A leaf let go while another object holds it is no suspect; a loop it joins later is still found, through
// the member that holds it, once that one is let go.
TEST(StandinObjects, ALeafLetGoAndLaterLinkedIntoALoopIsFreedWithIt) {
    int before = live_objects();
    void* holder = new_handle(new_object(thing()));
    void* leaf = new_handle(new_object(thing()));
    link(object_of(holder), "Leaf", object_of(leaf));
    Object* kept = object_of(leaf);
    free_handle(leaf);  // held by `holder` alone, holding nothing
    void* again = new_handle(kept);
    link(kept, "Back", object_of(holder));
    free_handle(again);
    free_handle(holder);
    EXPECT_EQ(live_objects(), before);
}

TEST(StandinObjects, ReachingFollowsOnlyWhatIsStoredNow) {
    void* a = new_handle(new_object(thing()));
    void* b = new_handle(new_object(thing()));
    link(object_of(a), "Member", object_of(b));
    EXPECT_TRUE(reaches(object_of(a), object_of(b)));
    EXPECT_FALSE(reaches(object_of(b), object_of(a)));
    link(object_of(a), "Member", nullptr);
    EXPECT_FALSE(reaches(object_of(a), object_of(b)));
    free_handle(a);
    free_handle(b);
}

int g_dropped = 0;
int g_scopes_seen = 0;
void count_drop(void*) { ++g_dropped; }
void throwing_drop(void*) { throw std::runtime_error("a drop that throws"); }

TEST(StandinObjects, DropsRunOnceTheOutermostScopeEndsAndAThrowLeavesTheRest) {
    g_dropped = 0;
    {
        Scope outer;
        void* h = new_handle(new_object(thing()));
        Object* o = object_of(h);
        o->natives.push_back(Native{count_drop, &g_dropped});
        o->natives.push_back(Native{throwing_drop, &g_dropped});
        o->natives.push_back(Native{count_drop, &g_dropped});
        {
            Scope inner;
            free_handle(h);
        }
        EXPECT_EQ(g_dropped, 0);  // an outer scope is open
    }
    EXPECT_EQ(g_dropped, 2);
}

int g_nested = 0;
int g_deepest = 0;

void ends_a_scope(void*) {
    ++g_scopes_seen;
    struct Level {
        Level() { g_deepest = std::max(g_deepest, ++g_nested); }
        ~Level() { --g_nested; }
    } level;
    if (g_scopes_seen > 100)
        return;
    // Each drop frees an object whose own drop frees the next: deeper than drop runs nest, they join the run.
    void* h = new_handle(new_object(thing()));
    object_of(h)->natives.push_back(Native{ends_a_scope, &g_scopes_seen});
    free_handle(h);
}

TEST(StandinObjects, AChainOfDropsRunsToTheEndAtABoundedDepth) {
    int before = live_objects();
    g_scopes_seen = 0;
    g_deepest = 0;
    ends_a_scope(nullptr);
    EXPECT_EQ(g_scopes_seen, 101);
    // One level of the chain per nested drop run, as deep as they nest (eight) and the one that began it.
    EXPECT_LE(g_deepest, 9);
    EXPECT_EQ(live_objects(), before);
}

int g_made_in_chain = 0;
int g_most_alive = 0;

/// Each drop makes a small loop and lets it go, then frees an object whose drop does the same.
void makes_a_loop(void*) {
    if (++g_made_in_chain > 5000)
        return;
    free_handle(ring(2));
    g_most_alive = std::max(g_most_alive, objects_now());
    void* h = new_handle(new_object(thing()));
    object_of(h)->natives.push_back(Native{makes_a_loop, &g_made_in_chain});
    free_handle(h);
}

TEST(StandinObjects, ALoopPassThatIsDueRunsBeyondTheNestingOfDrops) {
    int before = live_objects();
    g_made_in_chain = 0;
    g_most_alive = 0;
    makes_a_loop(nullptr);
    // 10,000 objects were made in loops; a pass runs whenever enough suspects gathered, at any depth.
    EXPECT_EQ(g_made_in_chain, 5001);
    EXPECT_LT(g_most_alive, before + 2500);
    EXPECT_EQ(live_objects(), before);
}

TEST(StandinObjects, WhatIsCollectedToDropIsDroppedOnceTheOutermostScopeEnds) {
    g_python_dropped.clear();
    g_dropped = 0;
    // Never dereferenced: only recorded.
    PyObject* first = reinterpret_cast<PyObject*>(0x1010);
    PyObject* second = reinterpret_cast<PyObject*>(0x2020);
    drop_later(first);  // no scope open: at once
    EXPECT_EQ(g_python_dropped, std::vector<PyObject*>{first});
    {
        Scope outer;
        {
            Scope inner;
            drop_later(second);
            drop_later(Native{count_drop, &g_dropped});
        }
        EXPECT_EQ(g_python_dropped.size(), 1u);
        EXPECT_EQ(g_dropped, 0);
    }
    EXPECT_EQ(g_python_dropped, (std::vector<PyObject*>{first, second}));
    EXPECT_EQ(g_dropped, 1);
}

TEST(StandinObjects, ACallsAccountIsClosedWhenItEndsAndPythonCodeInsideHasItsOwn) {
    const StandinScopeHead& head = *thread_scope();
    {
        Scope call;
        uint64_t mark = charge(1000);
        give_back(400, mark);
        {
            // Python code inside the call: its own calls start from nothing, and the call's account comes back.
            PythonCall python;
            EXPECT_EQ(head.spent, 0);
            Scope inner_call;
            charge(MOST_BYTES - 10);
        }
        EXPECT_EQ(head.spent, 600);
        EXPECT_THROW(charge(MOST_BYTES), Exhausted);
        EXPECT_THROW(charge(1), Exhausted);  // refused once, refused for the rest of the call
    }
    EXPECT_EQ(head.spent, 0);
    EXPECT_EQ(head.refused, 0);
    Scope next;
    EXPECT_NO_THROW(charge(MOST_BYTES - 1));
}

TEST(StandinObjects, LoopsLetGoInsideACallAreLookedForWhenItEnds) {
    int before = live_objects();
    {
        Scope call;
        // Rings are never freed by their counts: only a pass over the suspects frees them.
        for (int i = 0; i < 2000; ++i)
            free_handle(ring(2));
        EXPECT_GT(objects_now(), before);
    }
    EXPECT_EQ(objects_now(), before);  // counted as they are, with no pass of its own
}

}  // namespace

TEST(StandinObjects, ABoxedDoubleReadsAsTheShortestDigitsThatReadBack) {
    // The texts Python's repr gives these doubles (a whole number without its ".0"): no digit more than
    // reading back needs, where 17 significant digits would add some.
    const std::pair<double, const char*> rows[] = {
        {0.1, "0.1"}, {-0.3, "-0.3"}, {1.0 / 3, "0.3333333333333333"}, {51.9, "51.9"},
        {0.30000000000000004, "0.30000000000000004"}, {5.960464477539063e-08, "5.960464477539063e-08"},
        {1e300, "1e+300"}, {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"}, {-250.0, "-250"}};
    for (const auto& [value, text] : rows) {
        void* h = new_handle(new_object(type_for("System.Double")));
        Object* o = object_of(h);
        StandinValue v{};
        v.kind = STANDIN_V_DOUBLE;
        v.f = value;
        {
            Scope scope;
            TableLock lock;
            o->has_value = true;
            store(o->value, v, o->made_in);
        }
        EXPECT_EQ(content_text(o), text) << text;
        free_handle(h);
    }
}
