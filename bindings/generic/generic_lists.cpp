/* The mutable generic kinds: lists (List<T>), list interfaces (IList<T>), arrays (T[]) and collections
 * (ICollection<T>) of each element. Their list protocol is the one every list-like wrapper shares
 * (runtime/interop/list_protocol.h), over the kind's entry positions and the generic element layer;
 * concatenation, repetition and copies read through the kind's unchecked entry, or for a collection
 * through its own enumerator. */
#include "bindings/generic/generic_engine.h"

namespace {

// Entry positions of each kind's own stub (a list interface's length, append, remove, clear and
// membership are those of its sibling, the element's collection stub).
enum { L_Length, L_Add, L_Remove, L_Clear, L_Contains, L_Get, L_GetNoCheck, L_Set, L_SetNoCheck, L_Insert,
       L_RemoveAt, L_Pop, L_InplaceConcat, L_InplaceRepeat, L_SetItems, L_RemoveItems, L_Reverse, L_Sort,
       L_IndexBy, L_CountOf, L_EnsureCapacity };
enum { IL_Get, IL_GetNoCheck, IL_Set, IL_SetNoCheck, IL_Insert, IL_RemoveAt, IL_Pop, IL_InplaceConcat,
       IL_InplaceRepeat, IL_SetItems, IL_RemoveItems, IL_Reverse, IL_Sort, IL_IndexBy, IL_CountOf };
enum { C_Length, C_Add, C_Remove, C_Clear, C_InplaceConcat, C_InplaceRepeat, C_Contains, C_CountOf };
enum { A_Length, A_Contains, A_Get, A_GetNoCheck, A_Set, A_SetNoCheck, A_SetItems, A_Reverse, A_Sort, A_IndexBy,
       A_CountOf };

PyHostStubBase& unset()
{
    static PyHostStubBase none;
    return none;
}

// Positions per kind, in PyPhListOps order: length, getitem, getitem_nocheck, setitem, setitem_nocheck,
// add, insert, remove, remove_at, pop, clear, inplace_concat, inplace_repeat, set_items, remove_items,
// reverse, sort, index_by, contains, count_of, ensure_capacity; then the deletion rules.
const PyPhListOps kinds[] = {
    {unset, unset, unset, L_Length, L_Get, L_GetNoCheck, L_Set, L_SetNoCheck, L_Add, L_Insert, L_Remove,
     L_RemoveAt, L_Pop, L_Clear, L_InplaceConcat, L_InplaceRepeat, L_SetItems, L_RemoveItems, L_Reverse, L_Sort,
     L_IndexBy, L_Contains, L_CountOf, L_EnsureCapacity, true, false, &PyGn_elements, nullptr},
    {unset, unset, unset, C_Length, IL_Get, IL_GetNoCheck, IL_Set, IL_SetNoCheck, C_Add, IL_Insert, C_Remove,
     IL_RemoveAt, IL_Pop, C_Clear, IL_InplaceConcat, IL_InplaceRepeat, IL_SetItems, IL_RemoveItems, IL_Reverse,
     IL_Sort, IL_IndexBy, C_Contains, IL_CountOf, -1, false, false, &PyGn_elements, nullptr},
    {unset, unset, unset, A_Length, A_Get, A_GetNoCheck, A_Set, A_SetNoCheck, -1, -1, -1, -1, -1, -1, -1, -1,
     A_SetItems, -1, A_Reverse, A_Sort, A_IndexBy, A_Contains, A_CountOf, -1, false, true, &PyGn_elements, nullptr},
    {unset, unset, unset, C_Length, -1, -1, -1, -1, C_Add, -1, C_Remove, -1, -1, C_Clear, C_InplaceConcat,
     C_InplaceRepeat, -1, -1, -1, -1, -1, C_Contains, C_CountOf, -1, false, false, &PyGn_elements, nullptr},
};

/// The kind's record made concrete for one element's stub.
struct Ops {
    PyPhListOps o;
    Ops(int kind, PyGnStub* rec) : o(kinds[kind])
    {
        o.stub = rec->stub;
        o.length_stub = o.collection_stub = kind == PyGnMut_IList ? rec->sibling->stub : rec->stub;
        o.ctx = rec;
    }
};

} // namespace

#define PYGN_OPS Ops(kind, rec).o

Py_ssize_t PyGn_mut_sq_length(int kind, PyGnStub* rec, PyObject* self) { return PyPh_list_length(PYGN_OPS, self); }
PyObject* PyGn_mut_length(int kind, PyGnStub* rec, PyObject* self) { return PyPh_list_length_getter(PYGN_OPS, self); }
PyObject* PyGn_mut_sq_item(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t i) { return PyPh_list_item(PYGN_OPS, self, i); }
int PyGn_mut_sq_ass_item(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t i, PyObject* value) { return PyPh_list_ass_item(PYGN_OPS, self, i, value); }
int PyGn_mut_sq_contains(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_sq_contains(PYGN_OPS, self, value); }
PyObject* PyGn_mut_contains(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_contains(PYGN_OPS, self, value); }
PyObject* PyGn_mut_count(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_count(PYGN_OPS, self, value); }
PyObject* PyGn_mut_subscript(int kind, PyGnStub* rec, PyObject* self, PyObject* key) { return PyPh_list_subscript(PYGN_OPS, self, key); }
int PyGn_mut_ass_subscript(int kind, PyGnStub* rec, PyObject* self, PyObject* key, PyObject* value) { return PyPh_list_ass_subscript(PYGN_OPS, self, key, value); }
PyObject* PyGn_mut_append(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_append(PYGN_OPS, self, value); }
PyObject* PyGn_mut_extend(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_extend(PYGN_OPS, self, value); }
PyObject* PyGn_mut_inplace_concat(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_inplace_concat(PYGN_OPS, self, value); }
PyObject* PyGn_mut_inplace_repeat(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t n) { return PyPh_list_inplace_repeat(PYGN_OPS, self, n); }
PyObject* PyGn_mut_insert(int kind, PyGnStub* rec, PyObject* self, PyObject* args) { return PyPh_list_insert(PYGN_OPS, self, args); }
PyObject* PyGn_mut_remove(int kind, PyGnStub* rec, PyObject* self, PyObject* value) { return PyPh_list_remove(PYGN_OPS, self, value); }
PyObject* PyGn_mut_pop(int kind, PyGnStub* rec, PyObject* self, PyObject* args) { return PyPh_list_pop(PYGN_OPS, self, args); }
PyObject* PyGn_mut_clear(int kind, PyGnStub* rec, PyObject* self, PyObject*) { return PyPh_list_clear(PYGN_OPS, self); }
PyObject* PyGn_mut_index(int kind, PyGnStub* rec, PyObject* self, PyObject* args) { return PyPh_list_index(PYGN_OPS, self, args); }
PyObject* PyGn_mut_sort(int kind, PyGnStub* rec, PyObject* self, PyObject* args, PyObject* kwargs) { return PyPh_list_sort(PYGN_OPS, self, args, kwargs); }
PyObject* PyGn_mut_reverse(int kind, PyGnStub* rec, PyObject* self, PyObject*) { return PyPh_list_reverse(PYGN_OPS, self); }

PyObject* PyGn_mut_concat(int kind, PyGnStub* rec, PyObject* self, PyObject* other)
{
    if (kind == PyGnMut_ICol)
        return PyGn_irocol_concat(rec, self, other);
    return PyPh_list_concat(PYGN_OPS, self, other);
}

PyObject* PyGn_mut_repeat(int kind, PyGnStub* rec, PyObject* self, Py_ssize_t n)
{
    if (kind == PyGnMut_ICol)
        return PyGn_irocol_repeat(rec, self, n);
    return PyPh_list_repeat(PYGN_OPS, self, n);
}

PyObject* PyGn_mut_copy(int kind, PyGnStub* rec, PyObject* self, PyObject*)
{
    return PyGn_mut_repeat(kind, rec, self, 1);
}

namespace {

PyPhListOps sizable_ops(const PyGnSizable* s)
{
    PyPhListOps o = kinds[PyGnMut_Array]; // every other entry is absent
    o.stub = s->stub;
    o.length_stub = o.collection_stub = s->collection->stub;
    o.length = 0; // the element's read-only collection: "SqLength"
    o.getitem = o.getitem_nocheck = o.contains = o.count_of = o.index_by = o.reverse = o.sort = -1;
    o.setitem = s->set;
    o.setitem_nocheck = s->set_nocheck;
    o.set_items = s->set_items;
    o.counted_set_items = true;
    o.ctx = s->list;
    return o;
}

} // namespace

int PyGn_sizable_ass_item(const PyGnSizable* s, PyObject* self, Py_ssize_t i, PyObject* value)
{
    return PyPh_list_ass_item(sizable_ops(s), self, i, value);
}

int PyGn_sizable_ass_subscript(const PyGnSizable* s, PyObject* self, PyObject* key, PyObject* value)
{
    return PyPh_list_ass_subscript(sizable_ops(s), self, key, value);
}
