/* The predefined-wrapper pattern (see predefined_stubs.h). */
#include "runtime/interop/predefined_stubs.h"

#include "runtime/host/companion_capsules.h"
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/host_environment.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/result_wrapping.h"

using PyShCastOpResultFactory = PyObject* (*)(int code, PyObject* value);
extern "C" PyShCastOpResultFactory PyShCastOpResult_New;

namespace {

// Offsets from btp_IsAssignable; class kinds have btp_ReInterpretObj before btp_CastAs.
enum { Off_IsAssignable = 0, Off_TypeOf = 1, Off_CastTo = 2, Off_ReInterpret = 3 };

template <typename F>
F btp(PyPhKind& kind, int offset)
{
    return reinterpret_cast<F>(kind.stub().entries[kind.btp_first + offset]);
}

int cast_as_offset(const PyPhKind& kind)
{
    return kind.class_kind ? 4 : 3;
}

const PyHostState& state_of(const PyPhPattern& p)
{
    std::call_once(*p.once, [&p] { PyBnd_aggregate_state(*p.state, p.stub(), p.deps, p.dep_count); });
    return *p.state;
}

PyObject* cast_result(int code, PyObject* value)
{
    if (!PyShCastOpResult_New) {
        PyErr_SetString(PyExc_SystemError, "the cast-result factory is not available");
        return nullptr;
    }
    return PyShCastOpResult_New(code, value);
}

void release(void* handle)
{
    if (handle)
        ExchangeHost::get_instance().free_instance(handle);
}

/// The handle of a wrapper whose type carries the host mark (None: kind 0, Ellipsis: kind 1).
bool marked_handle(PyObject* object, VariantArg* out)
{
    int is_value = 0;
    if (!fn_is_instance_has_host_markattr(object, &is_value))
        return false;
    out->kind = is_value;
    out->value = PyClrObject_Handle(object);
    return true;
}

int cannot_build(const PyPhPattern& p, PyObject* value)
{
    return PyShlErr_CannotBuild(p.managed_name, value, PyShlBuilt_Value);
}

// Type-slot reads of the pass-through rules, written out so that a refusal costs a few instructions: the
// sequence check (PySequence_Check), an iterator slot or the sequence check, a sequence or mapping length.
bool is_sequence(PyTypeObject* type)
{
    return !(type->tp_flags & Py_TPFLAGS_DICT_SUBCLASS) && type->tp_as_sequence && type->tp_as_sequence->sq_item;
}

bool has_iter(PyTypeObject* type)
{
    return type->tp_iter || is_sequence(type);
}

bool has_length(PyTypeObject* type)
{
    return (type->tp_as_sequence && type->tp_as_sequence->sq_length) ||
           (type->tp_as_mapping && type->tp_as_mapping->mp_length);
}

/// The kind with which a Python object that is no wrapper crosses the converter as itself, or -1 when the
/// converter refuses it. Reads type slots only: no Python code runs.
__attribute__((always_inline)) inline int pass_shape(const PyPhPattern& p, PyTypeObject* type)
{
    bool list = type->tp_flags & Py_TPFLAGS_LIST_SUBCLASS;
    bool sized = type->tp_as_sequence && type->tp_as_sequence->sq_length;
    switch (p.pass) {
    case PyPhPass_Iterable: return has_iter(type) ? 2 : -1;
    case PyPhPass_Sequence: return is_sequence(type) && sized ? 2 : -1;
    case PyPhPass_Collection: return list ? 2 : has_length(type) && has_iter(type) ? 4 : -1;
    case PyPhPass_ListLike: return list ? 2 : is_sequence(type) && sized ? 3 : -1;
    case PyPhPass_Sized: return has_length(type) && has_iter(type) ? 2 : -1;
    }
    return -1;
}

/// Whether objects of the type have the layout of a built-in (int and bool, str, bytes, tuple, list, dict
/// and their subclasses, float): none of them can also be a wrapper, whose layout is its own.
inline bool builtin_layout(PyTypeObject* type)
{
    return (type->tp_flags & (Py_TPFLAGS_LONG_SUBCLASS | Py_TPFLAGS_LIST_SUBCLASS | Py_TPFLAGS_TUPLE_SUBCLASS |
                              Py_TPFLAGS_BYTES_SUBCLASS | Py_TPFLAGS_UNICODE_SUBCLASS | Py_TPFLAGS_DICT_SUBCLASS)) ||
           type == &PyFloat_Type;
}

/// The converter's steps for an object that may be a wrapper: 1 with `out` filled (the own type, a wrapper
/// listing it), 2 for a wrapper that the validity check and btp_IsAssignable must judge (`out` then holds
/// its kind and handle), -1 for an object that the shape decides.
int wrapper_steps(const PyPhPattern& p, PyObject* value, PyTypeObject* type, VariantArg* out)
{
    PyTypeObject* own = p.own;
    if (own && (type == own || (p.class_kind && PyType_IsSubtype(type, own)))) {
        out->value = PyClrObject_Handle(value);
        return 1;
    }
    int is_value = 0;
    if (own && !p.class_kind && fn_is_this_module_clr_instance(value, &is_value) &&
        fn_contains_additional_ifc_markattr(value, own)) {
        *out = {is_value, PyClrObject_Handle(value)};
        return 1;
    }
    if (fn_is_instance_has_host_markattr(value, &is_value) && !(p.class_kind && is_value)) {
        *out = {is_value, PyClrObject_Handle(value)};
        return 2;
    }
    return -1;
}

/// The converter's steps that call no managed code: 1 with `out` filled (None, a wrapper it takes, an
/// object crossing as itself), 0 when the value is refused, 2 for a wrapper that the managed side must
/// judge. Small, so that a refusal of a built-in object costs a few instructions.
inline int first_steps(const PyPhPattern& p, PyObject* value, VariantArg* out)
{
    *out = {0, nullptr};
    if (value == Py_None)
        return 1;
    PyTypeObject* type = Py_TYPE(value);
    if (!builtin_layout(type)) {
        int step = wrapper_steps(p, value, type, out);
        if (step >= 0)
            return step;
    }
    int shape = pass_shape(p, type);
    if (shape < 0)
        return 0;
    *out = {shape, value};
    return 1;
}

/// PyPh_test for an object that may be a wrapper.
__attribute__((noinline)) PyBndAccept test_other(const PyPhPattern& p, PyObject* value, PyTypeObject* type)
{
    VariantArg out = {0, nullptr};
    int step = wrapper_steps(p, value, type, &out);
    if (step >= 0)
        return step == 1 ? PyBndAccept_Accepted : PyBndAccept_Unknown;
    return pass_shape(p, type) < 0 ? PyBndAccept_Refused : PyBndAccept_Accepted;
}

/// A cast answer: 0 not castable, any other code with the new handle. A pending exception fails the call
/// whatever the status says.
PyObject* cast_answer(int status, void* out, PyTypeObject* own)
{
    if (status == 0 || PyErr_Occurred()) {
        release(out); // ours, had the managed side filled it
        return PyErr_Occurred() ? nullptr : cast_result(0, nullptr);
    }
    PyObject* value = out ? fn_py_clr_type_generic_new(out, own) : Py_NewRef(Py_None);
    if (!value)
        return PyErr_Occurred() ? nullptr : cast_result(status, nullptr);
    PyObject* result = cast_result(status, value);
    Py_DECREF(value);
    return result;
}

} // namespace

bool PyPhStub_set_method_ptr(PyHostStubBase& stub, const char* adapter, const char* entry, void** slot)
{
    try {
        const char* assembly = stub.assembly_name ? stub.assembly_name : "";
        int status = HostEnvironment::instance().try_create_delegate(assembly, adapter, entry, slot);
        if (status == 0)
            return true;
        *slot = nullptr;
        stub.error_message = missing_method_error_message(assembly, adapter, entry, status);
        stub.not_valid = true;
    }
    TARNEX_CATCH_ANY(stub.not_valid = true; stub.error_message = "host environment unavailable";)
    return false;
}

PyPhPattern PyPh_pattern(PyPhKind& kind, PyTypeObject* own)
{
    return {kind.stub,       kind.deps,         kind.dep_count, &kind.once,   &kind.state,
            own,             kind.class_kind,   kind.btp_first, kind.managed_name, kind.pass_through};
}

bool PyPh_invalidate(const PyPhPattern& p)
{
    try {
        return PyBnd_raise_state(state_of(p));
    }
    TARNEX_CATCH_ALL(true)
}

bool PyPh_is_not_valid(const PyPhPattern& p, std::string& message, bool whole_state)
{
    try {
        if (whole_state)
            return PyBnd_query_state(state_of(p), message);
        return PyBnd_query_stub(p.stub(), message);
    }
    // A query raises nothing; a type that cannot even be examined is unusable.
    TARNEX_CATCH_ANY(return true;)
}

PyObject* PyPh_tp_new(const PyPhPattern& p, PyTypeObject* type)
{
    if (PyPh_invalidate(p))
        return nullptr;
    PyObject* object = PyType_GenericNew(type, nullptr, nullptr);
    if (object)
        reinterpret_cast<PyClrObject*>(object)->handle = nullptr;
    return object;
}

int PyPh_convert(const PyPhPattern& p, PyObject* value, VariantArg* out)
{
    try {
        int step = first_steps(p, value, out);
        if (step != 2)
            return step ? 1 : cannot_build(p, value);
        if (PyPh_invalidate(p))
            return 0;
        void* fn = p.stub().entries[p.is_assignable];
        VariantArg source = *out;
        *out = {0, nullptr};
        int answer = p.class_kind ? reinterpret_cast<Btp_IsAssignableObj>(fn)(source.value)
                                  : reinterpret_cast<Btp_IsAssignableVar>(fn)(&source);
        if (PyErr_Occurred())
            return 0;
        if (!answer)
            return cannot_build(p, value);
        *out = source;
        return 1;
    }
    TARNEX_CATCH_ALL(0)
}

PyBndAccept PyPh_test(const PyPhPattern& p, PyObject* value)
{
    // first_steps without the managed side: a refused built-in object costs a few slot reads, and any other
    // object leaves for test_other.
    if (value == Py_None)
        return PyBndAccept_Accepted;
    PyTypeObject* type = Py_TYPE(value);
    if (!builtin_layout(type))
        return test_other(p, value, type);
    return pass_shape(p, type) < 0 ? PyBndAccept_Refused : PyBndAccept_Accepted;
}

PyObject* PyPh_type_of(PyPhKind& kind)
{
    try {
        if (PyPh_invalidate(PyPh_pattern(kind)))
            return nullptr;
        void* type = nullptr;
        btp<Btp_TypeOf>(kind, Off_TypeOf)(&type);
        if (PyErr_Occurred()) {
            release(type);
            return nullptr;
        }
        return fn_capsule_clr_to_py(wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, type, "Type");
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_cast(PyPhKind& kind, PyTypeObject* own, PyObject* value, bool as)
{
    try {
        if (PyPh_invalidate(PyPh_pattern(kind)))
            return nullptr;
        VariantArg source{0, nullptr};
        if (value != Py_None && !marked_handle(value, &source))
            return cast_result(0, nullptr);
        void* out = nullptr;
        int offset = as ? cast_as_offset(kind) : Off_CastTo;
        int status = btp<Btp_CastTo>(kind, offset)(&source, &out); // CastTo and CastAs share the signature
        return cast_answer(status, out, own);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_cast_from()
{
    try {
        return cast_result(0, nullptr);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_is_assignable(PyPhKind& kind, PyObject* value)
{
    try {
        if (PyPh_invalidate(PyPh_pattern(kind)))
            return nullptr;
        VariantArg object{0, nullptr};
        if (!marked_handle(value, &object))
            Py_RETURN_FALSE;
        int answer = kind.class_kind ? btp<Btp_IsAssignableObj>(kind, Off_IsAssignable)(object.value)
                                     : btp<Btp_IsAssignableVar>(kind, Off_IsAssignable)(&object);
        if (PyErr_Occurred())
            return nullptr;
        return PyBool_FromLong(answer != 0);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_reinterpret_obj(PyPhKind& kind, PyTypeObject* own, PyObject* value)
{
    try {
        if (!kind.class_kind) {
            PyErr_Format(PyExc_TypeError, "cannot convert from  '%.100s' to '%.100s'", Py_TYPE(value)->tp_name,
                         own->tp_name);
            return nullptr;
        }
        if (PyPh_invalidate(PyPh_pattern(kind)))
            return nullptr;
        void* object = nullptr;
        if (!fn_transfer_object_handle(value, &object))
            return nullptr;
        void* out = nullptr;
        btp<Btp_ReInterpretObj>(kind, Off_ReInterpret)(object, &out);
        release(object); // the transfer gave us a handle of our own
        if (PyErr_Occurred()) {
            release(out);
            return nullptr;
        }
        return fn_py_clr_type_generic_new(out, own);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type)
{
    return fn_wrap_clr_handle(type, handle);
}

bool PyShlObject_HasIter(PyObject* object)
{
    return has_iter(Py_TYPE(object));
}

bool PyShlObject_HasLength(PyObject* object)
{
    return has_length(Py_TYPE(object));
}

PyTypeObject PyPh_make_type(const PyPhTypeSpec& spec)
{
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = spec.name;
    type.tp_basicsize = sizeof(PyClrObject);
    type.tp_dealloc = wrapClrObject_tp_dealloc;
    type.tp_as_sequence = spec.sequence;
    type.tp_as_mapping = spec.mapping;
    type.tp_hash = wrapClrObject_hash;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_richcompare = wrapClrObject_tp_richcompare;
    type.tp_iter = spec.iter;
    type.tp_iternext = spec.iternext;
    type.tp_methods = spec.methods;
    type.tp_getset = spec.getset;
    type.tp_init = wrapClrObject_tp_init_fault;
    type.tp_alloc = PyType_GenericAlloc;
    type.tp_new = spec.tp_new;
    return type;
}
