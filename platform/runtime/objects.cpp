#include "objects.h"

#include <cstdio>
#include <cstring>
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
    std::vector<Native> natives;
    std::vector<PyObject*> python;
};

thread_local Dropped* t_dropped = nullptr;

Dropped& dropped() {
    if (!t_dropped)
        t_dropped = new Dropped();
    return *t_dropped;
}

/// Runs the collected drops, natives first (they may hold what the Python objects serve), until a drop
/// collects no more. Called with no guard held; each drop may take guards of its own. Not noexcept: a drop
/// runs Python code, whose thread may be ended by an unwinding at the interpreter's exit.
void run_drops() {
    Dropped& d = dropped();
    while (!d.natives.empty() || !d.python.empty()) {
        std::vector<Native> natives;
        std::vector<PyObject*> python;
        natives.swap(d.natives);
        python.swap(d.python);
        for (const Native& n : natives)
            n.drop(n.data);
        for (PyObject* p : python)
            drop_python(p);
    }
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
        of->refs = 0;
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
    // Freed by a work list rather than by recursion, so that a long chain of objects cannot exhaust the
    // stack. What the dead objects kept of Python and native data goes once the lock is let go.
    std::vector<Object*> dying{object};
    while (!dying.empty()) {
        Object* o = dying.back();
        dying.pop_back();
        std::vector<Object*> dead;
        if (Structure* s = o->structure) {
            dead = std::move(s->members);
            delete s;
        } else {
            dead.push_back(o);
        }
        for (Object* d : dead) {
            each_value(d, [&](Value& v) {
                if (v.object && !v.internal && last_reference(v.object))
                    dying.push_back(v.object);
            });
            drop_later(d->python);
            for (const Native& n : d->natives)
                drop_later(n);
            delete d;
            --g_objects;
        }
    }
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

bool same_value(const Value& a, const Value& b) {
    return a.kind == b.kind && a.i == b.i && a.u == b.u && a.f == b.f && a.text == b.text &&
           a.text_null == b.text_null && a.raw == b.raw &&
           (a.object == b.object || (a.object && b.object && same_content(a.object, b.object)));
}

}  // namespace

bool same_content(const Object* a, const Object* b) {
    if (a == b)
        return true;
    if (!a || !b || a->type != b->type || a->type->kind != STANDIN_VALUE)
        return false;
    if (a->has_value != b->has_value || (a->has_value && !same_value(a->value, b->value)))
        return false;
    if (a->properties.size() != b->properties.size())
        return false;
    for (auto ia = a->properties.begin(), ib = b->properties.begin(); ia != a->properties.end(); ++ia, ++ib)
        if (ia->first != ib->first || !same_value(ia->second, ib->second))
            return false;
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
