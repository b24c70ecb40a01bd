// Tarnex.WrpGen.Generic.SiApi<kind>_<element id>: the generic adapters over real item storage.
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

#include "entry.h"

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
/// The entries of the mutable kinds come with their own adapters: until then they throw.
void unsupported(const char* cls, const char* entry);

}  // namespace adapters
}  // namespace standin
