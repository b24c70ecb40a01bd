/* Managed results made into Python wrappers, and the type-object callbacks. */
#include "runtime/marshal/result_wrapping.h"

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/types_map.h"

namespace {

// The type's family decides which host call frees the handle; with no type it is freed as an
// instance.
void release_handle(PyTypeObject* type, void* handle)
{
    const ExchangeHost& host = ExchangeHost::get_instance();
    if (type && fn_is_value_family_type(type))
        host.free_struct(handle);
    else
        host.free_instance(handle);
}

/// The run-time type when the weak lookup knows one; the declared type otherwise. NULL on failure, after
/// releasing the handle.
PyTypeObject* recorded_or_declared(const PyObjectOutArg& result, PyTypeObject* declared)
{
    // Written by the lookup and used only when it answers Found; the other answers never look at
    // it.
    PyTypeObject* found = nullptr;
    switch (get_py_type_weak_object_by_arg(result, found)) {
    case PyWrpLookup::Found: return found;
    case PyWrpLookup::NotFound: return declared;
    default: release_handle(declared, result.handle); return nullptr;
    }
}

/// The concrete class of an interface-typed result when it lists the interface as implicit; else the
/// interface. `*concrete` tells which. NULL on failure, after releasing the handle.
PyTypeObject* implementing_or_declared(const PyObjectOutArg& result, PyTypeObject* declared, bool* concrete)
{
    *concrete = false;
    // A recorded class alone is not enough here: it must also list the declared interface,
    // otherwise the result is wrapped as the interface and `*concrete` stays false.
    PyTypeObject* found = nullptr;
    switch (get_py_type_weak_object_by_arg(result, found)) {
    case PyWrpLookup::Failed: release_handle(declared, result.handle); return nullptr;
    case PyWrpLookup::NotFound: return declared;
    default: break;
    }
    // The test clears its own errors and answers false for them.
    if (!fn_contains_implicit_ifc_markattr(found, declared))
        return declared;
    *concrete = true;
    return found;
}

// For kind 2 the handle field holds a Python object, not a managed handle, so nothing is freed
// through the host; the caller gets a reference of its own, to None when the field is null.
PyObject* pass_through(const PyCollectionArg& result)
{
    auto* object = static_cast<PyObject*>(result.object.handle);
    return Py_NewRef(object ? object : Py_None);
}

} // namespace

PyObject* fn_wrap_clr_handle(PyTypeObject* type, void* handle)
{
    if (!handle)
        Py_RETURN_NONE;
    try {
        // object.__new__ and friends read their argument tuple: give them an empty one, never NULL.
        PyObject* args = PyTuple_New(0);
        // When the empty tuple cannot be made, tp_new is skipped, and both failures meet in the
        // one branch below that releases the handle.
        PyObject* object = args ? type->tp_new(type, args, nullptr) : nullptr;
        Py_XDECREF(args);
        if (!object) {
            // Because the handle is released here, callers only pass the NULL on; releasing it
            // again would free it twice.
            release_handle(type, handle);
            return nullptr;
        }
        // The cast is unchecked, so each type passed in must create objects that begin with the
        // PyClrObject layout. The handle is stored only once the object exists, and belongs to it
        // from then on.
        reinterpret_cast<PyClrObject*>(object)->handle = handle;
        return object;
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* fn_conv_clr_clsobj_to_py_clsobj(void* handle, PyTypeObject* declared)
{
    return fn_wrap_clr_handle(declared, handle);
}

PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl(const PyObjectOutArg& result, PyTypeObject* declared)
{
    if (!result.handle)
        Py_RETURN_NONE;
    bool concrete;
    // A NULL type means the helper has already released the handle. `concrete` is ignored because
    // this form wraps the same handle either way.
    PyTypeObject* type = implementing_or_declared(result, declared, &concrete);
    return type ? fn_wrap_clr_handle(type, result.handle) : nullptr;
}

PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(const PyCollectionArg& result, PyTypeObject* declared)
{
    // Kind 2 has to leave before anything else: its handle is a Python object pointer, which must
    // not reach the type lookup or the host's free calls.
    if (result.kind == 2)
        return pass_through(result);
    void* handle = result.object.handle;
    if (!handle)
        Py_RETURN_NONE;
    bool concrete;
    PyTypeObject* type = implementing_or_declared(result.object, declared, &concrete);
    if (!type)
        return nullptr;
    // Only a value wrapped as the interface is boxed. With kind 1 and no recorded class,
    // `concrete` is false, so the value is boxed and the box wrapped; with a recorded class that
    // lists the interface, the value handle goes into that class unchanged.
    if (result.kind == 1 && !concrete) {
        // The interface wrapper needs an object handle; the value handle is ours to release once boxed.
        const ExchangeHost& host = ExchangeHost::get_instance();
        void* boxed = host.box_stc_target(handle);
        // Freed before the box is tested, so the value handle is released exactly once whether
        // boxing worked or not.
        host.free_struct(handle);
        if (!boxed) {
            // A null box is a failure only when an error is set; without one it becomes None, like
            // any other null handle.
            if (PyErr_Occurred())
                return nullptr;
            Py_RETURN_NONE;
        }
        handle = boxed;
    }
    return fn_wrap_clr_handle(type, handle);
}

PyObject* fn_conv_clr_btpobj_to_py_btpobj(const PyCollectionArg& result, PyTypeObject* declared)
{
    if (result.kind == 2)
        return pass_through(result);
    if (!result.object.handle)
        Py_RETURN_NONE;
    // Only kind 1 asks for the run-time type; kind 0 goes straight to the declared type with no
    // lookup.
    PyTypeObject* type = result.kind == 1 ? recorded_or_declared(result.object, declared) : declared;
    return type ? fn_wrap_clr_handle(type, result.object.handle) : nullptr;
}

PyObject* fn_conv_clr_absobj_to_py_absobj(const PyCollectionArg& result, PyTypeObject* declared)
{
    if (result.kind == 2)
        return pass_through(result);
    if (!result.object.handle)
        Py_RETURN_NONE;
    // Here the lookup runs for each kind that gets this far, not only for kind 1.
    PyTypeObject* type = recorded_or_declared(result.object, declared);
    return type ? fn_wrap_clr_handle(type, result.object.handle) : nullptr;
}

PyObject* fn_conv_clr_vlarr_to_py_vlarr(const VariantArg& result, PyTypeObject* reference_type,
                                       PyTypeObject* value_type)
{
    // There is no kind 2 case here, and a null value becomes None inside fn_wrap_clr_handle.
    return fn_wrap_clr_handle(result.kind == 0 ? reference_type : value_type, result.value);
}

PyObject* fn_write_py_tpo(void* handle, int64_t type_id)
{
    try {
        PyObject* object = nullptr;
        // The handle is already dealt with whatever the status. Status 0 comes without an error,
        // so the TypeError is added here; -1 brings its own, which must not be replaced.
        int status = fn_try_write_py_tpo(handle, type_id, &object);
        if (status == 0)
            PyErr_SetString(PyExc_TypeError, "unknown wrapper type");
        return status == 1 ? object : nullptr;
    }
    TARNEX_CATCH_ALL(nullptr)
}

int fn_try_write_py_tpo(void* handle, int64_t type_id, PyObject** out)
{
    try {
        if (!handle) {
            *out = Py_NewRef(Py_None);
            // A null handle counts as success: None is stored and no type is looked up for the id.
            return 1;
        }
        PyTypeObject* type = nullptr;
        switch (get_py_type_object_by_obj(handle, type_id, type)) {
        // No wrapper type is known at this point to tell the family, so the handle is freed as an
        // instance.
        case PyWrpLookup::NotFound: ExchangeHost::get_instance().free_instance(handle); return 0;
        case PyWrpLookup::Failed:
            ExchangeHost::get_instance().free_instance(handle);
            *out = nullptr;
            return -1;
        default: break;
        }
        *out = fn_wrap_clr_handle(type, handle);
        // A failed wrap has already released the handle and left NULL in `*out`, so only the
        // status remains to be reported.
        return *out ? 1 : -1;
    }
    TARNEX_CATCH_ALL(-1)
}
