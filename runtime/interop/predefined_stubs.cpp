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

const PyHostState& state_of(PyPhKind& kind)
{
    std::call_once(kind.once, [&kind] {
        PyBnd_aggregate_state(kind.state, kind.stub(), kind.deps, kind.dep_count);
    });
    return kind.state;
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

int cannot_build(const PyPhKind& kind, PyObject* object)
{
    return PyShlErr_CannotBuild(kind.managed_name, object, PyShlBuilt_Value);
}

int pass_through(const PyPhKind& kind, PyObject* object, VariantArg* out)
{
    int shape = -1;
    switch (kind.pass_through) {
    case PyPhPass_None: break;
    case PyPhPass_Iterable: shape = PyShlObject_HasIter(object) ? 2 : -1; break;
    case PyPhPass_Sized: shape = PyShlObject_HasLength(object) && PyShlObject_HasIter(object) ? 2 : -1; break;
    case PyPhPass_ListLike:
        if (PyList_Check(object))
            shape = 2;
        else if (PySequence_Check(object) && Py_TYPE(object)->tp_as_sequence->sq_length)
            shape = 3;
        break;
    }
    if (shape < 0)
        return cannot_build(kind, object);
    out->kind = shape;
    out->value = object;
    return 1;
}

int convert(PyPhKind& kind, PyTypeObject* own, PyObject* object, VariantArg* out)
{
    if (object == Py_None) {
        *out = {0, nullptr};
        return 1;
    }
    PyTypeObject* type = Py_TYPE(object);
    if (type == own || (kind.class_kind && PyType_IsSubtype(type, own))) {
        *out = {0, PyClrObject_Handle(object)};
        return 1;
    }
    int is_value = 0;
    if (!kind.class_kind && fn_is_this_module_clr_instance(object, &is_value) &&
        fn_contains_additional_ifc_markattr(object, own)) {
        *out = {is_value, PyClrObject_Handle(object)};
        return 1;
    }
    VariantArg handle{0, nullptr};
    if (marked_handle(object, &handle) && (handle.kind == 0 || !kind.class_kind)) {
        if (PyPh_invalidate(kind))
            return 0;
        int assignable = kind.class_kind ? btp<Btp_IsAssignableObj>(kind, Off_IsAssignable)(handle.value)
                                         : btp<Btp_IsAssignableVar>(kind, Off_IsAssignable)(&handle);
        if (PyErr_Occurred())
            return 0;
        if (!assignable)
            return cannot_build(kind, object);
        *out = handle;
        return 1;
    }
    return pass_through(kind, object, out);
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

bool PyPh_invalidate(PyPhKind& kind)
{
    try {
        return PyBnd_raise_state(state_of(kind));
    }
    TARNEX_CATCH_ALL(true)
}

bool PyPh_is_not_valid(PyPhKind& kind, std::string& message)
{
    try {
        if (kind.query_reports_state)
            return PyBnd_query_state(state_of(kind), message);
        return PyBnd_query_stub(kind.stub(), message);
    }
    // A query raises nothing; a type that cannot even be examined is unusable.
    TARNEX_CATCH_ANY(return true;)
}

PyObject* PyPh_tp_new(PyPhKind& kind, PyTypeObject* type)
{
    if (PyPh_invalidate(kind))
        return nullptr;
    PyObject* object = PyType_GenericNew(type, nullptr, nullptr);
    if (object)
        reinterpret_cast<PyClrObject*>(object)->handle = nullptr;
    return object;
}

int PyPh_convert(PyPhKind& kind, PyTypeObject* own, PyObject* object, VariantArg* out)
{
    try {
        return convert(kind, own, object, out);
    }
    TARNEX_CATCH_ALL(0)
}

PyObject* PyPh_type_of(PyPhKind& kind)
{
    try {
        if (PyPh_invalidate(kind))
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
        if (PyPh_invalidate(kind))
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
        if (PyPh_invalidate(kind))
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
        if (PyPh_invalidate(kind))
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
    return Py_TYPE(object)->tp_iter != nullptr || PySequence_Check(object);
}

bool PyShlObject_HasLength(PyObject* object)
{
    PyTypeObject* type = Py_TYPE(object);
    return (type->tp_as_sequence && type->tp_as_sequence->sq_length) ||
           (type->tp_as_mapping && type->tp_as_mapping->mp_length);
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
