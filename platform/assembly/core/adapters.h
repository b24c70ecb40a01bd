// Tarnex.WrpGen.Generic.SiApi<kind>_<element id>: the generic adapters over real item storage (generic/), and
// the collection properties and arguments every area reads through them.
//
// The generated entries (build/gen/standin_generic.cpp) log their call, pass their handle check and then
// call these. A collection keeps its elements as the runtime's items: object references (classes,
// interfaces, nested collections, and value types as boxed objects), or boxed numbers and texts. An
// element leaves in the record of its category; a searched element arrives as an Arg.
//
// Test objects steer the adapters with behaviours (standin_set_behaviour on the collection):
//   count=<n>        SqLength reports n whatever the items (to make the length lie against enumeration)
//   enumerator_null  GetEnumerator gives a null handle
//   fail_at=<k>      MoveNext throws when it would move to element k
// An enumerator remembers the item count of its collection when it was made; a later MoveNext that finds
// another count throws InvalidOperationException, as .NET's enumerators of a changed collection do.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"

namespace standin {
namespace adapters {

/// Element categories at the stub boundary (the same numbering as the module's element table).
enum Category {
    Class = 0, Struct = 1, Interface = 2, Int32 = 3, Int64 = 4, Double = 5, Float32 = 6, String = 7,
    Object = 8, Stream = 9, NestedRo = 10, NestedList = 11
};

/// A searched element as the entry received it.
struct Arg {
    int form;  // 0 handle, 1 variant, 2 integer, 3 double, 4 text
    void* h;
    const VariantArg* v;
    int64_t i;
    double d;
    const PyStringArg* s;
};
Arg arg_handle(void* h);
Arg arg_variant(const VariantArg* v);
Arg arg_int(int64_t i);
Arg arg_double(double d);
Arg arg_text(const PyStringArg* s);

/// An element returned by an unchecked read whose category returns it (not through a record).
struct Value {
    void* h;
    PyObject* o;
    int32_t i;
    long long l;
    double d;
};

int get_enumerator(void* h, PyObjectOutArg* out);
/// 0 and the element in `out`, 1 at the end, 2 after throwing.
int move_next(void* enumerator, int category, void* out);
int32_t length(void* h);
int32_t contains(void* h, int category, const Arg& a);
int32_t count_of(void* h, int category, const Arg& a);
int32_t index_by(void* h, int32_t start_given, int32_t start, int32_t stop_given, int32_t stop, int category,
                 const Arg& a);
/// 0 and the element in `out`, 2 out of range, -1 after throwing.
int32_t get_item(void* h, int32_t index, int category, void* out);
/// Throws out of range; interface and nested elements fill `record`.
Value get_item_nocheck(void* h, int32_t index, int category, void* record);
/// A result typed as a generic collection: a new, empty collection object of the managed `type` (kind 0).
void new_collection(const char* type, PyCollectionArg* out);
/// A generic collection property: the managed collection it holds (a new, empty one of `type` while none
/// was stored; null once null was stored, or while the object has the behaviour "null_<prop>"), and
/// storing one: a managed collection by reference, a Python list, sequence or sized
/// iterable read whole into a new managed collection of `type` through the generic callback tables of
/// `element` (generic_collections.cpp; a failing read throws, the property keeps what it held, and storing
/// answers false).
void load_collection(void* h, const char* prop, const char* type, PyCollectionArg* out);
/// The collection `load_collection` answers, owned here.
Held loaded_collection(void* h, const char* prop, const char* type);
bool store_collection(void* h, const char* prop, const VariantArg* value, const char* element, const char* type);
/// A new managed collection of `type` read from the Python collection `value` passed by shape (kinds 2
/// to 4), through the tables of `element`; null after throwing. With `iterable` (a value from an
/// enumerable converter, whose kind 2 is any iterable) it is read through the element's iterator table.
void* collection_from_python(const VariantArg* value, const char* element, const char* type, bool iterable = false);
/// What is given each element of a Python collection read one at a time: the item a managed collection would
/// keep (a handle in it is lent for the visit only); false stops the read after raising.
using Visit = std::function<bool(const StandinValue& item)>;
/// Reads the Python collection `value` as collection_from_python does, but one element at a time, each given
/// to `visit` and let go before the next is read (an iterable is read no further than the element `visit`
/// refuses), so that nothing is kept that `visit` does not keep; false after throwing.
bool each_from_python(const VariantArg* value, const char* element, const char* type, bool iterable,
                      const Visit& visit);
/// The items of a collection argument as new handles: a managed collection by its items, a Python one read
/// through the callback tables of `element` (as collection_from_python); false after throwing. None gives none.
bool items_of(const VariantArg* v, const char* element, const char* type, bool iterable, ChargedVector<Held>& out);
/// The same as new handles the caller releases (with `release`).
bool items_of(const VariantArg* v, const char* element, const char* type, bool iterable, ChargedVector<void*>& out);
/// Releases each handle of `handles` that is not null.
void release(ChargedVector<void*>& handles);
/// Whether element i of `h` equals the searched element (numbers by value, texts by content, objects by
/// managed Equals, a null only with a null).
bool equal_at(void* h, int32_t i, const Arg& a);

/* The mutable kinds (generic_lists.cpp). Statuses: 0 done, 2 index outside the collection, 1 (Pop) the
 * collection is empty, -1 after throwing. The bulk entries answer 1 when they did the work. */
int32_t add(void* h, int category, const Arg& a);
int32_t remove(void* h, int category, const Arg& a); ///< 1 removed, 0 none equal
int32_t clear(void* h);
int32_t set_item(void* h, int32_t index, int category, const Arg& a);
int32_t set_item_nocheck(void* h, int32_t index, int category, const Arg& a); ///< throws out of range
int32_t insert(void* h, int32_t index, int category, const Arg& a); ///< Python's index rules
int32_t remove_at(void* h, int32_t index);
int32_t pop(void* h, int32_t given, int32_t index, int category, void* out); ///< no index: the last
int32_t inplace_concat(void* h, const VariantArg* source);
int32_t inplace_repeat(void* h, int32_t count); ///< count <= 0 empties the collection
int32_t set_items(void* h, const VariantArg* source, int32_t start, int32_t count, int32_t step);
/// List<T> passes a contiguous run as (lowest, count, -1); every other call walks down from `start`.
int32_t remove_items(void* h, int32_t start, int32_t count, int32_t step, bool lowest_start);
int32_t reverse(void* h);
int32_t sort(void* h, int32_t descending);
int32_t ensure_capacity(void* h, int32_t count);

}  // namespace adapters
}  // namespace standin
