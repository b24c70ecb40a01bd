// Loops of stored references: found by walking from the stored object, closed into one structure.
//
// The walk goes over nodes (a plain object, or a whole structure) by a work list. Stored references that
// count form no loop among nodes (every store that would close one joins it first), so the graph of nodes
// is acyclic; the walk still marks what it visits, so that it ends on any graph.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "objects.h"

namespace standin {

namespace {

/// What a node is known by: its structure, or the object itself.
const void* node(const Object* o) { return o->structure ? static_cast<const void*>(o->structure) : o; }

/// Stored references from outside into the node: its counted references that are no handles.
long held(const Object* o) {
    return o->structure ? o->structure->refs - o->structure->handles : o->refs - o->handles;
}

/// The objects a node is made of.
template <typename F>
void each_member(Object* o, F fn) {
    if (!o->structure)
        return fn(o);
    for (Object* m : o->structure->members)
        fn(m);
}

/// The objects that the node's counted references reach, one per node.
std::vector<Object*> next_nodes(Object* o) {
    std::vector<Object*> next;
    std::unordered_set<const void*> seen;
    auto add = [&](const Value& v) {
        if (v.object && !v.internal && seen.insert(node(v.object)).second)
            next.push_back(v.object);
    };
    each_member(o, [&](Object* m) {
        add(m->value);
        for (auto& p : m->properties)
            add(p.second);
        for (auto& item : m->items)
            add(item);
    });
    return next;
}

/// The nodes from `from` on that lie on a chain to `to` (`to` included, when reached), by a depth-first
/// walk that settles a node once all that it reaches is settled.
std::vector<Object*> on_chains(Object* from, Object* to) {
    enum State { OPEN, ON_CHAIN, OFF_CHAIN };
    std::unordered_map<const void*, State> state;
    struct Frame {
        Object* object;
        std::vector<Object*> next;
        size_t at;
        bool on_chain;
    };
    std::vector<Object*> found;
    if (node(from) == node(to))
        return {to};
    std::vector<Frame> work;
    work.push_back(Frame{from, next_nodes(from), 0, false});
    state[node(from)] = OPEN;
    while (!work.empty()) {
        Frame& f = work.back();
        if (f.at < f.next.size()) {
            Object* n = f.next[f.at++];
            if (node(n) == node(to)) {
                f.on_chain = true;
                if (state.emplace(node(n), ON_CHAIN).second)
                    found.push_back(n);
                continue;
            }
            auto it = state.find(node(n));
            if (it != state.end()) {
                f.on_chain = f.on_chain || it->second == ON_CHAIN;
                continue;
            }
            state[node(n)] = OPEN;
            work.push_back(Frame{n, next_nodes(n), 0, false});  // `f` is not used past this point
            continue;
        }
        Frame done = std::move(f);
        work.pop_back();
        state[node(done.object)] = done.on_chain ? ON_CHAIN : OFF_CHAIN;
        if (done.on_chain)
            found.push_back(done.object);
        if (!work.empty())
            work.back().on_chain = work.back().on_chain || done.on_chain;
    }
    return found;
}

}  // namespace

bool reaches(Object* from, Object* to) {
    Guard guard;
    if (!from || !to)
        return false;
    if (node(from) == node(to))
        return true;
    if (held(to) <= 0)  // nothing stored refers to it: no chain ends there
        return false;
    std::unordered_set<const void*> seen{node(from)};
    std::vector<Object*> work{from};
    while (!work.empty()) {
        Object* o = work.back();
        work.pop_back();
        for (Object* n : next_nodes(o)) {
            if (node(n) == node(to))
                return true;
            if (seen.insert(node(n)).second)
                work.push_back(n);
        }
    }
    return false;
}

void join_loop(Object* holder, Object* target) {
    Guard guard;
    if (!holder || !target || !reaches(target, holder))
        return;
    std::vector<Object*> nodes = on_chains(target, holder);
    Structure* s = nullptr;
    for (Object* n : nodes)
        if (n->structure && (!s || n->structure->members.size() > s->members.size()))
            s = n->structure;  // the largest structure takes the others in
    if (!s)
        s = new Structure();
    for (Object* n : nodes) {
        if (n->structure == s)
            continue;
        if (Structure* t = n->structure) {
            s->refs += t->refs;
            s->handles += t->handles;
            for (Object* m : t->members) {
                m->structure = s;
                s->members.push_back(m);
            }
            delete t;
        } else {
            s->refs += n->refs;
            s->handles += n->handles;
            n->refs = n->handles = 0;
            n->structure = s;
            s->members.push_back(n);
        }
    }
    // References among the members count nothing now.
    auto internalize = [&](Value& v) {
        if (v.object && !v.internal && v.object->structure == s) {
            v.internal = true;
            --s->refs;
        }
    };
    for (Object* m : s->members) {
        internalize(m->value);
        for (auto& p : m->properties)
            internalize(p.second);
        for (auto& item : m->items)
            internalize(item);
    }
}

}  // namespace standin
