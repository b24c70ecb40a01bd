#include "objects.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <unordered_map>

#include "bound_text.h"
#include "costs.h"
#include "event_log.h"
#include "runtime/host/foreign_unwind.h"
#include "numbers.h"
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
std::atomic<long> g_objects{0};  // counted down when an object is deleted, which is done with no lock held

std::recursive_mutex& table_lock() {
    static auto* m = new std::recursive_mutex();  // used from static destructors too
    return *m;
}

/// What else a thread collected to drop. Plain pointers, never destroyed, made on the first drop.
struct Dropped {
    std::vector<Native> natives;
    std::vector<PyObject*> python;
};

/// A thread's work, reached by one thread-local access per call: trivially destructible, so that a
/// release from a static destructor, after the thread's own destructors ran, still finds it.
struct Work {
    StandinScopeHead head;  // scopes open, whether their end has work, and the call's account
    int locks;        // table locks held
    int draining;     // drop runs under way, one inside another
    Object* dead;     // released objects, threaded on `next_dead`: deleted with what they kept
    Dropped* dropped;
    // What of `dropped` was collected before the Python code running now was called (enter_python): the
    // entry that called it drops that when it ends itself.
    size_t natives_floor;
    size_t python_floor;
    uint64_t call;     // the mark of the call under way, given at its first charge (0: none given yet)
    uint64_t claimer;  // the mark of the call the running Python code was called from (0: none)
};

// The bits of the account's `refused`: a charge was refused (the call makes nothing more), and
// OutOfMemoryException was raised for it.
constexpr int32_t kExhausted = 1;
constexpr int32_t kRaised = 2;

// Reached at a fixed offset from the thread pointer, without a call: every entry opens and ends a scope. The
// runtime keeps only this and a few small thread-locals, which fit the room the loader keeps for a library
// loaded later.
__attribute__((tls_model("initial-exec"))) thread_local Work t_work;

/// How deep drop runs may nest, as CPython's trashcan bounds its deallocations: a drop that ends a scope
/// inside a drop runs what it collected itself, so that a drop making and dropping many objects keeps few
/// alive; deeper than this, what it collects joins the batch under way, so that a chain of drops never
/// deepens the stack further. The bound defers drops only: a loop pass that is due runs at any depth.
constexpr int kNestedDrops = 8;

Dropped& dropped(Work& w) {
    if (!w.dropped)
        w.dropped = new Dropped();
    return *w.dropped;
}

/// Whether anything waits to be dropped by the thread, above what the running Python code's caller keeps.
bool drops_pending(const Work& w) {
    return w.dead || (w.dropped && (w.dropped->natives.size() > w.natives_floor ||
                                    w.dropped->python.size() > w.python_floor));
}

/// The list `first` (threaded on `next_dead`) followed by `rest`, allocating nothing.
Object* joined(Object* first, Object* rest) {
    if (!first)
        return rest;
    Object* last = first;
    while (last->next_dead)
        last = last->next_dead;
    last->next_dead = rest;
    return first;
}

/// The objects of `batch` go back to the thread's dead list when a drop throws, so that the next drop run
/// still frees them (relinking allocates nothing).
struct Batch {
    Work& w;
    Object* head = nullptr;
    ~Batch() { w.dead = joined(head, w.dead); }
};

/// Runs the collected drops until none is left: the native data of dead objects first (it may hold what
/// their Python objects serve), then the objects with their Python references, then what was collected
/// apart. Each drop is taken off its list before it runs, so a drop that throws (a thread the interpreter
/// ends while Python code runs) leaves the rest for the next run. Called with no lock held.
void run_drops(Work& w) {
    ++w.draining;
    struct Leave {
        Work& w;
        ~Leave() { --w.draining; }
    } leave{w};
    for (;;) {
        if (w.dead) {
            Batch batch{w};
            batch.head = w.dead;
            w.dead = nullptr;
            for (Object* o = batch.head; o; o = o->next_dead)
                while (!o->natives.empty()) {
                    Native n = o->natives.back();
                    o->natives.pop_back();
                    if (n.data && n.drop)
                        n.drop(n.data);
                }
            while (batch.head) {
                Object* o = batch.head;
                batch.head = o->next_dead;
                PyObject* p = o->python;
                delete o;
                --g_objects;
                drop_python_now(p);
            }
            continue;
        }
        if (!w.dropped)
            break;
        if (w.dropped->natives.size() > w.natives_floor) {
            Native n = w.dropped->natives.back();
            w.dropped->natives.pop_back();
            n.drop(n.data);
            continue;
        }
        if (w.dropped->python.size() > w.python_floor) {
            PyObject* p = w.dropped->python.back();
            w.dropped->python.pop_back();
            drop_python_now(p);
            continue;
        }
        break;
    }
}

/// The end of the thread's outermost scope with something due: the loops are looked for when enough
/// suspects gathered, at any depth of drop runs; the drops run, unless a drop run is already as deep as
/// they may nest (the running batch takes them), a lock is held (a caller's fault), or the scope ends by an
/// unwinding (no Python code then: the next scope to end runs them).
__attribute__((noinline)) void end_of_work(Work& w) {
    w.head.spent = 0;  // the call's account closes with it
    w.head.refused = 0;
    w.call = 0;
    if (w.locks > 0 || std::uncaught_exceptions() > 0)
        return;
    if (loops_due()) {
        TableLock lock;
        if (loops_due())
            collect_loops();
    }
    if (w.draining >= kNestedDrops)
        return;
    for (;;) {
        try {
            run_drops(w);
            w.head.due = drops_pending(w) || loops_due();  // a pass a failed allocation put off stays due
            return;
        } catch (...) {
            // A drop that throws is a fault of the stand-in's own code: logged, and the rest still run.
            tarnex::pass_foreign_unwind();
            try {
                log_line({"error", "a drop threw"});
            } catch (...) {
            }
        }
    }
}

/// Hands a list of dead objects (threaded on `next_dead`) to the thread's drops, allocating nothing.
void free_later(Object* dead) {
    t_work.dead = joined(dead, t_work.dead);
    t_work.head.due = 1;
}

}  // namespace

TableLock::TableLock() {
    table_lock().lock();  // nothing after it can throw
    ++t_work.locks;
}

TableLock::~TableLock() {
    --t_work.locks;
    table_lock().unlock();
}

StandinScopeHead* thread_scope() { return &t_work.head; }

void end_scope() { end_of_work(t_work); }

void mark_due() { t_work.head.due = 1; }

namespace {

// A refusal a test arms (standin_refuse_charge), so that one can land on every step of a maker: the k-th charge
// of some bytes the thread makes in its calls after the arming is refused as one past the bound. Kept apart
// from the thread's work: unarmed, it costs a charge one load of a flag.
std::atomic<bool> g_refusal_armed{false};
thread_local int64_t t_refused_charge;  // the one to refuse, counted from the arming; 0 none
thread_local int64_t t_charges;         // charges of some bytes made in calls since the arming

/// Whether the armed refusal falls on this charge; it falls once.
bool refusal_due(int64_t bytes) {
    if (!g_refusal_armed.load(std::memory_order_relaxed) || bytes <= 0)
        return false;
    if (++t_charges != t_refused_charge)
        return false;
    t_refused_charge = 0;
    return true;
}

}  // namespace

int64_t arm_refusal(int64_t k) {
    int64_t counted = t_charges;
    t_charges = 0;
    t_refused_charge = k > 0 ? k : 0;
    g_refusal_armed.store(k > 0, std::memory_order_relaxed);
    return counted;
}

namespace {

// Marks of calls, one per call that charges something or calls Python code, on every thread: a block freed
// on another thread than the one it was charged on never matches.
std::atomic<uint64_t> g_calls{NO_CALL};

uint64_t mark_of(Work& w) {
    if (w.call == 0) {
        w.call = g_calls.fetch_add(1, std::memory_order_relaxed) + 1;
        w.head.due = 1;  // the end of the call lets the mark go
    }
    return w.call;
}

/// Marks the call's account refused, keeping what the call held when that first happened.
void exhaust(StandinScopeHead& h) {
    if (!(h.refused & kExhausted))
        h.held = h.spent;
    h.refused |= kExhausted;
}

}  // namespace

uint64_t call_mark() {
    Work& w = t_work;
    return w.head.depth == 0 ? NO_CALL : mark_of(w);
}

uint64_t charge(int64_t bytes) {
    Work& w = t_work;
    StandinScopeHead& h = w.head;
    if (h.depth == 0)
        return NO_CALL;  // no call under way: registration, a drop run
    h.due = 1;  // the account is closed when the outermost scope ends
    if ((h.refused & kExhausted) || bytes > MOST_BYTES - h.spent || refusal_due(bytes)) {
        exhaust(h);
        throw Exhausted();
    }
    h.spent += bytes;
    return mark_of(w);
}

void give_back(int64_t bytes, uint64_t mark) {
    Work& w = t_work;
    StandinScopeHead& h = w.head;
    if (h.depth == 0 || bytes <= 0 || mark != w.call)
        return;  // charged to another call, or to none
    h.spent = bytes < h.spent ? h.spent - bytes : 0;
    h.due = 1;
}

static_assert(ITEM_BYTES >= int64_t(2 * sizeof(Value)), "an item's price covers its slot at a doubled capacity");

uint64_t RuntimeAccount::charge(size_t bytes) noexcept {
    try {
        return standin::charge(account_bytes(bytes));
    } catch (const Exhausted&) {
        return 0;
    }
}

void RuntimeAccount::give_back(size_t bytes, uint64_t mark) noexcept {
    standin::give_back(account_bytes(bytes), mark);
}

bool fits_account(int64_t bytes) {
    const StandinScopeHead& h = t_work.head;
    return h.depth == 0 || (!(h.refused & kExhausted) && bytes <= MOST_BYTES - h.spent);
}

bool refused_once() {
    StandinScopeHead& h = t_work.head;
    bool first = !(h.refused & kRaised);
    exhaust(h);
    h.refused |= kRaised;
    h.due = 1;
    return first;
}

std::string bound_reached_text() {
    const StandinScopeHead& h = t_work.head;
    return bound_reached(h.site, h.held);
}

void enter_python(StandinPythonCall& saved) noexcept {
    Work& w = t_work;
    saved.depth = w.head.depth;
    saved.refused = w.head.refused;
    saved.spent = w.head.spent;
    saved.dead = w.dead;
    saved.natives = w.natives_floor;
    saved.python = w.python_floor;
    saved.claimer = w.claimer;
    saved.held = w.head.held;
    saved.site = w.head.site;
    // What the Python code makes is charged to the call it was called from once that call keeps it (claim):
    // the call is given its mark first, so that it is the one it keeps when the code returns.
    w.claimer = w.head.depth > 0 ? mark_of(w) : 0;
    saved.call = w.call;
    w.call = 0;
    w.head.depth = 0;
    w.head.spent = 0;  // the Python code's calls have accounts of their own
    w.head.refused = 0;
    w.head.site = nullptr;
    w.dead = nullptr;
    if (w.dropped) {
        w.natives_floor = w.dropped->natives.size();
        w.python_floor = w.dropped->python.size();
    }
}

void leave_python(const StandinPythonCall& saved) noexcept {
    Work& w = t_work;
    w.head.depth = saved.depth;
    w.head.spent = saved.spent;
    w.head.refused = saved.refused;
    w.head.held = saved.held;
    w.head.site = saved.site;
    w.dead = joined(w.dead, static_cast<Object*>(saved.dead));
    w.natives_floor = saved.natives;
    w.python_floor = saved.python;
    w.call = saved.call;
    w.claimer = saved.claimer;
    w.head.due = w.head.spent != 0 || w.head.refused != 0 || w.call != 0 || drops_pending(w) || loops_due();
}

void drop_later(PyObject* object) {
    if (!object)
        return;
    Scope scope;  // drops it at its end, unless an outer scope is open
    dropped(t_work).python.push_back(object);
    t_work.head.due = 1;
}

void drop_later(const Native& native) {
    if (!native.data || !native.drop)
        return;
    Scope scope;
    dropped(t_work).natives.push_back(native);
    t_work.head.due = 1;
}

void settle() {
    Scope scope;
    TableLock lock;
    collect_loops();
}

namespace {

/// Calls `fn` on every stored value of an object: its box content, properties and items.
template <typename F>
void each_value(Object* o, F fn) {
    fn(o->value);
    for (auto& p : o->properties)
        fn(p.second);
    for (auto& item : o->items)
        fn(item);
}

/// True when the object may hold a stored reference, so that it may be part of a loop. A small object is
/// looked at (a point with its ordinates holds none, and most objects a walk reads and lets go are such
/// leaves, as CPython leaves atomic containers out of its collector); a larger one is taken to hold some, so
/// that the look stays bounded.
bool may_hold_references(const Object* o) {
    constexpr size_t kLooked = 16;
    if (o->value.object)
        return true;
    if (o->properties.size() + o->items.size() > kLooked)
        return true;
    for (const auto& p : o->properties)
        if (p.second.object)
            return true;
    for (const auto& item : o->items)
        if (item.object)
            return true;
    return false;
}

/// Drops one reference to the object; true when it was the last. One that stays held by stored references
/// may be what is left of a loop: the collector suspects it. One that holds no reference is in no loop: a
/// loop it joins later is suspected through the member that holds it, when that one is let go.
bool last_reference(Object* o) {
    if (o->dying)
        return false;  // freed already, with the loop it was in
    if (--o->refs <= 0)
        return true;
    if (o->refs > o->handles && may_hold_references(o))
        suspect(o);
    return false;
}

/// Marks the object dying and threads it on `list`.
void doom(Object* o, Object*& list) {
    clear_suspicion(o);
    o->dying = true;
    o->next_dead = list;
    list = o;
}

}  // namespace

Object* new_object(const Type* type) {
    TableLock lock;
    uint64_t mark = charge(OBJECT_BYTES);
    auto* o = new Object();
    o->made_in = mark;
    o->claimer = t_work.head.depth > 0 ? t_work.claimer : 0;
    o->type = type;
    o->serial = ++g_serial;
    ++g_objects;
    return o;
}

void retain(Object* object) {
    if (object)
        ++object->refs;
}

void release(Object* object) {
    Scope scope;
    TableLock lock;
    if (!object || !last_reference(object))
        return;
    Object* doomed = nullptr;
    doom(object, doomed);
    free_doomed(doomed);
}

// Freed by a work list threaded through the dying objects themselves: no recursion, so that a long chain of
// objects cannot exhaust the stack, and no allocation, so that a release from a destructor cannot throw. The
// dead objects, with what they kept of native data and Python, go when the thread's outermost scope ends.
void free_doomed(Object* doomed) {
    TableLock lock;
    Object* dead = nullptr;  // done with, handed to the thread's drops
    while (doomed) {
        Object* d = doomed;
        doomed = d->next_dead;
        each_value(d, [&](Value& v) {
            if (v.object && last_reference(v.object))
                doom(v.object, doomed);
        });
        d->next_dead = dead;
        dead = d;
    }
    free_later(dead);
}

int live_objects() {
    settle();
    return static_cast<int>(g_objects);
}

int objects_now() { return static_cast<int>(g_objects); }

namespace {

/// The bytes an object holds of its own, as it was charged while it was made: itself, its properties, its
/// texts and its items at their capacity.
int64_t own_bytes(const Object* o) {
    int64_t units = int64_t(o->value.text.size());
    for (const auto& p : o->properties)
        units += int64_t(p.second.text.size());
    for (const auto& item : o->items)
        units += int64_t(item.text.size());
    int64_t items = o->items.capacity() ? int64_t(o->items.capacity() * sizeof(Value) + BLOCK_HEADER) : 0;
    return OBJECT_BYTES + int64_t(o->properties.size()) * PROPERTY_BYTES + TEXT_UNIT_BYTES * units + items;
}

/// What a call holds is what it is charged: an object Python code made inside the call under way (a
/// generator's point, charged to its own constructor call, which has ended) is charged to the call as the
/// call comes to keep it, with what of its members that code made too. Nothing changes when it is refused.
void claim(Object* object) {
    Work& w = t_work;
    if (!object || !object->claimer || w.head.depth == 0 || object->claimer != w.call)
        return;
    constexpr uint64_t kWalked = ~uint64_t(0);
    std::vector<Object*> claimed;
    int64_t bytes = 0;
    try {
        // A work list, never a recursion; each object is walked once (marked as it is taken).
        object->claimer = kWalked;
        claimed.push_back(object);
        for (size_t next = 0; next < claimed.size(); ++next) {
            Object* o = claimed[next];
            bytes = std::min(bytes + own_bytes(o), MOST_BYTES + 1);
            each_value(o, [&](Value& v) {
                if (v.object && v.object->claimer == w.call) {
                    v.object->claimer = kWalked;
                    claimed.push_back(v.object);
                }
            });
        }
        charge(bytes);
    } catch (...) {
        for (Object* o : claimed)
            o->claimer = w.call;
        throw;
    }
    for (Object* o : claimed)
        o->claimer = 0;
}

}  // namespace

void* new_handle(Object* object) {
    TableLock lock;
    claim(object);  // first: when refused, nothing was counted
    auto& t = table();
    uintptr_t h = t.next;
    t.live.emplace(h, object);  // first: when it cannot be kept, nothing was counted
    t.next += kHandleStep;
    retain(object);
    if (object)
        ++object->handles;
    return reinterpret_cast<void*>(h);
}

Object* object_of(void* handle) {
    TableLock lock;
    auto& live = table().live;
    auto it = live.find(reinterpret_cast<uintptr_t>(handle));
    return it == live.end() ? nullptr : it->second;
}

bool handle_was_freed(void* handle) {
    TableLock lock;
    auto& t = table();
    auto h = reinterpret_cast<uintptr_t>(handle);
    return h >= kFirstHandle && h < t.next && (h - kFirstHandle) % kHandleStep == 0 && !t.live.count(h);
}

bool free_handle(void* handle) {
    Scope scope;
    TableLock lock;
    auto& t = table();
    auto it = t.live.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.live.end())
        return false;
    Object* o = it->second;
    t.live.erase(it);
    if (o)
        --o->handles;
    release(o);
    return true;
}

int live_handles() {
    settle();
    TableLock lock;
    return static_cast<int>(table().live.size());
}

Object* type_object(const Type* type) {
    TableLock lock;
    auto* t = const_cast<Type*>(type);
    if (!t->type_object) {
        t->type_object = new_object(type_for("System.RuntimeType"));
        t->type_object->represented = type;
        retain(t->type_object);  // one per type, for the life of the process
    }
    return t->type_object;
}

namespace {

/// The UTF-16 units a value stored from `source` keeps.
int64_t text_units(const StandinValue& source) {
    if (source.kind == STANDIN_V_TEXT && source.ptr && source.length > 0)
        return source.length;
    if (source.kind == STANDIN_V_PYSTR && source.ptr) {
        const auto* arg = static_cast<const PyStringArg*>(source.ptr);
        return arg->length > 0 ? int64_t(arg->length) * (arg->kind == 4 ? 2 : 1) : 0;
    }
    return 0;
}

}  // namespace

void store(Value& target, const StandinValue& source, uint64_t owner_mark) {
    Scope scope;
    TableLock lock;
    charge(TEXT_UNIT_BYTES * text_units(source));  // first: when refused, nothing changed
    if (source.kind == STANDIN_V_HANDLE)
        claim(object_of(const_cast<void*>(source.ptr)));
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
        retain(v.object);
        break;
    case STANDIN_V_RAW: {
        size_t n = source.length < 0 ? 0 : source.length > 16 ? 16 : static_cast<size_t>(source.length);
        v.raw.assign(source.raw, source.raw + n);
        break;
    }
    default: v.kind = STANDIN_V_EMPTY;
    }
    Object* old = target.object;
    int64_t replaced = int64_t(target.text.size());
    target = std::move(v);
    give_back(TEXT_UNIT_BYTES * replaced, owner_mark);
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
    case STANDIN_V_DOUBLE: return numbers::shortest(v.f);
    case STANDIN_V_TEXT: return utf8_of(v.text);
    default: return {};
    }
}

const char* behaviour(const Object* object, const std::string& key) {
    TableLock lock;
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

void set_behaviour(std::map<std::string, std::string>& target, std::string_view key, std::string_view text) {
    TableLock lock;
    // a node of the map, its key and its text: the one copy kept
    charge(PROPERTY_BYTES + int64_t(key.size() + text.size()));
    target[std::string(key)].assign(text);
}

void set_behaviour(std::map<std::string, std::string>& target, std::string_view what) {
    if (what == "clear") {
        TableLock lock;
        charge(PROPERTY_BYTES + int64_t(what.size()));
        target.clear();
        return;
    }
    size_t eq = std::min(what.find('='), what.size());
    set_behaviour(target, what.substr(0, eq), what.substr(std::min(eq + 1, what.size())));
}

}  // namespace standin
