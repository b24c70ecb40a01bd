/* The engine of generated bindings (see binding_engine.h). */
#include "runtime/marshal/binding_engine.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/host/companion_capsules.h"
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/host/markers.h"
#include "runtime/interop/stream_wrapper.h"
#include "runtime/marshal/arg_tests.h"
#include "runtime/marshal/arg_records.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/descriptors.h"
#include "runtime/marshal/result_wrapping.h"
#include "runtime/marshal/types_map.h"

using PyShCastOpResultFactory = PyObject* (*)(int code, PyObject* value);
extern "C" PyShCastOpResultFactory PyShCastOpResult_New;

namespace {

const char referenced_type_message[] = "one or more refereced type is not initialized";

PyObject* cast_result(int code, PyObject* value)
{
    if (!PyShCastOpResult_New) {
        PyErr_SetString(PyExc_SystemError, "the cast-result factory is not available");
        return nullptr;
    }
    return PyShCastOpResult_New(code, value ? value : Py_None);
}

void release(void* handle)
{
    if (handle)
        ExchangeHost::get_instance().free_instance(handle);
}

// The managed System.Type handle (taken over) as the reflection companion's Type object.
PyObject* type_object(void* handle)
{
    if (!handle)
        Py_RETURN_NONE;
    return fn_capsule_clr_to_py(wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, handle, "Type");
}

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
        release(out);
        return PyErr_Occurred() ? nullptr : cast_result(0, nullptr);
    }
    PyObject* wrapper = fn_conv_clr_clsobj_to_py_clsobj(out, type);
    if (!wrapper)
        return PyErr_Occurred() ? nullptr : cast_result(status, nullptr);
    PyObject* result = cast_result(status, wrapper);
    Py_DECREF(wrapper);
    return result;
}

// The keyword arguments' part of `skipped`, below.
__attribute__((noinline)) bool skipped_by_keywords(const PyBndAttempt& attempt, Py_ssize_t nargs, PyObject* kwargs)
{
    const PyBndArgTest* tests = attempt.tests;
    PyObject *key, *value;
    Py_ssize_t pos = 0;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
        if (!PyUnicode_Check(key))
            return false; // the parser has its own message for this
        int found = -1;
        for (int i = static_cast<int>(nargs); i < attempt.nparams && found < 0; ++i)
            if (PyUnicode_CompareWithASCIIString(key, attempt.kwlist[i]) == 0)
                found = i;
        if (found < 0 || (tests && PyBnd_test_arg(tests[found], value) == PyBndAccept_Refused))
            return true;
    }
    return false;
}

// 1 when the attempt cannot parse, so the group skips it: it fails on its shape (too many or too few
// arguments, or a keyword naming no parameter after the positional ones), or an argument's acceptance test
// says its converter would fail. Its message is made later, by the parser itself, only when no attempt
// parses. Inline: a group asks it of every attempt before the one that parses.
__attribute__((always_inline)) inline bool skipped(const PyBndAttempt& attempt, PyObject* args, Py_ssize_t nargs,
                                                   PyObject* kwargs, Py_ssize_t nkw)
{
    if (nargs + nkw != attempt.nparams)
        return true;
    const PyBndArgTest* tests = attempt.tests;
    if (tests)
        for (Py_ssize_t i = 0; i < nargs; ++i)
            if (PyBnd_test_arg(tests[i], PyTuple_GET_ITEM(args, i)) == PyBndAccept_Refused)
                return true;
    return nkw != 0 && skipped_by_keywords(attempt, nargs, kwargs);
}

// The rest of a group once attempt `tried` parsed and failed with `failed`, which it owns (`tried` ==
// `count`: every attempt was skipped): the later attempts, then, when none parses, the TypeError of every
// attempt's message. The failures are kept until then, the skipped attempts' messages made then.
__attribute__((noinline)) int run_group_rest(const PyBndAttempt* attempts, int count, int tried, PyObject* failed,
                                             PyObject* self, PyObject* args, PyObject* kwargs, Py_ssize_t nargs,
                                             Py_ssize_t nkw, PyObject** result)
{
    PyObject* inline_slots[16];
    std::vector<PyObject*> heap_slots;
    PyObject** slots = inline_slots;
    if (count > 16) {
        try {
            heap_slots.resize(count);
        } catch (...) {
            Py_XDECREF(failed);
            throw;
        }
        slots = heap_slots.data();
    }
    for (int i = 0; i < tried; ++i)
        slots[i] = nullptr;
    if (tried < count)
        slots[tried] = failed;
    for (int i = tried + 1; i < count; ++i) {
        slots[i] = nullptr;
        if (skipped(attempts[i], args, nargs, kwargs, nkw))
            continue;
        PyObject* failure = nullptr;
        PyObject* r = attempts[i].fn(self, args, kwargs, &failure);
        if (!failure) {
            for (int j = 0; j < i; ++j)
                Py_XDECREF(slots[j]);
            *result = r;
            return 0;
        }
        slots[i] = failure;
    }
    // No attempt parsed: the messages of the attempts skipped for their shape or by their tests are made
    // now, by the parser, in order.
    PyObject* list = PyList_New(count);
    int status = list ? -1 : -2;
    for (int i = 0; i < count; ++i) {
        if (list && !slots[i]) {
            PyObject* failure = nullptr;
            PyObject* r = attempts[i].fn(self, args, kwargs, &failure);
            if (!failure) { // cannot happen: a skipping test and the parser disagree
                Py_XDECREF(r);
                PyErr_SetString(PyExc_SystemError, "an overload attempt parsed after it was skipped");
                status = -2;
                Py_CLEAR(list);
            }
            slots[i] = failure;
        }
        if (list) {
            PyObject* text = PyObject_Str(slots[i] ? slots[i] : Py_None);
            if (!text) {
                status = -2;
                Py_CLEAR(list);
            } else {
                PyList_SET_ITEM(list, i, text);
            }
        }
        Py_XDECREF(slots[i]);
    }
    if (list) {
        PyErr_SetObject(PyExc_TypeError, list);
        Py_DECREF(list);
    }
    *result = nullptr;
    return status;
}

// Runs a group; `result` is the deciding attempt's outcome. 0 decided, -1 no attempt parsed (TypeError
// set), -2 an internal failure (exception set). The first attempt that parses is the common answer, found
// without keeping anything; the rest of the road is taken once an attempt fails.
int run_group(const PyBndAttempt* attempts, int count, PyObject* self, PyObject* args, PyObject* kwargs,
              PyObject** result)
{
    Py_ssize_t nargs = PyTuple_GET_SIZE(args);
    Py_ssize_t nkw = kwargs ? PyDict_GET_SIZE(kwargs) : 0;
    for (int i = 0; i < count; ++i) {
        if (skipped(attempts[i], args, nargs, kwargs, nkw))
            continue;
        PyObject* failure = nullptr;
        PyObject* r = attempts[i].fn(self, args, kwargs, &failure);
        if (!failure) {
            *result = r;
            return 0;
        }
        return run_group_rest(attempts, count, i, failure, self, args, kwargs, nargs, nkw, result);
    }
    return run_group_rest(attempts, count, count, nullptr, self, args, kwargs, nargs, nkw, result);
}

} // namespace

/* ---- validity ------------------------------------------------------------------------------------- */

void PyBnd_aggregate_state(PyHostState& state, const PyHostStubBase& own, const PyBndValidityQuery* deps,
                           int count)
{
    state = PyHostState();
    if (own.is_not_valid()) {
        state.invalid = true;
        state.message = own.error_msg();
        return;
    }
    for (int i = 0; i < count; ++i) {
        std::string message;
        if (deps[i](message)) {
            state.invalid = true;
            state.referenced_invalid = true;
            state.message = message;
            return;
        }
    }
}

bool PyBnd_raise_state(const PyHostState& state)
{
    if (!state.invalid)
        return false;
    PyErr_SetString(PyExc_TypeError, state.message.c_str());
    if (state.referenced_invalid)
        PyShlErr_ChainFormat(PyExc_TypeError, referenced_type_message);
    return true;
}

bool PyBnd_query_state(const PyHostState& state, std::string& message)
{
    if (state.invalid)
        message = state.message;
    return state.invalid;
}

bool PyBnd_query_stub(const PyHostStubBase& stub, std::string& message)
{
    if (stub.is_not_valid())
        message = stub.error_msg();
    return stub.is_not_valid();
}

/* ---- attempts and groups -------------------------------------------------------------------------- */

PyObject* PyBnd_attempt_failed(PyObject** failure)
{
    if (!failure) // a lone attempt: the error stands as raised
        return nullptr;
    PyObject *type, *value, *tb;
    PyErr_Fetch(&type, &value, &tb);
    Py_XDECREF(type);
    Py_XDECREF(tb);
    *failure = value ? value : Py_NewRef(Py_None);
    return nullptr;
}

PyObject* PyBnd_call_group(const PyBndAttempt* attempts, int count, PyObject* self, PyObject* args,
                           PyObject* kwargs)
{
    try {
        PyObject* result = nullptr;
        run_group(attempts, count, self, args, kwargs, &result);
        return result;
    }
    TARNEX_CATCH_ALL(nullptr)
}

int PyBnd_init_group(const PyBndAttempt* attempts, int count, PyObject* self, PyObject* args, PyObject* kwargs)
{
    try {
        PyObject* result = nullptr;
        if (run_group(attempts, count, self, args, kwargs, &result) < 0 || !result)
            return -1;
        Py_DECREF(result);
        return 0;
    }
    TARNEX_CATCH_ALL(-1)
}

int PyBnd_init_single(PyBndAttemptFn attempt, PyObject* self, PyObject* args, PyObject* kwargs)
{
    try {
        PyObject* result = attempt(self, args, kwargs, nullptr);
        if (!result)
            return -1;
        Py_DECREF(result);
        return 0;
    }
    TARNEX_CATCH_ALL(-1)
}

PyObject* PyBnd_store_handle(PyObject* self, void* handle, bool value_type)
{
    auto free = [value_type](void* h) {
        if (h && value_type)
            ExchangeHost::get_instance().free_struct(h);
        else
            release(h);
    };
    if (PyErr_Occurred()) {
        free(handle);
        return nullptr;
    }
    auto* object = reinterpret_cast<PyClrObject*>(self);
    void* old = object->handle;
    object->handle = handle;
    free(old);
    Py_RETURN_NONE;
}

void PyBnd_release(void* handle)
{
    release(handle);
}

void PyBnd_release_value(void* handle)
{
    if (handle)
        ExchangeHost::get_instance().free_struct(handle);
}

PyObject* PyBnd_result_value(void* handle, PyObject* (*convert)(void*))
{
    if (PyErr_Occurred()) {
        PyBnd_release_value(handle);
        return nullptr;
    }
    return convert(handle);
}

PyObject* PyBnd_result_nullable_value(void* handle, int32_t has_value, PyObject* (*convert)(void*))
{
    if (!has_value && !PyErr_Occurred()) {
        PyBnd_release_value(handle);
        Py_RETURN_NONE;
    }
    return PyBnd_result_value(handle, convert);
}

/* ---- results -------------------------------------------------------------------------------------- */

PyObject* PyBnd_result_handle(void* handle, PyObject* (*convert)(void*))
{
    if (PyErr_Occurred()) {
        release(handle);
        return nullptr;
    }
    return convert(handle);
}

PyObject* PyBnd_result_long(long value)
{
    return PyErr_Occurred() ? nullptr : PyLong_FromLong(value);
}

PyObject* PyBnd_result_double(double value)
{
    return PyErr_Occurred() ? nullptr : PyFloat_FromDouble(value);
}

PyObject* PyBnd_result_ulong(unsigned long value)
{
    return PyErr_Occurred() ? nullptr : PyLong_FromUnsignedLong(value);
}

PyObject* PyBnd_result_longlong(long long value)
{
    return PyErr_Occurred() ? nullptr : PyLong_FromLongLong(value);
}

PyObject* PyBnd_result_ulonglong(unsigned long long value)
{
    return PyErr_Occurred() ? nullptr : PyLong_FromUnsignedLongLong(value);
}

PyObject* PyBnd_result_interface(const PyObjectOutArg* record, PyObject* (*convert)(const PyObjectOutArg&))
{
    if (PyErr_Occurred()) {
        release(record->handle);
        return nullptr;
    }
    return convert(*record);
}

PyObject* PyBnd_result_stream(const PyCollectionArg* record)
{
    if (PyErr_Occurred()) {
        if (record->kind != 2)
            release(record->object.handle);
        return nullptr;
    }
    return fn_conv_clr_absobj_to_py_absobj(*record, &PyShStreamType);
}

PyObject* PyBnd_result_capsule(void* handle, PyObject* (*slot)(void*), const char* name)
{
    if (PyErr_Occurred()) {
        release(handle);
        return nullptr;
    }
    if (!handle)
        Py_RETURN_NONE;
    return fn_capsule_clr_to_py(slot, handle, name);
}

PyObject* PyBnd_result_record(const void* record, PyObject* (*slot)(void*), const char* name)
{
    if (PyErr_Occurred())
        return nullptr;
    if (!slot) {
        PyErr_Format(PyExc_SystemError, "the %s converter is not available", name);
        return nullptr;
    }
    return slot(const_cast<void*>(record));
}

int PyBnd_capsule_arg(int (*slot)(PyObject*, void*), PyObject* value, void* out, const char* name)
{
    if (!slot) {
        PyErr_Format(PyExc_SystemError, "the companion converter of %s is not available", name);
        return 0;
    }
    return slot(value, out);
}

PyObject* PyBnd_byref_done(PyObject* result, PyObject* const* lists, PyObject** outputs, int count)
{
    bool ok = result != nullptr;
    for (int i = 0; i < count; ++i)
        ok = ok && outputs[i];
    for (int i = 0; i < count; ++i) {
        PyObject* output = outputs[i];
        outputs[i] = nullptr;
        if (ok && fn_push_parbyref_outvalue(lists[i], output) == 0)
            continue; // the list took the output over
        ok = false;   // a failed store keeps the reference: it goes with the rest
        Py_XDECREF(output);
    }
    if (ok)
        return result;
    Py_XDECREF(result);
    return nullptr;
}

void PyBnd_release_slots(void* slot, void* output)
{
    release(slot);
    if (output != slot)
        release(output);
}

void PyBnd_release_unless(void* slot, void* output)
{
    if (slot != output)
        release(slot);
}

PyObject* PyBnd_result_object(PyObject* value)
{
    if (PyErr_Occurred()) {
        Py_XDECREF(value);
        return nullptr;
    }
    return value ? value : Py_NewRef(Py_None);
}

int PyBnd_setter_done()
{
    return PyErr_Occurred() ? -1 : 0;
}

int PyBnd_refuse_delete(PyObject* self, const char* name)
{
    PyErr_Format(PyExc_TypeError, "cannot delete the property '%s' of '%.100s' objects", name,
                 Py_TYPE(self)->tp_name);
    return -1;
}

PyObject* PyBnd_tp_new(PyTypeObject* type, bool (*invalidate)())
{
    if (invalidate())
        return nullptr;
    PyObject* self = PyType_GenericNew(type, nullptr, nullptr);
    if (self)
        reinterpret_cast<PyClrObject*>(self)->handle = nullptr;
    return self;
}

/* ---- class converters ----------------------------------------------------------------------------- */

int PyBnd_cannot_build(PyObject* value, const char* managed_name)
{
    if (!PyErr_Occurred())
        PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", managed_name, Py_TYPE(value)->tp_name);
    return 0;
}

int PyBnd_class_arg(PyObject* value, PyTypeObject* type, const char* managed_name, void** out)
{
    if (value == Py_None) {
        *out = nullptr;
        return 1;
    }
    if (PyObject_TypeCheck(value, type)) {
        *out = PyBnd_handle(value);
        return 1;
    }
    if (fn_is_refobj_has_host_markattr(value)) {
        *out = PyBnd_handle(value);
        return -1;
    }
    *out = nullptr;
    return PyBnd_cannot_build(value, managed_name);
}

int PyBnd_struct_arg(PyObject* value, PyTypeObject* type, const char* managed_name, VariantArg* out)
{
    if (Py_TYPE(value) == type) {
        *out = {1, PyBnd_handle(value)};
        return 1;
    }
    int is_value = 0;
    if (value != Py_None && fn_is_instance_has_host_markattr(value, &is_value)) {
        *out = {is_value, PyBnd_handle(value)};
        return -1;
    }
    *out = {0, nullptr};
    return PyBnd_cannot_build(value, managed_name);
}

int PyBnd_interface_arg(PyObject* value, PyTypeObject* type, const char* managed_name, VariantArg* out)
{
    *out = {0, nullptr};
    if (value == Py_None)
        return 1;
    if (Py_TYPE(value) == type) {
        out->value = PyBnd_handle(value);
        return 1;
    }
    int is_value = 0;
    if (fn_is_this_module_clr_instance(value, &is_value) && fn_contains_additional_ifc_markattr(value, type)) {
        *out = {is_value, PyBnd_handle(value)};
        return 1;
    }
    if (fn_is_instance_has_host_markattr(value, &is_value)) {
        *out = {is_value, PyBnd_handle(value)};
        return -1;
    }
    return PyBnd_cannot_build(value, managed_name);
}

/* ---- cast helpers --------------------------------------------------------------------------------- */

PyObject* PyBnd_type_of(const PyBndCastInfo* info)
{
    if (info->invalidate())
        return nullptr;
    void* type = nullptr;
    entry<Btp_TypeOf>(info, 0)(&type);
    if (PyErr_Occurred()) {
        release(type);
        return nullptr;
    }
    return type_object(type);
}

PyObject* PyBnd_cast_to(const PyBndCastInfo* info, PyObject* value)
{
    if (info->kind == PyBndKind_Static)
        return cast_result(0, nullptr);
    if (info->invalidate())
        return nullptr;
    VariantArg arg = {0, nullptr};
    if (!fn_conv_py_obj_to_clr_gen_handle(value, &arg))
        return cast_result(0, nullptr);
    void* out = nullptr;
    int status = entry<Btp_CastTo>(info, offset_of(info, Off_CastTo))(&arg, &out);
    return cast_answer(status, out, info->type);
}

PyObject* PyBnd_cast_from(PyObject*, PyObject*)
{
    return cast_result(0, nullptr);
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
    release(object);
    if (PyErr_Occurred()) {
        release(out);
        return nullptr;
    }
    return fn_conv_clr_clsobj_to_py_clsobj(out, info->type);
}

PyObject* PyBnd_cast_as(const PyBndCastInfo* info, PyObject* value)
{
    if (info->kind == PyBndKind_Static)
        return cast_result(0, nullptr);
    if (info->invalidate())
        return nullptr;
    void* out = nullptr;
    int status;
    if (info->kind == PyBndKind_Class) {
        if (!fn_is_refobj_has_host_markattr(value))
            return cast_result(0, nullptr);
        status = entry<Btp_CastAsObj>(info, offset_of(info, Off_CastAs))(PyBnd_handle(value), &out);
    } else {
        int is_value = 0;
        if (value == Py_None || !fn_is_instance_has_host_markattr(value, &is_value))
            return cast_result(0, nullptr);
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

/* ---- enumerations --------------------------------------------------------------------------------- */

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
        return cast_result(0, nullptr);
    PyObject* member = PyBnd_enum_result(info, value);
    if (!member)
        return nullptr;
    PyObject* result = cast_result(status, member);
    Py_DECREF(member);
    return result;
}

} // namespace

PyObject* PyBnd_build_enum(const PyBndEnumInfo* info)
{
    PyObject* base = PyShImport_ImportTypeEx("enum", info->flags ? PyWrpIdTypeName_IntFlag : PyWrpIdTypeName_IntEnum);
    if (!base)
        return nullptr;
    PyObject* pairs = PyTuple_New(info->count);
    if (!pairs) {
        Py_DECREF(base);
        return nullptr;
    }
    for (int i = 0; i < info->count; ++i) {
        long long v = info->members[i].value;
        PyObject* pair = Py_BuildValue("(sN)", info->members[i].name,
                                       info->value_kind == PyBndEnum_I32 ? PyLong_FromLongLong(v)
                                                                         : PyLong_FromUnsignedLongLong(v));
        if (!pair) {
            Py_DECREF(pairs);
            Py_DECREF(base);
            return nullptr;
        }
        PyTuple_SET_ITEM(pairs, i, pair);
    }
    PyObject* cls = PyObject_CallFunction(base, "sO", info->name, pairs);
    Py_DECREF(pairs);
    Py_DECREF(base);
    if (!cls)
        return nullptr;
    if (!PyType_Check(cls)) { // a replaced enum.IntEnum may answer anything: its marks need a class
        PyErr_Format(PyExc_TypeError, "the enumeration %s was built as a '%.200s', not a class", info->name,
                     Py_TYPE(cls)->tp_name);
        Py_DECREF(cls);
        return nullptr;
    }
    // The class belongs to the module that holds it, not to whoever runs the import.
    const char* dot = std::strrchr(info->full_name, '.');
    PyObject* module_name =
        PyUnicode_FromStringAndSize(info->full_name, dot ? static_cast<Py_ssize_t>(dot - info->full_name) : 0);
    int named = module_name ? PyObject_SetAttrString(cls, "__module__", module_name) : -1;
    Py_XDECREF(module_name);
    if (named < 0) {
        Py_DECREF(cls);
        return nullptr;
    }
    auto* type = reinterpret_cast<PyTypeObject*>(cls);
    if (!fn_set_castable_type_markattr(type, Py_Ellipsis)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_CastableMark, type->tp_name);
        Py_DECREF(cls);
        return nullptr;
    }
    for (int i = 0; i < 8; ++i) {
        PyMethodDef* def = &info->helpers[i];
        PyObject* descr = (def->ml_flags & METH_STATIC) ? PyShDescr_NewStaticMethod(type, def)
                                                       : PyShDescr_NewInstanceMethod(type, def);
        if (!descr) {
            Py_DECREF(cls);
            return nullptr;
        }
        int stored = type->tp_dict ? PyDict_SetItemString(type->tp_dict, def->ml_name, descr) : -1;
        Py_DECREF(descr);
        if (stored < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_StaticMember, type->tp_name, def->ml_name);
            Py_DECREF(cls);
            return nullptr;
        }
    }
    PyType_Modified(type);
    Py_XSETREF(*info->slot, Py_NewRef(cls)); // kept for the converters and helpers
    return cls;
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
        release(type);
        return nullptr;
    }
    return type_object(type);
}

PyObject* PyBnd_enum_cast_to(const PyBndEnumInfo* info, PyObject* value)
{
    if (info->invalidate())
        return nullptr;
    VariantArg arg = {0, nullptr};
    if (!fn_conv_py_obj_to_clr_gen_handle(value, &arg))
        return cast_result(0, nullptr);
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
    release(object);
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
    release(*out);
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
        return cast_result(0, nullptr);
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
    return type_object(type);
}

/* ---- post-initialisation and modules -------------------------------------------------------------- */

namespace {

// Stores a new descriptor in the class's own dictionary; -1 with -1020 naming the member.
int store_member(PyTypeObject* owner, const char* name, PyObject* descr)
{
    int stored = descr && owner->tp_dict ? PyDict_SetItemString(owner->tp_dict, name, descr) : -1;
    Py_XDECREF(descr);
    if (stored < 0) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_StaticMember, owner->tp_name, name);
        return -1;
    }
    PyType_Modified(owner);
    return 0;
}

PyObject* module_failed(PyObject* module)
{
    Py_DECREF(module);
    return nullptr;
}

} // namespace

int PyBnd_post_init(PyTypeObject* owner, PyGetSetDef* fields, int nfields, const PyBndMixed* mixed, int nmixed)
{
    for (int i = 0; i < nfields; ++i)
        if (store_member(owner, fields[i].name, PyShDescr_NewStaticField(owner, &fields[i])) < 0)
            return -1;
    for (int i = 0; i < nmixed; ++i) {
        PyObject* descr = PyShDescr_NewMixedMethod(owner, mixed[i].static_def, mixed[i].instance_def);
        if (store_member(owner, mixed[i].instance_def->ml_name, descr) < 0)
            return -1;
    }
    return 0;
}

PyObject* PyBnd_init_module(const PyBndModuleSpec* spec)
{
    const char* name = spec->full_name;
    PyObject* module = PyModule_Create2(spec->def, 1013);
    if (!module) {
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, name);
        return nullptr;
    }
    if (spec->is_root && (PyShModule_AddType(module, &PyShFieldDescr_Type, "_FieldDescrType") < 0 ||
                          PyShModule_AddType(module, &PyShMixMethodDescr_Type, "_MixMethodDescrType") < 0))
        return module_failed(module);

    for (int i = 0; i < spec->nchildren; ++i) {
        const PyBndChild& c = spec->children[i];
        PyObject* child = c.init();
        if (!child)
            return module_failed(module); // the child's error travels up unchanged
        if (PyModule_AddObject(module, c.attr, child) < 0) {
            Py_DECREF(child);
            PyShlErr_ModuleInitializationInternalError(PyShlStep_AddSubmodule, name, c.full_name);
            return module_failed(module);
        }
    }

    for (int i = 0; i < spec->nready_first; ++i)
        if (PyType_Ready(spec->ready_first[i]) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, spec->ready_first[i]->tp_name);
            return module_failed(module);
        }
    for (int i = 0; i < spec->ntypes; ++i)
        if (PyType_Ready(spec->types[i].type) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, spec->types[i].type->tp_name);
            return module_failed(module);
        }

    for (int i = 0; i < spec->nenums; ++i) {
        const PyBndEnumEntry& e = spec->enums[i];
        PyObject* cls = e.build();
        if (!cls) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_EnumType, e.full_name);
            return module_failed(module);
        }
        if (PyModule_AddObject(module, e.name, cls) < 0) {
            Py_DECREF(cls);
            PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, name, e.full_name);
            return module_failed(module);
        }
    }

    for (int i = 0; i < spec->ntypes; ++i) {
        const PyBndTypeEntry& t = spec->types[i];
        PyTypeObject* type = t.type;
        PyBnd_type_map_add(t.managed_name, type);
        if (t.nadditional &&
            !fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_AdditionalInterfaces, t.nadditional, t.additional)) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_AdditionalMark, type->tp_name);
            return module_failed(module);
        }
        if (t.nimplicit &&
            !fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, t.nimplicit, t.implicit)) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_ImplicitMark, type->tp_name);
            return module_failed(module);
        }
        if (!(t.value_type ? fn_set_stc_type_host_markattr(type) : fn_set_obj_type_host_markattr(type))) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_HostMark, type->tp_name);
            return module_failed(module);
        }
        if (!fn_set_castable_type_markattr(type, Py_None)) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_CastableMark, type->tp_name);
            return module_failed(module);
        }
        if (tx_module_add_ref(module, t.name, reinterpret_cast<PyObject*>(type)) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, name, type->tp_name);
            return module_failed(module);
        }
        if (t.post_init && t.post_init() < 0)
            return module_failed(module);
    }

    PyObject* package = PyUnicode_FromString(spec->is_package ? name : spec->parent_name);
    if (!package || PyModule_AddObject(module, "__package__", package) < 0) {
        Py_XDECREF(package);
        PyShlErr_ModuleInitializationInternalError(PyShlStep_PackageAttrs, name);
        return module_failed(module);
    }
    if (spec->is_package) {
        PyObject* path = PyList_New(0);
        if (!path || PyModule_AddObject(module, "__path__", path) < 0) {
            Py_XDECREF(path);
            PyShlErr_ModuleInitializationInternalError(PyShlStep_PackageAttrs, name);
            return module_failed(module);
        }
    }
    return module;
}

/* ---- acceptance tests of wrapped types ------------------------------------------------------------ */

PyBndAccept PyBnd_test_class(PyObject* value, PyTypeObject* type)
{
    if (value == Py_None || PyObject_TypeCheck(value, type))
        return PyBndAccept_Accepted;
    return fn_is_refobj_has_host_markattr(value) ? PyBndAccept_Unknown : PyBndAccept_Refused;
}

PyBndAccept PyBnd_test_struct(PyObject* value, PyTypeObject* type)
{
    if (Py_TYPE(value) == type)
        return PyBndAccept_Accepted;
    int is_value = 0;
    return value != Py_None && fn_is_instance_has_host_markattr(value, &is_value) ? PyBndAccept_Unknown
                                                                                  : PyBndAccept_Refused;
}

PyBndAccept PyBnd_test_interface(PyObject* value, PyTypeObject* type)
{
    if (value == Py_None || Py_TYPE(value) == type)
        return PyBndAccept_Accepted;
    int is_value = 0;
    if (fn_is_this_module_clr_instance(value, &is_value) || fn_is_instance_has_host_markattr(value, &is_value))
        return PyBndAccept_Unknown;
    return PyBndAccept_Refused;
}

PyBndAccept PyBnd_test_enum(PyObject* value)
{
    // Members are instances of int subclasses; which class, and the range, the converter judges.
    return PyLong_Check(value) && !PyLong_CheckExact(value) && !PyBool_Check(value) ? PyBndAccept_Unknown
                                                                                     : PyBndAccept_Refused;
}
