// The values of a stand-in object read and written by type: its properties (what a getter of that name
// answers, what a constructor kept) and the items appended to it. Every entry of every area reads and writes
// its objects through these, generated ones and hand-written ones alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/entry.h"

namespace standin {

/// A value of `kind` with every other field zero.
inline StandinValue value_of(int kind) {
    StandinValue v{};
    v.kind = kind;
    return v;
}

/// A value of the text `units`, lent: the runtime copies the units when it stores the value.
inline StandinValue text_value(std::u16string_view units) {
    StandinValue v = value_of(STANDIN_V_TEXT);
    v.ptr = units.data();
    v.length = static_cast<int32_t>(units.size());
    return v;
}

/// A value referring to the object of `h`, a null reference for null: the runtime takes a reference of its
/// own when it stores it, and the caller keeps its handle.
inline StandinValue handle_value(void* h) {
    StandinValue v = value_of(STANDIN_V_HANDLE);
    v.ptr = h;
    return v;
}

/// A value referring to the object of `h`, nothing (an empty value) for null: what a property or item that
/// forgets a null keeps.
inline StandinValue handle_or_empty(void* h) { return h ? handle_value(h) : value_of(STANDIN_V_EMPTY); }

/// Appends `v` to the items of `owner`; false when the runtime refused it.
inline bool append(void* owner, const StandinValue& v) { return rt->item_insert(owner, rt->item_count(owner), &v) != 0; }

/// Appends a reference to the object of `item` to the items of `owner` (the caller keeps its handle).
inline bool append(void* owner, void* item) { return append(owner, handle_value(item)); }

/// Appends the number `value` to the items of `owner`; false when the runtime refused it.
inline bool append_double(void* owner, double value) {
    StandinValue v = value_of(STANDIN_V_DOUBLE);
    v.f = value;
    return append(owner, v);
}

int get_bool(void* h, const char* prop);
uint16_t get_char(void* h, const char* prop);
int64_t get_long(void* h, const char* prop);
int32_t get_int(void* h, const char* prop);
double get_double(void* h, const char* prop);
/// The number kept; `missing` when no number was kept.
double get_double(void* h, const char* prop, double missing);
/// The integer or flag kept; `missing` when none was kept.
int64_t get_long(void* h, const char* prop, int64_t missing);
/// The text kept (None when nothing or no text was kept), a new Python object.
PyObject* get_text(void* h, const char* prop);
/// The text kept as UTF-16 units, a copy (empty when nothing or no text was kept); `kept` tells whether a text
/// was kept.
std::u16string get_units(void* h, const char* prop, bool* kept = nullptr);
/// A new handle to the object kept (null when what was kept is no object); a new object of `type` when
/// nothing was kept: what a getter of a property nothing stored answers.
void* get_or_new(void* h, const char* prop, const char* type);
void set_bool(void* h, const char* prop, bool value);
void set_char(void* h, const char* prop, uint16_t value);
void set_long(void* h, const char* prop, int64_t value);
void set_int(void* h, const char* prop, int32_t value);
void set_double(void* h, const char* prop, double value);
/// Keeps a reference to the object of `value`; null forgets what was kept.
void set_handle(void* h, const char* prop, void* value);
/// Keeps a reference to the object of `value`; null is kept as a null reference (the property is set).
void set_reference(void* h, const char* prop, void* value);
/// Keeps the object a class or interface argument refers to; anything else forgets what was kept.
void set_handle(void* h, const char* prop, const VariantArg* value);
void set_text(void* h, const char* prop, const PyStringArg* value);
void set_text(void* h, const char* prop, std::u16string_view text);

/// Nullable Int32 properties: the value and has-value flag; "set" with no value forgets the value.
int32_t get_nullable_int(void* h, const char* prop, int32_t* has_value);
void set_nullable_int(void* h, const char* prop, int32_t has_value, int32_t value);
/// Nullable Double properties, likewise.
double get_nullable_double(void* h, const char* prop, int32_t* has_value);
void set_nullable_double(void* h, const char* prop, int32_t has_value, double value);

/// Nullable value-type properties: a new handle to the value kept, with the has-value flag; "set" with no
/// value forgets the value.
void* get_nullable_handle(void* h, const char* prop, int32_t* has_value);
void set_nullable_handle(void* h, const char* prop, int32_t has_value, const VariantArg* value);

/// Value-record properties (a colour, up to 16 bytes): a record never set reads as zeroes.
void get_record(void* h, const char* prop, void* out, size_t size);
void set_record(void* h, const char* prop, const void* value, size_t size);

/// Item `index` of `h` as a number (0 when it holds none): 0, or 2 out of range (the indexers' statuses).
int item_get_double(void* h, int32_t index, double* out);

/// A new reference to None, through the handed-over object table.
PyObject* none();
/// A new bytearray of `size` bytes, through the handed-over bytes builder; null when none was handed over.
PyObject* bytes(const void* data, size_t size);

}  // namespace standin
