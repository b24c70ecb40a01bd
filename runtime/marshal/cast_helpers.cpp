/* The cast helpers of wrapped types (see binding_engine.h): the managed type, casts and assignability
 * asked of the type's own helper entries. */
#include "runtime/marshal/cast_helpers.h"

#include "runtime/host/companion_capsules.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/result_wrapping.h"

using PyShCastOpResultFactory = PyObject* (*)(int code, PyObject* value);
extern "C" PyShCastOpResultFactory PyShCastOpResult_New;

PyObject* PyBnd_cast_result(int code, PyObject* value)
{
    if (!PyShCastOpResult_New) {
        PyErr_SetString(PyExc_SystemError, "the cast-result factory is not available");
        return nullptr;
    }
    return PyShCastOpResult_New(code, value ? value : Py_None);
}

PyObject* PyBnd_type_object(void* handle)
{
    if (!handle)
        Py_RETURN_NONE;
    return fn_capsule_clr_to_py(wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, handle, "Type");
}

namespace {

template <typename F>
F entry(const PyBndCastInfo* info, int offset)
{
    return reinterpret_cast<F>(info->stub().entries[info->first_helper + offset]);
}

// The entry offsets of the helpers after btp_TypeOf, by kind: CastTo, ReInterpretObj, CastAs, IsAssignable.
int offset_of(const PyBndCastInfo* info, int which)
{
    if (info->kind == PyBndKind_Interface && which >= 2)
        return which; // no ReInterpretObj: CastAs at 2, IsAssignable at 3
    return which + (which >= 2 ? 1 : 0);
}

enum { Off_CastTo = 1, Off_CastAs = 2, Off_IsAssignable = 3 };
// btp_ReInterpretObj follows btp_CastTo in the entry table (interfaces and static classes never call it).
const int Off_ReInterpretObj = 2;

// A cast answer (0 not castable, else castable) and its output handle. A pending exception fails the
// call whatever the status says: the managed side may report a throw with any status.
PyObject* cast_answer(int status, void* out, PyTypeObject* type)
{
    if (status == 0 || PyErr_Occurred()) {
        PyBnd_release(out);
        return PyErr_Occurred() ? nullptr : PyBnd_cast_result(0, nullptr);
    }
    PyObject* wrapper = fn_conv_clr_clsobj_to_py_clsobj(out, type);
    if (!wrapper)
        return PyErr_Occurred() ? nullptr : PyBnd_cast_result(status, nullptr);
    PyObject* result = PyBnd_cast_result(status, wrapper);
    Py_DECREF(wrapper);
    return result;
}

} // namespace

PyObject* PyBnd_type_of(const PyBndCastInfo* info)
{
    if (info->invalidate())
        return nullptr;
    void* type = nullptr;
    entry<Btp_TypeOf>(info, 0)(&type);
    if (PyErr_Occurred()) {
        PyBnd_release(type);
        return nullptr;
    }
    return PyBnd_type_object(type);
}

PyObject* PyBnd_cast_to(const PyBndCastInfo* info, PyObject* value)
{
    if (info->kind == PyBndKind_Static)
        return PyBnd_cast_result(0, nullptr);
    if (info->invalidate())
        return nullptr;
    VariantArg arg = {0, nullptr};
    if (!fn_conv_py_obj_to_clr_gen_handle(value, &arg))
        return PyBnd_cast_result(0, nullptr);
    void* out = nullptr;
    int status = entry<Btp_CastTo>(info, offset_of(info, Off_CastTo))(&arg, &out);
    return cast_answer(status, out, info->type);
}

PyObject* PyBnd_cast_from(PyObject*, PyObject*)
{
    return PyBnd_cast_result(0, nullptr);
}

PyObject* PyBnd_reinterpret_obj(const PyBndCastInfo* info, PyObject* value)
{
    if (info->kind == PyBndKind_Interface || info->kind == PyBndKind_Static) {
        PyErr_Format(PyExc_TypeError, "cannot convert from  '%.100s' to '%.100s'", Py_TYPE(value)->tp_name,
                     info->type->tp_name);
        return nullptr;
    }
    if (info->invalidate())
        return nullptr;
    void* object = nullptr;
    if (!fn_transfer_object_handle(value, &object))
        return nullptr;
    void* out = nullptr;
    entry<Btp_ReInterpretObj>(info, Off_ReInterpretObj)(object, &out);
    PyBnd_release(object);
    if (PyErr_Occurred()) {
        PyBnd_release(out);
        return nullptr;
    }
    return fn_conv_clr_clsobj_to_py_clsobj(out, info->type);
}

PyObject* PyBnd_cast_as(const PyBndCastInfo* info, PyObject* value)
{
    if (info->kind == PyBndKind_Static)
        return PyBnd_cast_result(0, nullptr);
    if (info->invalidate())
        return nullptr;
    void* out = nullptr;
    int status;
    if (info->kind == PyBndKind_Class) {
        if (!fn_is_refobj_has_host_markattr(value))
            return PyBnd_cast_result(0, nullptr);
        status = entry<Btp_CastAsObj>(info, offset_of(info, Off_CastAs))(PyBnd_handle(value), &out);
    } else {
        int is_value = 0;
        if (value == Py_None || !fn_is_instance_has_host_markattr(value, &is_value))
            return PyBnd_cast_result(0, nullptr);
        VariantArg arg = {is_value, PyBnd_handle(value)};
        status = entry<Btp_CastAsVar>(info, offset_of(info, Off_CastAs))(&arg, &out);
    }
    return cast_answer(status, out, info->type);
}

PyObject* PyBnd_is_assignable(const PyBndCastInfo* info, PyObject* value)
{
    if (info->kind == PyBndKind_Static)
        Py_RETURN_FALSE;
    if (info->invalidate())
        return nullptr;
    int answer;
    if (info->kind == PyBndKind_Class) {
        if (!fn_is_refobj_has_host_markattr(value))
            Py_RETURN_FALSE;
        answer = entry<Btp_IsAssignableObj>(info, offset_of(info, Off_IsAssignable))(PyBnd_handle(value));
    } else {
        int is_value = 0;
        if (value == Py_None || !fn_is_instance_has_host_markattr(value, &is_value))
            Py_RETURN_FALSE;
        VariantArg arg = {is_value, PyBnd_handle(value)};
        answer = entry<Btp_IsAssignableVar>(info, offset_of(info, Off_IsAssignable))(&arg);
    }
    if (PyErr_Occurred()) // the answer of a failed managed call is no answer
        return nullptr;
    return PyBnd_result_bool(answer);
}
