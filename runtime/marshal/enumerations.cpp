/* The enumerations of generated bindings (see binding_engine.h): the IntEnum or IntFlag class built from
 * the members, its converter and results, and its helper methods. */
#include "runtime/marshal/binding_engine.h"

#include <cstdint>
#include <cstring>

#include "runtime/host/companion_capsules.h"
#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/cast_helpers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/descriptors.h"

namespace {

// The seven enumeration entries, in binding order.
enum { En_TypeOf, En_CastTo, En_ReInterpretObj, En_AsUniEnum, En_CastAs, En_IsAssignable, En_GetType };

void* enum_entry(const PyBndEnumInfo* info, int which)
{
    return info->stub().entries[which];
}

// Calls an entry whose out parameter is V, widening the value; `call` receives the typed pointer.
template <typename I32, typename U32, typename U8, typename... A>
int call_with_value_out(const PyBndEnumInfo* info, int which, long long* value, A... args)
{
    void* fn = enum_entry(info, which);
    switch (info->value_kind) {
    case PyBndEnum_U32: {
        uint32_t v = 0;
        int status = reinterpret_cast<U32>(fn)(args..., &v);
        *value = v;
        return status;
    }
    case PyBndEnum_U8: {
        uint8_t v = 0;
        int status = reinterpret_cast<U8>(fn)(args..., &v);
        *value = v;
        return status;
    }
    default: {
        int32_t v = 0;
        int status = reinterpret_cast<I32>(fn)(args..., &v);
        *value = v;
        return status;
    }
    }
}

template <typename I32, typename U32, typename U8>
int call_with_value_in(const PyBndEnumInfo* info, int which, long long value, void** out)
{
    void* fn = enum_entry(info, which);
    switch (info->value_kind) {
    case PyBndEnum_U32:
        return reinterpret_cast<U32>(fn)(static_cast<uint32_t>(value), out);
    case PyBndEnum_U8:
        return reinterpret_cast<U8>(fn)(static_cast<uint8_t>(value), out);
    default:
        return reinterpret_cast<I32>(fn)(static_cast<int32_t>(value), out);
    }
}

// The largest value of an unsigned value type's width.
unsigned long unsigned_max(const PyBndEnumInfo* info)
{
    return info->value_kind == PyBndEnum_U8 ? 255UL : static_cast<unsigned long>(UINT32_MAX);
}

// The member's own value, read as a C long or, for an unsigned value type, a C unsigned long; false with an
// exception. The C long is 64 bits here, so an unsigned value is checked against its width as the argument
// converter checks it; the signed 32-bit kind is cut to its low 32 bits on the way in.
bool member_value(const PyBndEnumInfo* info, PyObject* self, long long* value)
{
    if (info->value_kind == PyBndEnum_I32) {
        long v = PyLong_AsLong(self);
        *value = v;
        return !(v == -1 && PyErr_Occurred());
    }
    unsigned long u = PyLong_AsUnsignedLong(self);
    if (u == static_cast<unsigned long>(-1) && PyErr_Occurred())
        return false;
    if (u > unsigned_max(info)) {
        PyErr_Format(PyExc_OverflowError, "the value (%lu) is out of the range of %s", u, info->name);
        return false;
    }
    *value = static_cast<long long>(u);
    return true;
}

PyObject* enum_cast_answer(const PyBndEnumInfo* info, int status, long long value)
{
    if (PyErr_Occurred())
        return nullptr;
    if (status == 0)
        return PyBnd_cast_result(0, nullptr);
    PyObject* member = PyBnd_enum_result(info, value);
    if (!member)
        return nullptr;
    PyObject* result = PyBnd_cast_result(status, member);
    Py_DECREF(member);
    return result;
}

// The class that enum.IntEnum (IntFlag) makes of the members: a new reference, or NULL.
PyObject* enum_class(const PyBndEnumInfo* info)
{
    PyOwnedRef base(PyShImport_ImportTypeEx("enum", info->flags ? PyWrpIdTypeName_IntFlag : PyWrpIdTypeName_IntEnum));
    if (!base)
        return nullptr;
    PyOwnedRef pairs(PyTuple_New(info->count));
    if (!pairs)
        return nullptr;
    for (int i = 0; i < info->count; ++i) {
        long long v = info->members[i].value;
        PyObject* pair = Py_BuildValue("(sN)", info->members[i].name,
                                       info->value_kind == PyBndEnum_I32 ? PyLong_FromLongLong(v)
                                                                         : PyLong_FromUnsignedLongLong(v));
        if (!pair)
            return nullptr;
        PyTuple_SET_ITEM(pairs.get(), i, pair);
    }
    return PyObject_CallFunction(base.get(), "sO", info->name, pairs.get());
}

} // namespace

PyObject* PyBnd_build_enum(const PyBndEnumInfo* info)
{
    PyOwnedRef cls(enum_class(info));
    if (!cls)
        return nullptr;
    if (!PyType_Check(cls.get())) { // a replaced enum.IntEnum may answer anything: its marks need a class
        PyErr_Format(PyExc_TypeError, "the enumeration %s was built as a '%.200s', not a class", info->name,
                     Py_TYPE(cls.get())->tp_name);
        return nullptr;
    }
    // The class belongs to the module that holds it, not to whoever runs the import.
    const char* dot = std::strrchr(info->full_name, '.');
    PyOwnedRef module_name(
        PyUnicode_FromStringAndSize(info->full_name, dot ? static_cast<Py_ssize_t>(dot - info->full_name) : 0));
    if (!module_name || PyObject_SetAttrString(cls.get(), "__module__", module_name.get()) < 0)
        return nullptr;
    auto* type = reinterpret_cast<PyTypeObject*>(cls.get());
    if (!fn_set_castable_type_markattr(type, Py_Ellipsis)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_CastableMark, type->tp_name);
        return nullptr;
    }
    for (int i = 0; i < 8; ++i) {
        PyMethodDef* def = &info->helpers[i];
        PyOwnedRef descr((def->ml_flags & METH_STATIC) ? PyShDescr_NewStaticMethod(type, def)
                                                       : PyShDescr_NewInstanceMethod(type, def));
        if (!descr)
            return nullptr;
        if (!type->tp_dict || PyDict_SetItemString(type->tp_dict, def->ml_name, descr.get()) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_StaticMember, type->tp_name, def->ml_name);
            return nullptr;
        }
    }
    PyType_Modified(type);
    Py_XSETREF(*info->slot, Py_NewRef(cls.get())); // kept for the converters and helpers
    return cls.release();
}

int PyBnd_enum_arg(const PyBndEnumInfo* info, PyObject* value, void* out)
{
    if (!*info->slot || !PyObject_TypeCheck(value, reinterpret_cast<PyTypeObject*>(*info->slot)))
        return PyBnd_cannot_build(value, info->name);
    long v = PyLong_AsLong(value);
    if (v == -1 && PyErr_Occurred())
        return 0;
    switch (info->value_kind) {
    case PyBndEnum_U32:
        if (v < 0 || static_cast<unsigned long>(v) > unsigned_max(info))
            break;
        *static_cast<uint32_t*>(out) = static_cast<uint32_t>(v);
        return 1;
    case PyBndEnum_U8:
        if (v < 0 || static_cast<unsigned long>(v) > unsigned_max(info))
            break;
        *static_cast<uint8_t*>(out) = static_cast<uint8_t>(v);
        return 1;
    default:  // the low 32 bits, without a range test: a flag value wider than 32 bits loses its high bits
        *static_cast<int32_t*>(out) = static_cast<int32_t>(static_cast<uint32_t>(v));
        return 1;
    }
    PyErr_Format(PyExc_OverflowError, "the value (%ld) is out of the range of %s", v, info->name);
    return 0;
}

PyObject* PyBnd_enum_result(const PyBndEnumInfo* info, long long value)
{
    PyObject* number = info->value_kind == PyBndEnum_I32 ? PyLong_FromLongLong(value)
                                                         : PyLong_FromUnsignedLongLong(static_cast<uint64_t>(value));
    if (!number)
        return nullptr;
    PyObject* member = PyObject_CallOneArg(*info->slot, number);
    Py_DECREF(number);
    return member;
}

PyObject* PyBnd_enum_type_of(const PyBndEnumInfo* info)
{
    if (info->invalidate())
        return nullptr;
    void* type = nullptr;
    reinterpret_cast<Btp_TypeOf>(enum_entry(info, En_TypeOf))(&type);
    if (PyErr_Occurred()) {
        PyBnd_release(type);
        return nullptr;
    }
    return PyBnd_type_object(type);
}

PyObject* PyBnd_enum_cast_to(const PyBndEnumInfo* info, PyObject* value)
{
    if (info->invalidate())
        return nullptr;
    VariantArg arg = {0, nullptr};
    if (!fn_conv_py_obj_to_clr_gen_handle(value, &arg))
        return PyBnd_cast_result(0, nullptr);
    long long v = 0;
    int status = call_with_value_out<BtpEnum_CastTo_i32, BtpEnum_CastTo_u32, BtpEnum_CastTo_u8>(
        info, En_CastTo, &v, static_cast<const VariantArg*>(&arg));
    return enum_cast_answer(info, status, v);
}

PyObject* PyBnd_enum_reinterpret_obj(const PyBndEnumInfo* info, PyObject* value)
{
    if (info->invalidate())
        return nullptr;
    void* object = nullptr;
    if (!fn_transfer_object_handle(value, &object))
        return nullptr;
    long long v = 0;
    call_with_value_out<BtpEnum_ReInterpretObj_i32, BtpEnum_ReInterpretObj_u32, BtpEnum_ReInterpretObj_u8>(
        info, En_ReInterpretObj, &v, object);
    PyBnd_release(object);
    if (PyErr_Occurred())
        return nullptr;
    return PyBnd_enum_result(info, v);
}

namespace {

// The entries that take the member's own value and give a handle (btp_AsUniEnum, btp_GetType): false
// with an exception when the type is unusable, the value unreadable or the call failed.
template <typename I32, typename U32, typename U8>
bool member_handle(const PyBndEnumInfo* info, PyObject* self, int which, void** out)
{
    long long v = 0;
    if (info->invalidate() || !member_value(info, self, &v))
        return false;
    call_with_value_in<I32, U32, U8>(info, which, v, out);
    if (!PyErr_Occurred())
        return true;
    PyBnd_release(*out);
    *out = nullptr;
    return false;
}

} // namespace

PyObject* PyBnd_enum_as_uni_enum(const PyBndEnumInfo* info, PyObject* self)
{
    void* boxed = nullptr;
    if (!member_handle<BtpEnum_AsUniEnum_i32, BtpEnum_AsUniEnum_u32, BtpEnum_AsUniEnum_u8>(info, self, En_AsUniEnum,
                                                                                         &boxed))
        return nullptr;
    return fn_capsule_clr_to_py(wrpPyl_convcaps_clr_to_py_738AFABA_Enum, boxed, "Enum");
}

PyObject* PyBnd_enum_cast_as(const PyBndEnumInfo* info, PyObject* value)
{
    if (info->invalidate())
        return nullptr;
    if (!fn_is_refobj_has_host_markattr(value))
        return PyBnd_cast_result(0, nullptr);
    long long v = 0;
    int status = call_with_value_out<BtpEnum_CastAs_i32, BtpEnum_CastAs_u32, BtpEnum_CastAs_u8>(
        info, En_CastAs, &v, PyBnd_handle(value));
    return enum_cast_answer(info, status, v);
}

PyObject* PyBnd_enum_is_assignable(const PyBndEnumInfo* info, PyObject* value)
{
    if (info->invalidate())
        return nullptr;
    if (!fn_is_refobj_has_host_markattr(value))
        Py_RETURN_FALSE;
    int answer = reinterpret_cast<Btp_IsAssignableObj>(enum_entry(info, En_IsAssignable))(PyBnd_handle(value));
    return PyBnd_result_bool(answer);
}

PyObject* PyBnd_enum_get_type(const PyBndEnumInfo* info, PyObject* self)
{
    void* type = nullptr;
    if (!member_handle<BtpEnum_GetType_i32, BtpEnum_GetType_u32, BtpEnum_GetType_u8>(info, self, En_GetType, &type))
        return nullptr;
    return PyBnd_type_object(type);
}

PyBndAccept PyBnd_test_enum(PyObject* value)
{
    // Members are instances of int subclasses; which class, and the range, the converter judges.
    return PyLong_Check(value) && !PyLong_CheckExact(value) && !PyBool_Check(value) ? PyBndAccept_Unknown
                                                                                     : PyBndAccept_Refused;
}
