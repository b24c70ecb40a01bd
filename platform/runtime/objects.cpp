#include "objects.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <unordered_map>

#include "text.h"

namespace standin {

namespace {

// Handles are never reused: one that was handed out and is no longer live was freed. Keeping no record of
// freed handles keeps a long run's memory flat.
constexpr uintptr_t kFirstHandle = 0x10000;
constexpr uintptr_t kHandleStep = 0x10;

struct HandleTable {
    std::unordered_map<uintptr_t, Object*> live;
    uintptr_t next = kFirstHandle;
};

HandleTable& table() {
    static auto* t = new HandleTable();  // handles may be released from static destructors
    return *t;
}

uint64_t g_serial = 0;

std::recursive_mutex& table_lock() {
    static auto* m = new std::recursive_mutex();  // used from static destructors too
    return *m;
}

/// What the thread's guards collected to drop once it holds none. Plain pointers, never destroyed: a
/// release may come from a static destructor after the thread's own destructors ran.
struct Dropped {
    int depth = 0;
    bool draining = false;   // run_drops is running: what its drops collect joins its loop, no nested one
    std::vector<Native> natives;
    std::vector<PyObject*> python;
    Object* dead = nullptr;  // released objects, threaded on `next_dead`: deleted with what they kept
};

thread_local Dropped* t_dropped = nullptr;

Dropped& dropped() {
    if (!t_dropped)
        t_dropped = new Dropped();
    return *t_dropped;
}

/// Runs the collected drops, natives first (they may hold what the Python objects serve), until a drop
/// collects no more. Called with no guard held; each drop may take guards of its own, whose drops join this
/// loop rather than a nested one, so that a chain of drops never deepens the stack. Not noexcept: a drop
/// runs Python code, whose thread may be ended by an unwinding at the interpreter's exit.
void run_drops() {
    Dropped& d = dropped();
    if (d.draining)
        return;
    struct Draining {
        Dropped& d;
        explicit Draining(Dropped& dropped) : d(dropped) { d.draining = true; }
        ~Draining() { d.draining = false; }
    } draining(d);
    while (d.dead || !d.natives.empty() || !d.python.empty()) {
        Object* dead = d.dead;
        d.dead = nullptr;
        std::vector<Native> natives;
        std::vector<PyObject*> python;
        natives.swap(d.natives);
        python.swap(d.python);
        for (Object* o = dead; o; o = o->next_dead)
            for (const Native& n : o->natives)
                if (n.data && n.drop)
                    n.drop(n.data);
        while (dead) {
            Object* o = dead;
            dead = o->next_dead;
            PyObject* p = o->python;
            delete o;
            drop_python(p);
        }
        for (const Native& n : natives)
            n.drop(n.data);
        for (PyObject* p : python)
            drop_python(p);
    }
}

/// Hands a list of dead objects (threaded on `next_dead`) to the thread's guards, allocating nothing.
void free_later(Object* dead) {
    if (!dead)
        return;
    Object* last = dead;
    while (last->next_dead)
        last = last->next_dead;
    Dropped& d = dropped();
    last->next_dead = d.dead;
    d.dead = dead;
}

}  // namespace

Guard::Guard() {
    table_lock().lock();
    ++dropped().depth;
}

Guard::~Guard() noexcept(false) {
    Dropped& d = dropped();
    bool outermost = --d.depth == 0;
    table_lock().unlock();
    if (outermost)
        run_drops();
}

void drop_later(PyObject* object) {
    if (!object)
        return;
    {
        Guard guard;  // drops it on leaving, unless an outer guard is held
        dropped().python.push_back(object);
    }
}

void drop_later(const Native& native) {
    if (!native.data || !native.drop)
        return;
    {
        Guard guard;
        dropped().natives.push_back(native);
    }
}

namespace {

long g_objects = 0;

/// Calls `fn` on every stored value of an object: its box content, properties and items.
template <typename F>
void each_value(Object* o, F fn) {
    fn(o->value);
    for (auto& p : o->properties)
        fn(p.second);
    for (auto& item : o->items)
        fn(item);
}

/// Drops one reference to the object (to its structure, for a member); true when it was the last.
bool last_reference(Object* o) {
    long& refs = o->structure ? o->structure->refs : o->refs;
    return --refs <= 0;
}

}  // namespace

Object* new_object(const Type* type) {
    Guard guard;
    auto* o = new Object();
    o->type = type;
    o->serial = ++g_serial;
    ++g_objects;
    return o;
}

Object* new_member(const Type* type, Object* of) {
    Guard guard;
    Object* o = new_object(type);
    if (!of)
        return o;
    Structure* s = of->structure;
    if (!s) {
        // `of` starts the structure: what counted it counts the structure now, and its links to itself
        // become links inside the structure. Members join when they are made, so no other link needs it.
        s = new Structure();
        s->refs = of->refs;
        s->handles = of->handles;
        of->refs = of->handles = 0;
        of->structure = s;
        s->members.push_back(of);
        each_value(of, [&](Value& v) {
            if (v.object == of && !v.internal) {
                v.internal = true;
                --s->refs;
            }
        });
    }
    o->structure = s;
    s->members.push_back(o);
    return o;
}

void retain(Object* object) {
    if (object)
        ++(object->structure ? object->structure->refs : object->refs);
}

void release(Object* object) {
    Guard guard;
    if (!object || !last_reference(object))
        return;
    // Freed by a work list threaded through the dying objects themselves: no recursion, so that a long chain
    // of objects cannot exhaust the stack, and no allocation, so that a release from a destructor cannot
    // throw. The dead objects, with what they kept of native data and Python, go once the lock is let go.
    Object* dying = nullptr;  // their references still to drop
    Object* dead = nullptr;   // done with, handed to the guard
    auto doom = [&](Object* o) {
        Structure* s = o->structure;
        if (!s) {
            o->next_dead = dying;
            dying = o;
            return;
        }
        for (Object* m : s->members) {
            m->structure = nullptr;
            m->next_dead = dying;
            dying = m;
        }
        delete s;
    };
    doom(object);
    while (dying) {
        Object* d = dying;
        dying = d->next_dead;
        each_value(d, [&](Value& v) {
            if (v.object && !v.internal && last_reference(v.object))
                doom(v.object);
        });
        d->next_dead = dead;
        dead = d;
        --g_objects;
    }
    free_later(dead);
}

int live_objects() {
    Guard guard;
    return static_cast<int>(g_objects);
}

void* new_handle(Object* object) {
    Guard guard;
    auto& t = table();
    uintptr_t h = t.next;
    t.next += kHandleStep;
    retain(object);
    if (object)
        ++(object->structure ? object->structure->handles : object->handles);
    t.live.emplace(h, object);
    return reinterpret_cast<void*>(h);
}

Object* object_of(void* handle) {
    Guard guard;
    auto& live = table().live;
    auto it = live.find(reinterpret_cast<uintptr_t>(handle));
    return it == live.end() ? nullptr : it->second;
}

bool handle_was_freed(void* handle) {
    Guard guard;
    auto& t = table();
    auto h = reinterpret_cast<uintptr_t>(handle);
    return h >= kFirstHandle && h < t.next && (h - kFirstHandle) % kHandleStep == 0 && !t.live.count(h);
}

bool free_handle(void* handle) {
    Guard guard;
    auto& t = table();
    auto it = t.live.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.live.end())
        return false;
    Object* o = it->second;
    t.live.erase(it);
    if (o)
        --(o->structure ? o->structure->handles : o->handles);
    release(o);
    return true;
}

int live_handles() {
    Guard guard;
    return static_cast<int>(table().live.size());
}

Object* type_object(const Type* type) {
    Guard guard;
    auto* t = const_cast<Type*>(type);
    if (!t->type_object) {
        t->type_object = new_object(type_for("System.RuntimeType"));
        t->type_object->represented = type;
        retain(t->type_object);  // one per type, for the life of the process
    }
    return t->type_object;
}

void store(Value& target, const StandinValue& source, const Object* holder) {
    Value v;
    v.kind = source.kind;
    switch (source.kind) {
    case STANDIN_V_BOOL:
    case STANDIN_V_INT: v.i = source.i; break;
    case STANDIN_V_UINT: v.u = source.u; break;
    case STANDIN_V_DOUBLE: v.f = source.f; break;
    case STANDIN_V_TEXT:
        v.text_null = source.ptr == nullptr;
        if (source.ptr)
            v.text.assign(static_cast<const char16_t*>(source.ptr), static_cast<size_t>(source.length));
        break;
    case STANDIN_V_PYSTR:
        v.kind = STANDIN_V_TEXT;
        if (source.ptr)
            v.text = utf16_of(*static_cast<const PyStringArg*>(source.ptr), &v.text_null);
        else
            v.text_null = true;
        break;
    case STANDIN_V_HANDLE:
        v.object = object_of(const_cast<void*>(source.ptr));
        if (v.object && holder && !(holder->structure && v.object->structure == holder->structure))
            join_loop(const_cast<Object*>(holder), v.object);
        v.internal = v.object && holder && holder->structure && v.object->structure == holder->structure;
        if (!v.internal)
            retain(v.object);
        break;
    case STANDIN_V_RAW: {
        size_t n = source.length < 0 ? 0 : source.length > 16 ? 16 : static_cast<size_t>(source.length);
        v.raw.assign(source.raw, source.raw + n);
        break;
    }
    default: v.kind = STANDIN_V_EMPTY;
    }
    Guard guard;
    Object* old = target.internal ? nullptr : target.object;
    target = std::move(v);
    release(old);
}

void load(const Value& source, StandinValue& target) {
    std::memset(&target, 0, sizeof target);
    target.kind = source.kind;
    target.i = source.i;
    target.u = source.u;
    target.f = source.f;
    switch (source.kind) {
    case STANDIN_V_TEXT:
        target.ptr = source.text_null ? nullptr : source.text.data();
        target.length = source.text_null ? -1 : static_cast<int32_t>(source.text.size());
        break;
    case STANDIN_V_HANDLE: target.ptr = source.object ? new_handle(source.object) : nullptr; break;
    case STANDIN_V_RAW:
        target.length = static_cast<int32_t>(source.raw.size());
        std::memcpy(target.raw, source.raw.data(), source.raw.size());
        break;
    }
}

namespace {

using Pair = std::pair<const Object*, const Object*>;

/// The plain parts of two values compare equal; the objects they refer to are left to compare in `later`.
bool same_value(const Value& a, const Value& b, std::vector<Pair>& later) {
    if (!(a.kind == b.kind && a.i == b.i && a.u == b.u && a.f == b.f && a.text == b.text &&
          a.text_null == b.text_null && a.raw == b.raw))
        return false;
    if (a.object != b.object) {
        if (!a.object || !b.object)
            return false;
        later.emplace_back(a.object, b.object);
    }
    return true;
}

}  // namespace

// Value objects holding value objects compare by a work list of the pairs still to compare, never by
// recursion; a pair met again is under comparison already, so that values linked in a loop compare too.
bool same_content(const Object* a, const Object* b) {
    std::vector<Pair> work{{a, b}};
    std::set<Pair> seen;
    while (!work.empty()) {
        Pair p = work.back();
        work.pop_back();
        const Object* x = p.first;
        const Object* y = p.second;
        if (x == y || !seen.insert(p).second)
            continue;
        if (!x || !y || x->type != y->type || x->type->kind != STANDIN_VALUE)
            return false;
        if (x->has_value != y->has_value || (x->has_value && !same_value(x->value, y->value, work)))
            return false;
        if (x->properties.size() != y->properties.size())
            return false;
        for (auto ix = x->properties.begin(), iy = y->properties.begin(); ix != x->properties.end(); ++ix, ++iy)
            if (ix->first != iy->first || !same_value(ix->second, iy->second, work))
                return false;
    }
    return true;
}

std::string content_text(const Object* object) {
    if (!object->has_value)
        return {};
    const Value& v = object->value;
    char buffer[64];
    switch (v.kind) {
    case STANDIN_V_BOOL: return v.i ? "True" : "False";
    case STANDIN_V_INT: std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v.i)); return buffer;
    case STANDIN_V_UINT: std::snprintf(buffer, sizeof buffer, "%llu", static_cast<unsigned long long>(v.u)); return buffer;
    case STANDIN_V_DOUBLE: std::snprintf(buffer, sizeof buffer, "%.17g", v.f); return buffer;
    case STANDIN_V_TEXT: return utf8_of(v.text);
    default: return {};
    }
}

const char* behaviour(const Object* object, const std::string& key) {
    Guard guard;
    auto it = object->behaviour.find(key);
    if (it != object->behaviour.end())
        return it->second.c_str();
    for (const Type* t = object->type; t; t = t->base) {
        auto jt = t->behaviour.find(key);
        if (jt != t->behaviour.end())
            return jt->second.c_str();
    }
    return nullptr;
}

void set_behaviour(std::map<std::string, std::string>& target, const std::string& what) {
    Guard guard;
    if (what == "clear") {
        target.clear();
        return;
    }
    size_t eq = what.find('=');
    if (eq == std::string::npos)
        target[what] = "";
    else
        target[what.substr(0, eq)] = what.substr(eq + 1);
}

}  // namespace standin
