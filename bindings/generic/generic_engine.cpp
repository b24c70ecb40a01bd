/* The engine of the closed generic wrappers (see generic_engine.h). */
#include "bindings/generic/generic_engine.h"

#include <climits>
#include <cstring>

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/markers.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/interop/list_protocol.h"
#include "runtime/interop/predefined_stubs.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/result_wrapping.h"

namespace {

/// An element as the managed side hands it out, in the record of its category.
union Out {
    // Which member is live depends on the element's category: h serves classes and structs and may
    // be null. Reading another member would reinterpret foreign bytes, so release, to_python and
    // the reads below all switch on the category.
    void* h;
    // Strings and objects arrive as an owned reference, which either passes to the caller in
    // to_python or is dropped in release.
    PyObject* obj;
    int32_t i;
    long long l;
    double d;
    PyObjectOutArg o;
    // Nested elements. A kind of 2 means that object.handle is really a Python object, to be given
    // back with Py_XDECREF; with other kinds a non-null handle goes back to the exchange host.
    PyCollectionArg c;
};

/// An element as it crosses to the managed side.
union Arg {
    // Used by class elements only, whose bare handle is passed by value. Structs and interfaces
    // travel in v, even though their results come back differently.
    void* h;
    VariantArg v;
    int32_t i;
    int64_t l;
    double d;
    PyStringArg s;
};

// Fetches an entry point as an untyped pointer. The caller must cast it to the exact signature of
// that position, and the index is not range-checked.
void* slot(PyGnStub* rec, int index)
{
    return rec->stub().entries[index];
}

const PyGnElement* element(PyGnStub* rec)
{
    return rec->element;
}

// Gives up what a record owns when it will not reach to_python. The record must have been zeroed
// before the managed call, because the null tests here are what tell an unfilled record from a
// filled one. Numbers own nothing and fall to the default.
void release(const PyGnElement* e, Out& u)
{
    const ExchangeHost& host = ExchangeHost::get_instance();
    switch (e->category) {
    case PyGnCat_Class:
        if (u.h)
            host.free_instance(u.h);
        break;
    case PyGnCat_Struct:
        if (u.h)
            host.free_struct(u.h);
        break;
    case PyGnCat_Interface:
        if (u.o.handle)
            host.free_instance(u.o.handle);
        break;
    case PyGnCat_String:
    case PyGnCat_Object: Py_XDECREF(u.obj); break;
    case PyGnCat_NestedRo:
    case PyGnCat_NestedList:
        // The nested type plays no part here: the record itself says which of the two owners its
        // handle belongs to.
        if (u.c.kind == 2)
            Py_XDECREF(static_cast<PyObject*>(u.c.object.handle));
        else if (u.c.object.handle)
            host.free_instance(u.c.object.handle);
        break;
    default: break;
    }
}

/// The element as a new Python object; consumes what the record holds.
PyObject* to_python(const PyGnElement* e, Out& u)
{
    // Each record may pass through here once, since ownership moves into the result. Calling
    // release afterwards would give the same handle or reference up twice.
    switch (e->category) {
    case PyGnCat_Class:
    // The element stores its converter as void*, so the category alone decides the signature of
    // this cast. An element whose category and converter disagree would be called with the wrong
    // arguments.
    case PyGnCat_Struct: return reinterpret_cast<PyObject* (*)(void*)>(e->to_python)(u.h);
    case PyGnCat_Interface:
        return reinterpret_cast<PyObject* (*)(const PyObjectOutArg&)>(e->to_python)(u.o);
    case PyGnCat_Int32: return PyLong_FromLong(u.i);
    case PyGnCat_Int64: return PyLong_FromLongLong(u.l);
    case PyGnCat_Double: return PyFloat_FromDouble(u.d);
    case PyGnCat_String:
    // A null reference stands for a managed null and becomes None. A non-null one is returned as
    // it is, without an extra reference, because the record already owned one.
    case PyGnCat_Object: return u.obj ? u.obj : Py_NewRef(Py_None);
    case PyGnCat_NestedRo: return fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(u.c, e->nested);
    case PyGnCat_NestedList: return fn_conv_clr_btpobj_to_py_btpobj(u.c, e->nested);
    default: PyErr_SetString(PyExc_SystemError, "this element cannot be read"); return nullptr;
    }
}

/// Converts a Python value into the element's argument record; false with the converter's error.
bool from_python(const PyGnElement* e, PyObject* value, Arg& a)
{
    // The whole union is cleared, not just the live member, so a converter that fills only some
    // fields leaves no stray bytes for the managed side.
    std::memset(&a, 0, sizeof a);
    if (e->category == PyGnCat_String)
        a.s.length = -1;
    // Elements without a converter, such as those only ever read, are refused with an exception
    // here rather than by a call through a null pointer.
    if (!e->from_python) {
        PyErr_SetString(PyExc_SystemError, "this element cannot be converted from Python");
        return false;
    }
    // Follows the "O&" convention: nonzero is success, and on 0 the converter has already set the
    // exception.
    return e->from_python(value, &a) != 0;
}

// The C type of an entry's element parameter. It must match exactly, since integers, doubles and
// pointers can travel in different registers.
enum Form { Form_Handle, Form_Pointer, Form_I32, Form_I64, Form_F64 };

// Maps a category to the parameter type that call_form is instantiated with.
Form form(const PyGnElement* e)
{
    switch (e->category) {
    case PyGnCat_Class: return Form_Handle;
    case PyGnCat_Int32: return Form_I32;
    case PyGnCat_Int64: return Form_I64;
    case PyGnCat_Double: return Form_F64;
    // Structs, interfaces, strings, objects and nested elements all pass the address of their
    // argument record, not its contents.
    default: return Form_Pointer; // VariantArg or PyStringArg
    }
}

// Operation positions in the stubs of each kind (operations come first, in the kind's order).
enum { RoCol_Length = 0, RoCol_Contains = 1, RoCol_CountOf = 2 };
// The numbers overlap with those of the collection stub: position 1 is a search there but an
// unchecked read here. A position is therefore meaningful only together with the stub it belongs
// to.
enum { RoList_GetItem = 0, RoList_NoCheck = 1, RoList_Contains = 2, RoList_IndexBy = 3, RoList_CountOf = 4 };

// Meaningful only for read-only collection and list records. An enumerable's record also has a
// sibling, its enumerator stub, so this test must not be used to tell kinds apart in general.
bool is_list(PyGnStub* rec)
{
    return rec->sibling != nullptr; // a read-only list reads its length from its collection stub
}

/// A read-only collection or list as a kind of the shared list protocol: its length (a list's in its
/// collection stub), its reads by index (lists) and its searches, in the element's own stub.
PyPhListOps read_only_ops(PyGnStub* rec)
{
    PyPhListOps o{};
    o.stub = o.length_stub = o.collection_stub = rec->stub;
    o.length = RoCol_Length;
    // A position of -1 marks an operation the kind does not have. Everything that writes, and
    // reading by index, starts out absent; the list branch below then fills in the reads.
    o.getitem = o.getitem_nocheck = o.setitem = o.setitem_nocheck = o.add = o.insert = o.remove =
        o.remove_at = o.pop = o.clear = o.inplace_concat = o.inplace_repeat = o.set_items = o.remove_items =
            o.reverse = o.sort = o.ensure_capacity = -1;
    if (is_list(rec)) {
        // The length position stays 0, but for a list it has to be looked up in the sibling's
        // stub. In the list's own stub, position 0 is RoList_GetItem, which takes other arguments.
        o.length_stub = rec->sibling->stub;
        o.getitem = RoList_GetItem;
        o.getitem_nocheck = RoList_NoCheck;
        o.contains = RoList_Contains;
        o.count_of = RoList_CountOf;
        o.index_by = RoList_IndexBy;
    } else {
        o.contains = RoCol_Contains;
        o.count_of = RoCol_CountOf;
        o.index_by = -1;
    }
    o.no_removal = true;
    o.elements = &PyGn_elements;
    // The protocol hands this pointer back to the callbacks of PyGn_elements, which recover the
    // element from it through record_of.
    o.ctx = rec;
    return o;
}

/// The unchecked read of element `i` (an index the caller computed from a length read at its start)
/// through the entry `fn`.
PyObject* read_nocheck_entry(const PyGnElement* e, void* fn, void* handle, int32_t i)
{
    // Zeroed so that release sees nulls if the entry fails before storing anything.
    Out u;
    std::memset(&u, 0, sizeof u);
    switch (e->category) {
    case PyGnCat_Class:
    // Handles, references and numbers are the entry's return value, so each category needs its own
    // function type. Interfaces and nested elements are too large for that and are written through
    // an out pointer in the default case.
    case PyGnCat_Struct: u.h = reinterpret_cast<void* (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_String:
    case PyGnCat_Object: u.obj = reinterpret_cast<PyObject* (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_Int32: u.i = reinterpret_cast<int32_t (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_Int64: u.l = reinterpret_cast<long long (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_Double: u.d = reinterpret_cast<double (*)(void*, int32_t)>(fn)(handle, i); break;
    default: reinterpret_cast<void (*)(void*, int32_t, void*)>(fn)(handle, i, &u); break;
    }
    // The entry returns no status, and a value such as 0 or null can be a real element, so a
    // pending Python exception is the only sign of failure. This also means that no exception may
    // be pending when the read begins.
    if (PyErr_Occurred()) {
        release(e, u);
        return nullptr;
    }
    return to_python(e, u);
}

/// The wrapper-type pattern over a generic stub's record.
PyPhPattern pattern(const PyGnStub* rec)
{
    PyGnStub* r = const_cast<PyGnStub*>(rec); // the validity state is built once, in the record
    // The once flag and the state go by address, so each pattern built for a record shares one
    // validity result. The record must stay at its address for as long as it is used.
    return {r->stub, r->deps, r->ndeps, &r->once, &r->state, r->type, r->class_kind, r->is_assignable,
            r->managed_name, r->pass};
}

} // namespace

/* ---- validity, construction, converters ----------------------------------------------------------- */

bool PyGn_invalidate(PyGnStub* rec)
{
    return PyPh_invalidate(pattern(rec));
}

bool PyGn_is_not_valid(PyGnStub* rec, std::string& message, bool whole_state)
{
    return PyPh_is_not_valid(pattern(rec), message, whole_state);
}

PyObject* PyGn_tp_new(PyGnStub* rec, PyTypeObject* type)
{
    return PyPh_tp_new(pattern(rec), type);
}

int PyGn_convert(PyGnStub* rec, PyObject* value, VariantArg* out)
{
    return PyPh_convert(pattern(rec), value, out);
}

PyBndAccept PyGn_test(const PyGnStub* rec, PyObject* value)
{
    return PyPh_test(pattern(rec), value);
}

PyObject* PyGn_result(const PyCollectionArg* record, PyTypeObject* declared, bool list_rule)
{
    try {
        // A member's call reports failure through the pending exception, yet its record may
        // already hold an object. That object is given up by the same kind 2 rule as in release,
        // and the exception is left in place.
        if (PyErr_Occurred()) {
            if (record->kind == 2)
                Py_XDECREF(static_cast<PyObject*>(record->object.handle));
            else if (record->object.handle)
                ExchangeHost::get_instance().free_instance(record->object.handle);
            return nullptr;
        }
        if (list_rule)
            return fn_conv_clr_btpobj_to_py_btpobj(*record, declared);
        return fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(*record, declared);
    }
    TARNEX_CATCH_ALL(nullptr)
}

/* ---- enumerators and enumerables ------------------------------------------------------------------ */

PyObject* PyGn_self_iter(PyObject* self)
{
    return Py_NewRef(self);
}

// The element is written into u by the same call that advances the enumerator, so a single
// crossing serves both.
PyObject* PyGn_iter_next(PyGnStub* rec, PyObject* self)
{
    try {
        Out u;
        std::memset(&u, 0, sizeof u);
        int status = reinterpret_cast<int (*)(void*, void*)>(slot(rec, 0))(PyClrObject_Handle(self), &u);
        // The status has three outcomes: 0 means u holds an element, 1 means the end, and anything
        // else is a managed failure. Only with 0 is there something to convert.
        if (status == 0)
            return to_python(element(rec), u);
        if (status == 1) {
            PyErr_SetNone(PyExc_StopIteration);
            return nullptr;
        }
        return PyPh_failed();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyGn_iterable_iter(PyGnStub* rec, PyObject* self)
{
    try {
        PyObjectOutArg out = {nullptr, 0};
        // Position 0 of an enumerable's stub gets the enumerator, whereas position 0 of an
        // enumerator's stub advances it.
        int status = reinterpret_cast<int (*)(void*, PyObjectOutArg*)>(slot(rec, 0))(PyClrObject_Handle(self), &out);
        if (status < 0)
            return PyPh_failed();
        // The enumerator is wrapped as the sibling's type, so an enumerable's record must have a
        // sibling whose type is set.
        return fn_conv_clr_ifcimpl_to_py_ifcimpl(out, rec->sibling->type);
    }
    TARNEX_CATCH_ALL(nullptr)
}

/* ---- read-only collections and lists --------------------------------------------------------------- */

Py_ssize_t PyGn_irocol_sq_length(PyGnStub* rec, PyObject* self)
{
    return PyPh_list_length(read_only_ops(rec), self);
}

PyObject* PyGn_irocol_length(PyGnStub* rec, PyObject* self)
{
    return PyPh_list_length_getter(read_only_ops(rec), self);
}

int PyGn_sq_contains(PyGnStub* rec, PyObject* self, PyObject* value)
{
    return PyPh_list_sq_contains(read_only_ops(rec), self, value);
}

PyObject* PyGn_contains(PyGnStub* rec, PyObject* self, PyObject* value)
{
    return PyPh_list_contains(read_only_ops(rec), self, value);
}

PyObject* PyGn_count(PyGnStub* rec, PyObject* self, PyObject* value)
{
    return PyPh_list_count(read_only_ops(rec), self, value);
}

PyObject* PyGn_irocol_repeat(PyGnStub* rec, PyObject* self, Py_ssize_t n)
{
    // Only the first field depends on n: for n = 0 the rule is {true, true}, for n = 3 it is
    // {false, true}.
    const PyPhOwnRead rule = {n <= 0, true};
    // The mutable ICollection kind comes through here too, from PyGn_mut_repeat. That works
    // because its length is also at position 0 of its own stub, and it requires the record's
    // sibling to be null, or read_only_ops would take the length from elsewhere.
    return PyPh_repeat_own(self, n, PyGn_irocol_sq_length(rec, self), &rule);
}

PyObject* PyGn_irocol_concat(PyGnStub* rec, PyObject* self, PyObject* other)
{
    const PyPhOwnRead rule = {false, true};
    // A collection has no read by index, so its elements are supplied by PyPh_own_elements instead
    // of the list protocol's unchecked entry.
    return PyPh_concat(self, other, PyGn_irocol_sq_length(rec, self), PyPh_own_elements, &rule);
}

PyObject* PyGn_irolist_sq_item(PyGnStub* rec, PyObject* self, Py_ssize_t index)
{
    return PyPh_list_item(read_only_ops(rec), self, index);
}

PyObject* PyGn_irolist_subscript(PyGnStub* rec, PyObject* self, PyObject* key)
{
    return PyPh_list_subscript(read_only_ops(rec), self, key);
}

PyObject* PyGn_irolist_concat(PyGnStub* rec, PyObject* self, PyObject* other)
{
    return PyPh_list_concat(read_only_ops(rec), self, other);
}

PyObject* PyGn_irolist_repeat(PyGnStub* rec, PyObject* self, Py_ssize_t n)
{
    return PyPh_list_repeat(read_only_ops(rec), self, n);
}

/* ---- the element layer of the list protocol ------------------------------------------------------- */

namespace {

PyGnStub* record_of(const void* ctx)
{
    return static_cast<PyGnStub*>(const_cast<void*>(ctx));
}

/// `int32 entry(handle, x[0..n), element)` in the element's form (n is 0, 1 or 4).
template <typename E>
int32_t call_form(void* fn, void* h, int n, const int32_t* x, E e)
{
    // Values of n other than 0 and 1 take the default, which reads four integers from x. The
    // caller must therefore supply four whenever it passes anything else.
    switch (n) {
    case 0: return reinterpret_cast<int32_t (*)(void*, E)>(fn)(h, e);
    case 1: return reinterpret_cast<int32_t (*)(void*, int32_t, E)>(fn)(h, x[0], e);
    default: return reinterpret_cast<int32_t (*)(void*, int32_t, int32_t, int32_t, int32_t, E)>(fn)(h, x[0], x[1], x[2], x[3], e);
    }
}

} // namespace

const PyPhElementLayer PyGn_elements = {
    [](const void* ctx, PyObject* value, PyPhElement* out) {
        // The protocol's opaque element is used as an Arg, which from_python clears in full.
        // PyPhElement must therefore be at least as large and as strictly aligned as Arg.
        return from_python(element(record_of(ctx)), value, *reinterpret_cast<Arg*>(out)) ? 1 : 0;
    },
    [](const void* ctx, void* fn, void* h, int n, const int32_t* x, const PyPhElement* e) -> int32_t {
        // The form is worked out again from the record on each call, so the element must have been
        // converted with the same context; otherwise the wrong member would be read.
        switch (form(element(record_of(ctx)))) {
        case Form_Handle: return call_form<void*>(fn, h, n, x, e->h);
        case Form_I32: return call_form<int32_t>(fn, h, n, x, e->i);
        case Form_I64: return call_form<long long>(fn, h, n, x, e->l);
        case Form_F64: return call_form<double>(fn, h, n, x, e->d);
        // The record is passed by address, so it has to stay alive until the entry returns.
        default: return call_form<const void*>(fn, h, n, x, e); // a VariantArg or a PyStringArg
        }
    },
    [](const void* ctx, void* fn, void* h, int n, const int32_t* x, PyObject** item) -> int32_t {
        const PyGnElement* e = element(record_of(ctx));
        Out u;
        std::memset(&u, 0, sizeof u);
        // One index for n = 1, two for any other n. Unlike the unchecked read, every category
        // returns through the out pointer here, because the return value carries the status.
        int32_t status = n == 1 ? reinterpret_cast<int32_t (*)(void*, int32_t, void*)>(fn)(h, x[0], &u)
                                : reinterpret_cast<int32_t (*)(void*, int32_t, int32_t, void*)>(fn)(h, x[0], x[1], &u);
        // Only a status of 0 hands over an element, so only then is there anything to release.
        if (status != 0 || PyErr_Occurred()) {
            if (status == 0)
                release(e, u);
            return status;
        }
        *item = to_python(e, u);
        // The managed read succeeded, but building the Python object can still fail, which is
        // reported as -1 with the exception set.
        return *item ? 0 : -1;
    },
    [](const void* ctx, void* fn, void* h, int32_t i) { return read_nocheck_entry(element(record_of(ctx)), fn, h, i); },
};

PyObject* PyGn_irolist_index(PyGnStub* rec, PyObject* self, PyObject* args)
{
    return PyPh_list_index(read_only_ops(rec), self, args);
}

/* ---- the module ----------------------------------------------------------------------------------- */

namespace {

PyModuleDef generic_module = {
    PyModuleDef_HEAD_INIT, "tarnex.terrava._wrpgen._generic", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Expects a type that PyType_Ready has already completed. Any failure stops at once and leaves the
// caller to drop the module.
bool mark(const PyGnModuleEntry& entry, PyObject* module)
{
    PyTypeObject* type = entry.type;
    const char* name = type->tp_name;
    if (!fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_AdditionalInterfaces, entry.nmembers, entry.members)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_AdditionalMark, name);
        return false;
    }
    // The same member list is recorded under a second identifier, so both marks always agree for
    // these types.
    if (!fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, entry.nmembers, entry.members)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_ImplicitMark, name);
        return false;
    }
    if (!fn_set_obj_type_host_markattr(type)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_HostMark, name);
        return false;
    }
    if (!fn_set_castable_type_markattr(type, Py_None)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_CastableMark, name);
        return false;
    }
    // PyModule_AddObject takes over a reference only when it succeeds. The one taken here is for
    // the module, and on failure it is still ours to drop.
    Py_INCREF(type);
    if (PyModule_AddObject(module, entry.name, reinterpret_cast<PyObject*>(type)) < 0) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, PyModule_GetDef(module)->m_name, name);
        Py_DECREF(type);
        return false;
    }
    return true;
}

} // namespace

PyObject* PyGn_init_module(const PyGnModuleEntry* entries, int count)
{
    try {
        PyObject* module = PyModule_Create2(&generic_module, 1013);
        if (!module) {
            PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, generic_module.m_name);
            return nullptr;
        }
        // All types are readied before any is marked, so the interface set of one entry can name a
        // type that stands further down the table.
        for (int i = 0; i < count; ++i) {
            if (PyType_Ready(entries[i].type) < 0) {
                PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, entries[i].type->tp_name);
                Py_DECREF(module);
                return nullptr;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!mark(entries[i], module)) {
                // Dropping the module also drops the references to the types that earlier rounds
                // added to it.
                Py_DECREF(module);
                return nullptr;
            }
        }
        return module;
    }
    TARNEX_CATCH_ALL(nullptr)
}
