// Loops of stored references: found by trial deletion, as CPython's own collector finds them, and freed.
//
// Plain counts never free objects that hold one another. An object whose count is dropped but stays above
// what its handles account for may be what is left of such a loop: it is suspected. The collector takes the
// objects the suspects reach, subtracts from each one's count the references that come from inside that
// set, and what keeps a count above zero is held from outside (a handle, or an object the walk did not
// reach): it and all it reaches live. The rest is held only by one another, and is freed. Each pass is
// linear in what the suspects reach; the walks go by work lists.
#include <atomic>
#include <new>
#include <unordered_set>
#include <vector>

#include "objects.h"
#include "steps.h"

namespace standin {

namespace {

/// Suspects gathered before the end of a thread's work looks for loops: few enough that garbage stays small,
/// many enough that a pass is seldom made for one object. A pass that walked many live objects waits for a
/// quarter as many suspects before the next, as CPython's collector waits before it walks its oldest objects
/// again: the walking stays linear in what is made, however large what the suspects reach.
constexpr long kSuspectsDue = 1000;

Object* g_suspects = nullptr;  // a list through `suspect_next`, under the lock
// Written under the lock, read without it: the end of every scope asks whether a pass is due, and must
// take no lock to hear that none is (a pass that is missed by a stale read is made at a later end).
std::atomic<long> g_suspect_count{0};
std::atomic<long> g_suspects_due{kSuspectsDue};

/// Calls `fn` on every object the stored references of `o` refer to (one call per reference).
template <typename F>
void each_reference(const Object* o, F fn) {
    auto one = [&](const Value& v) {
        if (v.object)
            fn(v.object);
    };
    one(o->value);
    for (auto& p : o->properties)
        one(p.second);
    for (auto& item : o->items)
        one(item);
}

// An object's `trial` during a pass: in the set the suspects reach, and found live (held from outside, or
// reached from what is).
constexpr uint8_t kInSet = 1;
constexpr uint8_t kLive = 2;

/// Clears the marks of a pass on every object it marked, whatever ended it.
struct Marked {
    std::vector<Object*> nodes;
    ~Marked() {
        for (Object* o : nodes)
            o->trial = 0;
    }
};

}  // namespace

void suspect(Object* o) {
    if (o->suspected || o->dying)
        return;
    o->suspected = true;
    o->suspect_prev = nullptr;
    o->suspect_next = g_suspects;
    if (g_suspects)
        g_suspects->suspect_prev = o;
    g_suspects = o;
    long count = g_suspect_count.load(std::memory_order_relaxed) + 1;
    g_suspect_count.store(count, std::memory_order_relaxed);
    if (count >= g_suspects_due.load(std::memory_order_relaxed))
        mark_due();  // the thread's outermost scope makes the pass when it ends
}

void clear_suspicion(Object* o) {
    if (!o->suspected)
        return;
    if (o->suspect_prev)
        o->suspect_prev->suspect_next = o->suspect_next;
    else
        g_suspects = o->suspect_next;
    if (o->suspect_next)
        o->suspect_next->suspect_prev = o->suspect_prev;
    o->suspected = false;
    o->suspect_prev = o->suspect_next = nullptr;
    g_suspect_count.store(g_suspect_count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
}

bool loops_due() {
    return g_suspect_count.load(std::memory_order_relaxed) >= g_suspects_due.load(std::memory_order_relaxed);
}

void collect_loops() {
    TableLock lock;
    if (!g_suspects)
        return;
    std::vector<Object*> doomed_nodes;
    try {
        // The set: every object the suspects reach, each marked with its count. An object is kept among
        // the nodes before it is marked, so that whatever ends the pass clears every mark it made.
        Marked marked;
        std::vector<Object*>& nodes = marked.nodes;
        auto add = [&](Object* o) {
            if (o->trial)
                return;
            nodes.push_back(o);
            o->trial = kInSet;
            o->trial_refs = o->refs;
        };
        // Trial deletion on the way: every reference from a member of the set is one inside it, taken off
        // its target's count as the walk meets it, so that each member's references are read once here.
        for (Object* o = g_suspects; o; o = o->suspect_next)
            add(o);
        for (size_t i = 0; i < nodes.size(); ++i)
            each_reference(nodes[i], [&](Object* target) {
                add(target);
                --target->trial_refs;
            });
        // What keeps a count is held from outside; it and what it reaches live.
        std::vector<Object*> work;
        auto live = [&](Object* o) {
            if (!(o->trial & kLive)) {
                work.push_back(o);
                o->trial |= kLive;
            }
        };
        for (Object* o : nodes)
            if (o->trial_refs > 0)
                live(o);
        while (!work.empty()) {
            Object* o = work.back();
            work.pop_back();
            each_reference(o, live);
        }
        for (Object* o : nodes)
            if (!(o->trial & kLive))
                doomed_nodes.push_back(o);
        long walked = static_cast<long>(nodes.size() - doomed_nodes.size());
        g_suspects_due.store(walked / 4 > kSuspectsDue ? walked / 4 : kSuspectsDue, std::memory_order_relaxed);
    } catch (const std::bad_alloc&) {
        return;  // nothing was changed but the marks, cleared: the suspects wait for the next pass
    }
    // From here on nothing allocates. The suspects are all settled by the pass.
    while (g_suspects)
        clear_suspicion(g_suspects);
    Object* doomed = nullptr;
    for (Object* o : doomed_nodes) {
        o->dying = true;
        o->next_dead = doomed;
        doomed = o;
    }
    // Each dying object drops what it holds: references into the loop meet dying objects and count
    // nothing, references out of it may free more.
    free_doomed(doomed);
}

bool reaches(Object* from, Object* to) {
    TableLock lock;
    if (!from || !to)
        return false;
    if (from == to)
        return true;
    if (to->refs <= to->handles)
        return false;  // no stored reference leads to it
    std::unordered_set<const Object*> seen{from};
    std::vector<const Object*> work{from};
    while (!work.empty()) {
        const Object* o = work.back();
        work.pop_back();
        count_steps(1);
        bool found = false;
        each_reference(o, [&](Object* target) {
            if (target == to)
                found = true;
            else if (seen.insert(target).second)
                work.push_back(target);
        });
        if (found)
            return true;
    }
    return false;
}

}  // namespace standin
