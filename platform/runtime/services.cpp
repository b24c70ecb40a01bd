// The service table handed to interop assemblies: thin adapters over the object model.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <string>

#include "costs.h"
#include "event_log.h"
#include "managed.h"
#include "objects.h"
#include "steps.h"
#include "runtime/host/foreign_unwind.h"
#include "numbers.h"
#include "text.h"

namespace standin {

void add_entry(const char* cls, const char* entry, void* fn);

namespace {

int sv_call(const char* cls, const char* entry, const char* sig, ...) {
    va_list args;
    va_start(args, sig);
    bool thrown = log_call(cls, entry, sig, args);
    va_end(args);
    return thrown ? 1 : 0;
}

void sv_event(const char* kind, const char* text) { log_line({kind ? kind : "", text ? text : ""}); }

int64_t sv_define_type(const char* name, int64_t id, const char* base, const char* interfaces, int kind) {
    return define_type(name, id, base, interfaces, kind)->id;
}

int64_t sv_type_id_of(const char* name) {
    const Type* t = find_type(name ? name : "");
    return t ? t->id : 0;
}

/// A handle to `o`, just made; when the handle cannot be kept, `o` is freed rather than left uncounted.
void* handed(Object* o) {
    try {
        return new_handle(o);
    } catch (...) {
        retain(o);
        release(o);
        throw;
    }
}

void* sv_new_object(const char* name) {
    count_steps(1);
    return handed(new_object(type_for(name ? name : "System.Object")));
}

void* sv_box(const char* name, const StandinValue* value) {
    count_steps(1);
    Scope scope;
    TableLock lock;
    std::string type_name = name ? name : "System.Object";
    const Type* type = find_type(type_name);
    if (!type)
        type = define_type(type_name, 0, nullptr, nullptr, STANDIN_VALUE);
    Object* o = new_object(type);
    if (value) {
        o->has_value = true;
        try {
            store(o->value, *value, o->made_in);  // its text passes the call's bound
        } catch (...) {
            retain(o);
            release(o);
            throw;
        }
    }
    return handed(o);
}

int sv_unbox(void* handle, StandinValue* out) {
    Object* o = object_of(handle);
    if (!o || !o->has_value)
        return 0;
    load(o->value, *out);
    return 1;
}

void* sv_dup_handle(void* handle) {
    count_steps(1);
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    return o ? new_handle(o) : nullptr;
}

void sv_free_handle(void* handle) {
    Scope scope;  // called from outside any entry too: a wrapper's dealloc frees its handle
    // Entries free handles from destructors too: a line that cannot be made is left out, never thrown.
    try {
        log_line({"free", hex(handle)});
    } catch (...) {
        tarnex::pass_foreign_unwind();
    }
    if (free_handle(handle))
        return;
    try {
        log_line({"error", handle_was_freed(handle) ? "handle freed twice" : "free of an unknown handle",
                  hex(handle)});
    } catch (...) {
        tarnex::pass_foreign_unwind();
    }
}

int sv_check(void* handle) {
    if (!handle) {
        raise("NullReferenceException", "Object reference not set to an instance of an object.");
        return -1;
    }
    if (object_of(handle))
        return 0;
    log_line({"error", handle_was_freed(handle) ? "use of a freed handle" : "use of an unknown handle", hex(handle)});
    raise("InvalidOperationException", "Handle is not initialized.");
    return -1;
}

const char* sv_type_name(void* handle) {
    Object* o = object_of(handle);
    return o ? o->type->name.c_str() : nullptr;
}

int64_t sv_type_id(void* handle) {
    Object* o = object_of(handle);
    return o ? o->type->id : 0;
}

int sv_is_a(void* handle, const char* name) {
    Object* o = object_of(handle);
    const Type* t = find_type(name ? name : "");
    return o && t && is_a(o->type, t) ? 1 : 0;
}

int sv_same_object(void* a, void* b) {
    Object* x = object_of(a);
    return x && x == object_of(b) ? 1 : 0;
}

/// A type's own Equals and GetHashCode (override_equality), by type name.
struct Equality {
    int (*equals)(void*, void*) = nullptr;
    int32_t (*hash)(void*) = nullptr;
};

std::map<std::string, Equality>& equalities() {
    static auto* m = new std::map<std::string, Equality>();
    return *m;
}

/// The nearest override along the base chain; none for most types. Called with the lock held.
Equality equality_of(const Object* o) {
    for (const Type* t = o->type; t; t = t->base) {
        auto it = equalities().find(t->name);
        if (it != equalities().end())
            return it->second;
    }
    return {};
}

void sv_override_equality(const char* type, int (*equals)(void*, void*), int32_t (*hash)(void*)) {
    Scope scope;
    TableLock lock;
    equalities()[type ? type : ""] = Equality{equals, hash};
}

int sv_equals(void* a, void* b) {
    count_steps(1);  // a comparison, as a search makes one an item
    Scope scope;  // the type's own equality runs inside it
    Equality own;
    {
        Scope scope;
    TableLock lock;
        Object* x = object_of(a);
        Object* y = object_of(b);
        if (!x || !y)
            return 0;
        own = equality_of(x);
        if (x == y || !own.equals)
            return same_content(x, y) ? 1 : 0;
    }
    return own.equals(a, b) ? 1 : 0;
}

/// The text a double adds to a hash: equal doubles give one text, so 0.0 and -0.0 alike.
std::string hashed_double(double f) {
    if (f == 0)
        f = 0;
    return numbers::shortest(f);
}

/// The default GetHashCode: a reference type's identity, a value type's content. Called with the lock held.
/// Whatever equality compares by `==` on doubles hashes through `hashed_double`.
int32_t default_hash(const Object* o) {
    if (o->type->kind != STANDIN_VALUE)
        return static_cast<int32_t>((o->serial * 2654435761u) & 0x7fffffff);
    bool own_double = o->has_value && o->value.kind == STANDIN_V_DOUBLE;
    std::string text = o->type->name + '\x1f' + (own_double ? hashed_double(o->value.f) : content_text(o));
    for (auto& p : o->properties) {
        StandinValue v;
        load(p.second, v);
        text += '\x1f' + p.first + '=' + std::to_string(v.i) + ',' + std::to_string(v.u) + ',' +
                (v.kind == STANDIN_V_DOUBLE ? hashed_double(v.f) : std::string()) + ',' + utf8_of(p.second.text);
        if (v.kind == STANDIN_V_HANDLE && v.ptr)
            free_handle(const_cast<void*>(v.ptr));
    }
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return static_cast<int32_t>(h & 0x7fffffff);
}

int32_t sv_hash(void* handle) {
    Scope scope;  // the type's own equality runs inside it
    Equality own;
    {
        Scope scope;
    TableLock lock;
        Object* o = object_of(handle);
        if (!o)
            return 0;
        own = equality_of(o);
        if (!own.hash)
            return default_hash(o);
    }
    return own.hash(handle);
}

void sv_set_prop(void* handle, const char* name, const StandinValue* value) {
    count_steps(1);
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    if (!o || !name || !value)
        return;
    auto it = o->properties.find(name);
    if (it == o->properties.end()) {
        charge(PROPERTY_BYTES);
        it = o->properties.emplace(name, Value()).first;
    }
    store(it->second, *value, o->made_in);
}

int sv_get_prop(void* handle, const char* name, StandinValue* out) {
    count_steps(1);
    Scope scope;
    TableLock lock;
    std::memset(out, 0, sizeof *out);
    Object* o = object_of(handle);
    if (!o || !name)
        return 0;
    auto it = o->properties.find(name);
    if (it == o->properties.end())
        return 0;
    load(it->second, *out);
    return 1;
}

void* sv_type_object(void* handle) {
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    return o ? new_handle(type_object(o->type)) : nullptr;
}

const char* sv_represented_type(void* handle) {
    Object* o = object_of(handle);
    return o && o->represented ? o->represented->name.c_str() : nullptr;
}

const char* sv_behaviour(void* handle, const char* key) {
    Object* o = object_of(handle);
    return o && key ? behaviour(o, key) : nullptr;
}

void sv_set_behaviour_text(void* handle, const char* key, const char* text, size_t length) {
    if (Object* o = object_of(handle))
        set_behaviour(o->behaviour, key ? key : "", text ? std::string_view(text, length) : std::string_view());
}

void sv_count_dispose(void* handle) {
    Scope scope;
    TableLock lock;
    if (Object* o = object_of(handle))
        ++o->disposed;
}

void* sv_handed_over(const char* name) { return handed_over(name); }
void sv_hand_over(const char* name, void* pointer) { hand_over(name, pointer); }
PyObject* sv_str_utf8(const char* text) { return py_str(utf16_of(std::string(text ? text : ""))); }
PyObject* sv_str_utf16(const char16_t* data, int length) {
    return py_str(std::u16string_view(data, length > 0 ? static_cast<size_t>(length) : 0));  // lent, not copied
}
void* sv_u16_buffer(const char* text) { return u16_buffer(utf16_of(std::string(text ? text : ""))); }

const char* sv_default_text(void* handle) {
    static thread_local std::string text;
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    if (!o)
        return nullptr;
    text = o->represented ? o->represented->name : o->has_value ? content_text(o) : o->type->name;
    return text.c_str();
}

Object* collection(void* handle, int32_t index, bool end_allowed) {
    Object* o = object_of(handle);
    if (!o || index < 0)
        return nullptr;
    size_t limit = o->items.size() + (end_allowed ? 1 : 0);
    return static_cast<size_t>(index) < limit ? o : nullptr;
}

int32_t sv_item_count(void* handle) {
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    return o ? static_cast<int32_t>(o->items.size()) : -1;
}

int sv_item_get(void* handle, int32_t index, StandinValue* out) {
    count_steps(1);
    Scope scope;
    TableLock lock;
    std::memset(out, 0, sizeof *out);
    Object* o = collection(handle, index, false);
    if (!o)
        return 0;
    load(o->items[static_cast<size_t>(index)], *out);
    return 1;
}

int sv_item_set(void* handle, int32_t index, const StandinValue* value) {
    count_steps(1);
    Scope scope;
    TableLock lock;
    Object* o = collection(handle, index, false);
    if (!o || !value)
        return 0;
    store(o->items[static_cast<size_t>(index)], *value, o->made_in);
    return 1;
}

int sv_item_insert(void* handle, int32_t index, const StandinValue* value) {
    Scope scope;
    TableLock lock;
    Object* o = collection(handle, index, true);
    if (!o || !value)
        return 0;
    if (o->items.size() == o->items.capacity())  // first: once the item holds a reference, nothing may throw
        o->items.reserve(o->items.empty() ? 1 : 2 * o->items.size());  // charged at that capacity (ItemBlocks)
    Value item;
    store(item, *value, o->made_in);
    count_steps(1 + o->items.size() - static_cast<size_t>(index));  // the items behind it move
    o->items.insert(o->items.begin() + index, std::move(item));
    return 1;
}

int sv_item_erase(void* handle, int32_t index) {
    Scope scope;
    TableLock lock;
    Object* o = collection(handle, index, false);
    if (!o)
        return 0;
    // Taken out of the collection before it is released: nothing may reach the slot of a freed item.
    Value item = std::move(o->items[static_cast<size_t>(index)]);
    count_steps(o->items.size() - static_cast<size_t>(index));  // it and the items behind it move
    o->items.erase(o->items.begin() + index);
    give_back(TEXT_UNIT_BYTES * int64_t(item.text.size()), o->made_in);  // its slot stays in the capacity
    release(item.object);
    return 1;
}

void sv_hold_python(void* handle, PyObject* object) {
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    if (!o)
        return;
    drop_later(o->python);  // first: when it cannot be collected, nothing changed
    if (PyFn<PyClbk_XRef> incref{object_api(PyObjApi_XIncRef)})
        incref(object);
    o->python = object;
}

PyObject* sv_held_python(void* handle) {
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    return o ? o->python : nullptr;
}

void sv_keep_native(void* handle, void (*drop)(void*), void* data) {
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    if (!o || !drop) {
        drop_later(Native{drop, data});  // nothing keeps it
        return;
    }
    auto it = std::find_if(o->natives.begin(), o->natives.end(), [&](const Native& n) { return n.drop == drop; });
    if (it == o->natives.end())
        it = o->natives.insert(o->natives.end(), Native{drop, nullptr});
    drop_later(Native{drop, it->data});
    it->data = data;
}

void* sv_native(void* handle, void (*drop)(void*)) {
    Scope scope;
    TableLock lock;
    Object* o = object_of(handle);
    if (!o)
        return nullptr;
    for (const Native& n : o->natives)
        if (n.drop == drop)
            return n.data;
    return nullptr;
}

int sv_reaches(void* from, void* to) {
    Scope scope;
    TableLock lock;
    return reaches(object_of(from), object_of(to)) ? 1 : 0;
}

}  // namespace

namespace {

/// The interpreter's own answers to whether this thread may still use Python, found by name in the process
/// (the handed-over tables carry no such question): the module's holders ask the same before they drop.
struct Interpreter {
    int (*initialized)();
    int (*finalizing)();
    int (*holds_lock)();
};

const Interpreter& interpreter() {
    static const Interpreter found = [] {
        auto fn = [](const char* name) { return reinterpret_cast<int (*)()>(::dlsym(RTLD_DEFAULT, name)); };
        Interpreter i{fn("Py_IsInitialized"), fn("Py_IsFinalizing"), fn("PyGILState_Check")};
        if (!i.finalizing)
            i.finalizing = fn("_Py_IsFinalizing");  // its name before 3.13
        return i;
    }();
    return found;
}

/// False once the interpreter has ended, and on a thread it ends while it finalizes (a daemon thread at
/// exit): that thread holds no interpreter lock and never will again.
bool thread_may_use_python() {
    const Interpreter& i = interpreter();
    if (i.initialized && !i.initialized())
        return false;
    return !(i.finalizing && i.finalizing()) || !i.holds_lock || i.holds_lock();
}

/// The one drop function of the services: now when no scope is open, else when the outermost one ends.
void sv_drop_python(PyObject* object) {
    if (!object)
        return;
    try {
        drop_later(object);
    } catch (...) {
        // With no memory left to collect it, the reference is left rather than dropped inside the work.
        tarnex::pass_foreign_unwind();
    }
}

void sv_enter_python(StandinPythonCall* saved) { enter_python(*saved); }

/// Raises OutOfMemoryException for the call, once whatever refused it, naming the call's member and what it held.
void refuse_call() {
    if (!refused_once())
        return;
    std::string text;
    try {
        text = bound_reached_text();
    } catch (const std::bad_alloc&) {
        // With no memory left for the whole text, its first words.
    }
    raise("OutOfMemoryException", text.empty() ? BOUND_REACHED : text.c_str());
}

uint64_t sv_charge(int64_t bytes) {
    if (bytes <= 0)
        return call_mark();
    try {
        return charge(bytes);
    } catch (const Exhausted&) {
    }
    refuse_call();
    return 0;
}

int sv_affordable(int64_t bytes) {
    if (fits_account(bytes))
        return 1;
    refuse_call();
    return 0;
}
void sv_leave_python(const StandinPythonCall* saved) { leave_python(*saved); }

}  // namespace

void* object_api(int which) {
    auto** table = static_cast<void**>(handed_over("obj_api"));
    return table ? table[which] : nullptr;
}

void drop_python_now(PyObject* object) {
    if (!object || !thread_may_use_python())
        return;
    if (PyFn<PyClbk_XRef> decref{object_api(PyObjApi_XDecRef)})
        decref(object);
}

namespace {

const StandinServices g_services = {
    sizeof(StandinServices),
    add_entry,
    sv_call,
    sv_event,
    sv_define_type,
    sv_type_id_of,
    sv_new_object,
    sv_box,
    sv_unbox,
    sv_dup_handle,
    sv_free_handle,
    sv_check,
    sv_type_name,
    sv_type_id,
    sv_is_a,
    sv_same_object,
    sv_equals,
    sv_hash,
    sv_set_prop,
    sv_get_prop,
    sv_type_object,
    sv_represented_type,
    sv_behaviour,
    sv_count_dispose,
    raise,
    raise_callback_error,
    sv_hand_over,
    sv_handed_over,
    sv_str_utf8,
    sv_str_utf16,
    sv_u16_buffer,
    sv_default_text,
    sv_item_count,
    sv_item_get,
    sv_item_set,
    sv_item_insert,
    sv_item_erase,
    sv_hold_python,
    sv_held_python,
    standin_set_behaviour,
    sv_override_equality,
    sv_keep_native,
    sv_native,
    log_guard_caught,
    sv_reaches,
    sv_drop_python,
    thread_scope,
    end_scope,
    sv_enter_python,
    sv_leave_python,
    count_steps,
    sv_charge,
    sv_affordable,
    refuse_call,
    give_back,
    sv_set_behaviour_text,
    raise_text,
    standin_dispose_count,
    standin_read_value,
    standin_write_value,
};

}  // namespace

const StandinServices* services() { return &g_services; }

}  // namespace standin
