/* The engine of generated bindings: everything of the per-type pattern that does not differ per type.
 *
 * Generated code (one translation unit per binding module, see tools/gen/) holds the data: type objects,
 * method and property tables, host stubs, attempt tables, enumeration members, module tables, and one
 * small function per member that converts its arguments, calls its entry and hands the result here.
 * All functions run with the interpreter lock held and return NULL / -1 / 0 with an exception set on
 * failure, as their interpreter slot requires. */
#ifndef TARNEX_MARSHAL_BINDING_ENGINE_H
#define TARNEX_MARSHAL_BINDING_ENGINE_H

#include <string>

#include "runtime/host/host_stub.h"
#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/arg_tests.h"
#include "runtime/marshal/binding_objects.h"

/// Inlined even in the size-optimised generated code: the stub lookup every member call makes first.
#define PYBND_HOT __attribute__((always_inline)) inline

/* ---- validity ------------------------------------------------------------------------------------- */

/// How a type asks for the validity of a type it depends on: true when invalid, with the message copied.
using PyBndValidityQuery = bool (*)(std::string& message);

/// Fills `state`: the own stub first, then each dependency in order; the first failure decides.
void PyBnd_aggregate_state(PyHostState& state, const PyHostStubBase& own, const PyBndValidityQuery* deps,
                           int count);
/// The invalidate step: TypeError with the message (chained under the dependency text when the failure
/// is a dependency's); returns the invalid flag.
bool PyBnd_raise_state(const PyHostState& state);
/// The validity query answered from a state.
bool PyBnd_query_state(const PyHostState& state, std::string& message);
/// The validity query answered from a stub alone (interfaces, enumerations).
bool PyBnd_query_stub(const PyHostStubBase& stub, std::string& message);

/* ---- arguments, attempts and overload groups ------------------------------------------------------ */

/// One attempt: parses with its own format, calls its entry, converts its result. On a parse failure it
/// stores the message value in `*failure` and returns NULL with no exception set.
using PyBndAttemptFn = PyObject* (*)(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** failure);

/// An attempt as a group sees it: the function, its parameter count and keyword list, from which the group
/// decides count and keyword mismatches before any parsing, and one acceptance test per parameter (none:
/// every argument is left to the parser), which lets the group skip an attempt that cannot parse.
struct PyBndAttempt {
    PyBndAttemptFn fn;
    int nparams;
    char* const* kwlist;
    const PyBndArgTest* tests;
};

/// The parse-failure exit of an attempt: moves the pending exception's value into the slot; NULL. A null
/// slot (a lone attempt) leaves the exception pending.
PyObject* PyBnd_attempt_failed(PyObject** failure);
/// Runs the attempts in order; the first that parses decides. When none parses: TypeError whose single
/// argument is the list of the per-attempt messages, in attempt order.
PyObject* PyBnd_call_group(const PyBndAttempt* attempts, int count, PyObject* self, PyObject* args,
                           PyObject* kwargs);
/// The same for constructors: 0, or -1 with the exception set.
int PyBnd_init_group(const PyBndAttempt* attempts, int count, PyObject* self, PyObject* args, PyObject* kwargs);
/// A constructor of one overload: its parse failure is raised as the parser or converter raised it (no list).
int PyBnd_init_single(PyBndAttemptFn attempt, PyObject* self, PyObject* args, PyObject* kwargs);

static inline void* PyBnd_handle(PyObject* self) { return reinterpret_cast<PyClrObject*>(self)->handle; }
/// Stores a constructed handle (releasing one held before, through the value family when `value_type`); a
/// new reference to None, or NULL when the constructor left an exception pending (the new handle, if any,
/// is released).
PyObject* PyBnd_store_handle(PyObject* self, void* handle, bool value_type);
/// Releases a managed handle the generated code holds (null allowed), of a reference or a value type.
void PyBnd_release(void* handle);
void PyBnd_release_value(void* handle);

/* ---- results -------------------------------------------------------------------------------------- */

/// The result steps after a managed call: NULL when an exception is pending (releasing `handle`), else
/// `convert(handle)`, which gives None for a null handle.
PyObject* PyBnd_result_handle(void* handle, PyObject* (*convert)(void*));
/// The same for a value-type handle, released through the value family.
PyObject* PyBnd_result_value(void* handle, PyObject* (*convert)(void*));
/// A nullable value-type result: None when `has_value` is 0 (a handle given all the same is released).
PyObject* PyBnd_result_nullable_value(void* handle, int32_t has_value, PyObject* (*convert)(void*));
/// The commonest results, inline: they are all a trivial getter or a void method does after its call.
PYBND_HOT PyObject* PyBnd_result_bool(int value)
{
    return PyErr_Occurred() ? nullptr : Py_NewRef(value ? Py_True : Py_False);
}
PYBND_HOT PyObject* PyBnd_result_none() { return PyErr_Occurred() ? nullptr : Py_NewRef(Py_None); }
PyObject* PyBnd_result_long(long value);
PyObject* PyBnd_result_double(double value);
PyObject* PyBnd_result_ulong(unsigned long value);
PyObject* PyBnd_result_longlong(long long value);
PyObject* PyBnd_result_ulonglong(unsigned long long value);
/// An interface result record: NULL when an exception is pending (the handle released), else `convert`.
PyObject* PyBnd_result_interface(const PyObjectOutArg* record, PyObject* (*convert)(const PyObjectOutArg&));
/// A stream result record: NULL when an exception is pending (the handle released), else the Python object
/// passed in earlier (kind 2), the wrapper type recorded for the run-time type, or `_StreamWrapper`.
PyObject* PyBnd_result_stream(const PyCollectionArg* record);
/// A companion type's handle through the companion's converter slot (released when an error is pending).
PyObject* PyBnd_result_capsule(void* handle, PyObject* (*slot)(void*), const char* name);
/// A companion value record the entry filled, through the companion's converter slot (NULL when an error
/// is pending; SystemError without the slot).
PyObject* PyBnd_result_record(const void* record, PyObject* (*slot)(void*), const char* name);
/// The "O&" step of a companion type's parameter: the companion's converter, or SystemError without it.
int PyBnd_capsule_arg(int (*slot)(PyObject*, void*), PyObject* value, void* out, const char* name);
/// Ends a call with by-reference parameters: `result` and the `outputs` (NULL after a failure; all new
/// references) give the result, each output stored in order into its list (appended to an empty one,
/// else replacing element 0). A failure releases every reference not yet taken by a list.
PyObject* PyBnd_byref_done(PyObject* result, PyObject* const* lists, PyObject** outputs, int count);
/// A call with a release slot that failed before its output was wrapped: releases the release slot's
/// handle, and the output's when it is another handle.
void PyBnd_release_slots(void* release, void* output);
/// A call with a release slot once its output went to a wrapper (or failed to): releases the release
/// slot's handle unless it is the output's own.
void PyBnd_release_unless(void* release, void* output);
/// A ready object built by the managed side (new reference; NULL without an error counts as None).
PyObject* PyBnd_result_object(PyObject* value);
/// A setter's result: -1 when an exception is pending, else 0.
int PyBnd_setter_done();
/// Deleting a settable property: TypeError, nothing called.
int PyBnd_refuse_delete(PyObject* self, const char* name);

/// tp_new of every wrapped type: the validity test, then a wrapper with a null handle.
PyObject* PyBnd_tp_new(PyTypeObject* type, bool (*invalidate)());

/* ---- converters of wrapped classes ---------------------------------------------------------------- */

/// First steps of a class argument converter: 1 taken (None, the class or a subtype), -1 a wrapper of
/// another reference type whose handle is in `*out` (the caller asks the managed side), 0 with the
/// converters' refusal (PyBnd_cannot_build) for anything else.
int PyBnd_class_arg(PyObject* value, PyTypeObject* type, const char* managed_name, void** out);
/// The converters' refusal of a value of `managed_name` (PyShlErr_CannotBuild), unless an error is pending; 0.
int PyBnd_cannot_build(PyObject* value, const char* managed_name);

/// First steps of a value-type argument converter: 1 taken (exactly the type: kind 1), -1 a marked wrapper
/// of another type whose kind and handle are in `*out` (the caller asks the managed side), 0 with the
/// converters' refusal for anything else, None included.
int PyBnd_struct_arg(PyObject* value, PyTypeObject* type, const char* managed_name, VariantArg* out);
/// The same for an interface: None (kind 0, null), exactly the interface type, or a wrapper whose type lists
/// the interface in its own `_additional_interfaces` are taken (1); other marked wrappers give -1.
int PyBnd_interface_arg(PyObject* value, PyTypeObject* type, const char* managed_name, VariantArg* out);

/* ---- indexers ------------------------------------------------------------------------------------ */

/// A managed integer indexer whose element is a wrapped class, an interface or a double: the stub positions of its
/// entries (-1 when not bound), the element's two converters, and whether slices are measured against the
/// managed count (the type's sq_length) instead of the pseudo-length 2147483647.
struct PyBndIndexer {
    PyHostStubBase& (*stub)();
    int get, get_nocheck, set, set_nocheck, set_items;
    PyObject* (*wrap)(void* handle);
    int (*convert)(PyObject* value, void** out);
    bool sizable;
    /// Interface elements, in place of `wrap` and `convert`: both reads fill an out-record, wrapped by the
    /// interface rule, and the writes pass the element as a VariantArg.
    PyObject* (*wrap_record)(const PyObjectOutArg& record);
    int (*convert_variant)(PyObject* value, VariantArg* out);
    /// Double elements (read-only): the checked read fills an out double, the unchecked one returns it.
    bool doubles;
};

/// sq_item: INT32 range check, "btp_SqGetItem" (status 2: IndexError), the element wrapped.
PyObject* PyBnd_sq_item(const PyBndIndexer* info, PyObject* self, Py_ssize_t index);
/// mp_subscript: an index (negative + 2147483647) as sq_item; a slice read as a new list.
PyObject* PyBnd_mp_subscript(const PyBndIndexer* info, PyObject* self, PyObject* key);
/// sq_ass_item: deletion refused (ValueError), else converted and stored through "btp_SqSetItem".
int PyBnd_sq_ass_item(const PyBndIndexer* info, PyObject* self, Py_ssize_t index, PyObject* value);
/// The element setter of slice assignment, "btp_SqSetItemNoChek".
int PyBnd_sq_ass_item_nocheck(const PyBndIndexer* info, PyObject* self, Py_ssize_t index, PyObject* value);
/// mp_ass_subscript: an index as sq_ass_item; a slice offered whole to the managed side when the value
/// is a wrapper, else assigned element by element.
int PyBnd_mp_ass_subscript(const PyBndIndexer* info, PyObject* self, PyObject* key, PyObject* value);

/* ---- cast helpers --------------------------------------------------------------------------------- */

enum PyBndKind { PyBndKind_Class = 0, PyBndKind_Struct = 1, PyBndKind_Interface = 2, PyBndKind_Static = 3 };

/// What the cast helpers of one type need: the type, its validity check, its stub and where in the stub
/// the helper entries begin (btp_TypeOf, btp_CastTo[, btp_ReInterpretObj], btp_CastAs, btp_IsAssignable).
struct PyBndCastInfo {
    PyTypeObject* type;
    bool (*invalidate)();
    PyHostStubBase& (*stub)();
    int first_helper;
    int kind;
};

PyObject* PyBnd_type_of(const PyBndCastInfo* info);
PyObject* PyBnd_cast_to(const PyBndCastInfo* info, PyObject* value);
PyObject* PyBnd_cast_from(PyObject* self, PyObject* value);
PyObject* PyBnd_reinterpret_obj(const PyBndCastInfo* info, PyObject* value);
PyObject* PyBnd_cast_as(const PyBndCastInfo* info, PyObject* value);
PyObject* PyBnd_is_assignable(const PyBndCastInfo* info, PyObject* value);

/* ---- enumerations --------------------------------------------------------------------------------- */

enum PyBndEnumValue { PyBndEnum_I32 = 0, PyBndEnum_U32 = 1, PyBndEnum_U8 = 2 };

struct PyBndEnumMember {
    const char* name;
    long long value;
};

/// One enumeration: identity, members, the class slot (a strong reference once built), its validity and
/// stub, and the eight helper records in installation order.
struct PyBndEnumInfo {
    const char* name;      ///< the managed type name, also the class name
    const char* full_name; ///< "tarnex.terrava.AutoIds"
    bool flags;            ///< IntFlag instead of IntEnum
    int value_kind;        ///< PyBndEnumValue
    const PyBndEnumMember* members;
    int count;
    PyObject** slot;
    bool (*invalidate)();
    PyHostStubBase& (*stub)();
    PyMethodDef* helpers; ///< 8 records: 0,1,3,5,6 static; 2,4,7 instance
};

PyObject* PyBnd_build_enum(const PyBndEnumInfo* info);
/// The "O&" converter: a member of the class (or a subclass), range-checked for the value type.
int PyBnd_enum_arg(const PyBndEnumInfo* info, PyObject* value, void* out);
/// The member of `value` (the class called with it).
PyObject* PyBnd_enum_result(const PyBndEnumInfo* info, long long value);

PyObject* PyBnd_enum_type_of(const PyBndEnumInfo* info);
PyObject* PyBnd_enum_cast_to(const PyBndEnumInfo* info, PyObject* value);
PyObject* PyBnd_enum_reinterpret_obj(const PyBndEnumInfo* info, PyObject* value);
PyObject* PyBnd_enum_as_uni_enum(const PyBndEnumInfo* info, PyObject* self);
PyObject* PyBnd_enum_cast_as(const PyBndEnumInfo* info, PyObject* value);
PyObject* PyBnd_enum_is_assignable(const PyBndEnumInfo* info, PyObject* value);
PyObject* PyBnd_enum_get_type(const PyBndEnumInfo* info, PyObject* self);

/* ---- class post-initialisation and module initialisation ------------------------------------------ */

/// A mixed static/instance method: its two records under one Python name.
struct PyBndMixed {
    PyMethodDef* static_def;
    PyMethodDef* instance_def;
};

/// Installs static fields, then mixed methods, into the class's own dictionary: 0, or -1 with -1020.
int PyBnd_post_init(PyTypeObject* owner, PyGetSetDef* fields, int nfields, const PyBndMixed* mixed, int nmixed);

struct PyBndChild {
    PyObject* (*init)();
    const char* attr;
    const char* full_name;
};

struct PyBndEnumEntry {
    PyObject* (*build)();
    const char* name;
    const char* full_name;
};

struct PyBndTypeEntry {
    PyTypeObject* type;
    const char* name;            ///< attribute name, the managed type name
    const char16_t* managed_name; ///< type-map key
    bool value_type;              ///< `_tarnex_clr_host` Ellipsis instead of None
    PyTypeObject* const* additional;
    int nadditional;
    PyTypeObject* const* implicit;
    int nimplicit;
    int (*post_init)();
};

/// One binding module: its definition, children, the foreign types to ready first, enumerations and
/// own types (both in ordinal managed-name order).
struct PyBndModuleSpec {
    PyModuleDef* def;
    const char* full_name;
    const char* parent_name; ///< `__package__` of a leaf
    bool is_package;
    bool is_root;
    const PyBndChild* children;
    int nchildren;
    PyTypeObject* const* ready_first;
    int nready_first;
    const PyBndEnumEntry* enums;
    int nenums;
    const PyBndTypeEntry* types;
    int ntypes;
};

/// The module initialisation protocol: a new module, or NULL with ImportError set.
PyObject* PyBnd_init_module(const PyBndModuleSpec* spec);

/// The null string record every string argument starts from.
#define PYBND_NULL_STRING {-1, 0, nullptr}

/// The static type object of a wrapped type. Positional, as the fields up to tp_new share one layout in
/// every supported CPython; the rest stay zero.
#define PYBND_TYPE_OBJECT(name, dealloc, repr, seq, map, hash, richcmp, iter, methods, getset, base, init, newf) \
    PYBND_TYPE_OBJECT_OF(PyClrObject, name, dealloc, repr, seq, map, hash, richcmp, iter, methods, getset, base,  \
                         init, newf)
/// The same for an object layout that extends PyClrObject (a class derived from a predefined wrapper).
#define PYBND_TYPE_OBJECT_OF(layout, name, dealloc, repr, seq, map, hash, richcmp, iter, methods, getset, base,  \
                             init, newf)                                                                      \
    {                                                                                                         \
        PyVarObject_HEAD_INIT(nullptr, 0) name, /* tp_name */                                                 \
        sizeof(layout), 0,                      /* tp_basicsize, tp_itemsize */                               \
        dealloc, 0, nullptr, nullptr, nullptr,  /* tp_dealloc, vectorcall_offset, getattr, setattr, async */  \
        repr, nullptr, seq, map, hash,          /* tp_repr, as_number, as_sequence, as_mapping, tp_hash */    \
        nullptr, nullptr, nullptr, nullptr,     /* tp_call, tp_str, tp_getattro, tp_setattro */               \
        nullptr, Py_TPFLAGS_DEFAULT, nullptr,   /* tp_as_buffer, tp_flags, tp_doc */                          \
        nullptr, nullptr, richcmp, 0,           /* tp_traverse, tp_clear, tp_richcompare, weaklistoffset */   \
        iter, nullptr, methods, nullptr, getset,/* tp_iter, tp_iternext, tp_methods, members, tp_getset */    \
        base, nullptr, nullptr, nullptr, 0,     /* tp_base, tp_dict, descr_get, descr_set, dictoffset */      \
        init, PyType_GenericAlloc, newf         /* tp_init, tp_alloc, tp_new */                               \
    }

#endif
