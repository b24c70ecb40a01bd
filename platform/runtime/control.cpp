// Test control: the exported functions tests reach through ctypes and companions through dlsym.
#include <string>
#include <string_view>

#include "event_log.h"
#include "managed.h"
#include "objects.h"
#include "steps.h"
#include "text.h"

namespace standin {
// Gives tests and companions a C interface to the runtime, in which objects pass as opaque handles
// and text as UTF-8. Most functions forward to the table that services() returns; the rest call
// the runtime directly or resolve a handle with object_of and work on the object itself. Property
// values cross in a StandinValue whose kind says which field counts, with text converted to and
// from UTF-16 on the way.
const StandinServices* services();
}

using namespace standin;

extern "C" {

// The same table that load_assembly passes to each assembly's registration function.
const StandinServices* standin_services(void) { return services(); }

void* standin_new_object(const char* type_full_name) { return services()->new_object(type_full_name); }

void* standin_new_value(const char* type_full_name) {
    const Type* t = find_type(type_full_name ? type_full_name : "");
    // An unknown name is defined on the spot as a value type with id 0, no base and no interfaces.
    // A name already defined keeps its definition, whatever its kind.
    if (!t)
        t = define_type(type_full_name ? type_full_name : "", 0, nullptr, nullptr, STANDIN_VALUE);
    return new_handle(new_object(t));
}

int64_t standin_define_type(const char* full_name, int64_t id, const char* base, const char* interfaces, int kind) {
    return services()->define_type(full_name, id, base, interfaces, kind);
}

void* standin_dup_handle(void* handle) { return services()->dup_handle(handle); }
void standin_free_handle(void* handle) { services()->free_handle(handle); }
const char* standin_type_name(void* handle) { return services()->type_name(handle); }
int64_t standin_type_id(void* handle) { return services()->type_id(handle); }
int64_t standin_type_id_of(const char* name) { return services()->type_id_of(name); }
void* standin_type_object_of(void* handle) { return services()->type_object(handle); }
const char* standin_represented_type_name(void* type_handle) { return services()->represented_type(type_handle); }
int standin_live_handles(void) { return live_handles(); }
int standin_live_objects(void) { return live_objects(); }
int standin_objects_now(void) { return objects_now(); }
uint64_t standin_steps(void) { return steps_taken(); }
int standin_is_live(void* handle) { return object_of(handle) ? 1 : 0; }
int standin_same_object(void* a, void* b) { return services()->same_object(a, b); }

void standin_throw_on(const char* cls, const char* entry, const char* first, const char* second) {
    arm_throw(cls, entry, first, second);
}

void standin_throw_native_on(const char* cls, const char* entry, const char* what) { arm_native_throw(cls, entry, what); }

void standin_throw_clear(void) { disarm_throws(); }

int64_t standin_refuse_charge(int64_t k) { return arm_refusal(k); }

// The text is read where it is: the behaviour keeps the one copy, charged (a feature's string form is a
// whole record of a file).
void standin_set_behaviour(void* handle, const char* what) {
    // A handle with no object behind it is ignored. A null `what` stands for "clear".
    if (Object* o = object_of(handle))
        set_behaviour(o->behaviour, what ? std::string_view(what) : "clear");
}

void standin_set_type_behaviour(const char* type_full_name, const char* what) {
    const Type* t = type_for(type_full_name ? type_full_name : "System.Object");
    // The behaviour is set on the type itself, not on one object; a null name means System.Object.
    // type_for returns a pointer to const, hence the cast.
    set_behaviour(const_cast<Type*>(t)->behaviour, what ? std::string_view(what) : "clear");
}

int standin_dispose_count(void* handle) {
    // Held over both the lookup and the read of the count. The result -1 means no object, which
    // keeps it apart from 0, an object not yet disposed.
    TableLock lock;
    Object* o = object_of(handle);
    return o ? o->disposed : -1;
}

void standin_set_text(void* handle, const char* name, const char* utf8) {
    // `v.ptr` below points into this string's buffer, so the string has to stay alive until
    // set_prop returns.
    std::u16string text = utf16_of(std::string(utf8 ? utf8 : ""));
    StandinValue v{};
    v.kind = STANDIN_V_TEXT;
    // A null `utf8` sets a text with a null pointer and length 0, whereas "" gives a non-null
    // pointer and length 0.
    v.ptr = utf8 ? text.data() : nullptr;
    // The length counts UTF-16 units, not bytes: "é" is two bytes in UTF-8 but one unit here.
    v.length = static_cast<int32_t>(text.size());
    services()->set_prop(handle, name, &v);
}

const char* standin_get_text(void* handle, const char* name) {
    // Valid until the next call on this thread.
    static thread_local std::string result;
    StandinValue v;
    // `v` starts uninitialised, so the result of get_prop has to be tested before its fields. A
    // property that is not found, is not a text or holds a null text gives null.
    if (!services()->get_prop(handle, name, &v) || v.kind != STANDIN_V_TEXT || !v.ptr)
        return nullptr;
    result = utf8_of(static_cast<const char16_t*>(v.ptr), static_cast<size_t>(v.length));
    return result.c_str();
}

void standin_set_int(void* handle, const char* name, int64_t value) {
    StandinValue v{};
    v.kind = STANDIN_V_INT;
    v.i = value;
    services()->set_prop(handle, name, &v);
}

int64_t standin_get_int(void* handle, const char* name) {
    StandinValue v;
    // A property that is not found reads as 0, just like one that holds 0.
    if (!services()->get_prop(handle, name, &v))
        return 0;
    // The caller gets only a number, so a handle received from get_prop is released here, where it
    // is last known.
    if (v.kind == STANDIN_V_HANDLE && v.ptr)
        free_handle(const_cast<void*>(v.ptr));
    // An unsigned value above the int64_t range comes out negative: 2^64 - 1 reads as -1.
    return v.kind == STANDIN_V_UINT ? static_cast<int64_t>(v.u) : v.i;
}

void* standin_handed_over(const char* name) { return handed_over(name); }
// Appends by inserting at the current count: with three items the new one goes to index 3. A null
// `item` is stored as an empty value, not as a null handle.
int standin_add_item(void* handle, void* item) {
    StandinValue v{};
    v.kind = item ? STANDIN_V_HANDLE : STANDIN_V_EMPTY;
    v.ptr = item;
    return services()->item_insert(handle, services()->item_count(handle), &v);
}
int standin_item_count(void* handle) { return services()->item_count(handle); }
void standin_raise(const char* first, const char* second) { raise(first, second); }
void standin_log_event(const char* kind, const char* text) { services()->event(kind, text); }

}  // extern "C"
