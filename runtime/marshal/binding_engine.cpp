/* The engine of generated bindings (see binding_engine.h): validity, overload groups, results and module
 * initialisation. Class converters, casts and enumerations have files of their own. */
#include "runtime/marshal/binding_engine.h"

#include <cstdint>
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

namespace {

const char referenced_type_message[] = "one or more refereced type is not initialized";

void release(void* handle)
{
    if (handle)
        ExchangeHost::get_instance().free_instance(handle);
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

// Whether the test of a positional argument refuses it. A scalar family's test is asked without the other
// families' dispatch, and keeps an int's reading for the group's later tests and its converter (the call's
// tuple holds the int until the group forgets it).
__attribute__((always_inline)) inline bool refused(const PyBndArgTest& test, PyObject* value)
{
    if (PyBnd_reads_scalar(test, value))
        return fn_test_py_scalar(value, test.family, true) == PyBndAccept_Refused;
    return PyBnd_test_arg(test, value) == PyBndAccept_Refused;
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
            if (refused(tests[i], PyTuple_GET_ITEM(args, i)))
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

// The group's kept reading of an int goes with its call, however the call ends (a C++ exception
// included): the record holds no reference, and the call's tuple holds the int only until then.
namespace {
struct ForgetIntRead {
    ~ForgetIntRead() { fn_forget_py_integer_read(); }
};
}  // namespace

PyObject* PyBnd_call_group(const PyBndAttempt* attempts, int count, PyObject* self, PyObject* args,
                           PyObject* kwargs)
{
    try {
        ForgetIntRead forget;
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
        int decided;
        {
            ForgetIntRead forget;
            decided = run_group(attempts, count, self, args, kwargs, &result);
        }
        if (decided < 0 || !result)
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
    PyOwnedRef module(PyModule_Create2(spec->def, 1013));
    if (!module) {
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, name);
        return nullptr;
    }
    if (spec->is_root && (PyShModule_AddType(module.get(), &PyShFieldDescr_Type, "_FieldDescrType") < 0 ||
                          PyShModule_AddType(module.get(), &PyShMixMethodDescr_Type, "_MixMethodDescrType") < 0))
        return nullptr;

    for (int i = 0; i < spec->nchildren; ++i) {
        const PyBndChild& c = spec->children[i];
        PyObject* child = c.init();
        if (!child)
            return nullptr; // the child's error travels up unchanged
        if (PyModule_AddObject(module.get(), c.attr, child) < 0) {
            Py_DECREF(child);
            PyShlErr_ModuleInitializationInternalError(PyShlStep_AddSubmodule, name, c.full_name);
            return nullptr;
        }
    }

    for (int i = 0; i < spec->nready_first; ++i)
        if (PyType_Ready(spec->ready_first[i]) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, spec->ready_first[i]->tp_name);
            return nullptr;
        }
    for (int i = 0; i < spec->ntypes; ++i)
        if (PyType_Ready(spec->types[i].type) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, spec->types[i].type->tp_name);
            return nullptr;
        }

    for (int i = 0; i < spec->nenums; ++i) {
        const PyBndEnumEntry& e = spec->enums[i];
        PyObject* cls = e.build();
        if (!cls) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_EnumType, e.full_name);
            return nullptr;
        }
        if (PyModule_AddObject(module.get(), e.name, cls) < 0) {
            Py_DECREF(cls);
            PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, name, e.full_name);
            return nullptr;
        }
    }

    for (int i = 0; i < spec->ntypes; ++i) {
        const PyBndTypeEntry& t = spec->types[i];
        PyTypeObject* type = t.type;
        PyBnd_type_map_add(t.managed_name, type);
        if (t.nadditional &&
            !fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_AdditionalInterfaces, t.nadditional, t.additional)) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_AdditionalMark, type->tp_name);
            return nullptr;
        }
        if (t.nimplicit &&
            !fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, t.nimplicit, t.implicit)) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_ImplicitMark, type->tp_name);
            return nullptr;
        }
        if (!(t.value_type ? fn_set_stc_type_host_markattr(type) : fn_set_obj_type_host_markattr(type))) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_HostMark, type->tp_name);
            return nullptr;
        }
        if (!fn_set_castable_type_markattr(type, Py_None)) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_CastableMark, type->tp_name);
            return nullptr;
        }
        if (tx_module_add_ref(module.get(), t.name, reinterpret_cast<PyObject*>(type)) < 0) {
            PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, name, type->tp_name);
            return nullptr;
        }
        if (t.post_init && t.post_init() < 0)
            return nullptr;
    }

    PyObject* package = PyUnicode_FromString(spec->is_package ? name : spec->parent_name);
    if (!package || PyModule_AddObject(module.get(), "__package__", package) < 0) {
        Py_XDECREF(package);
        PyShlErr_ModuleInitializationInternalError(PyShlStep_PackageAttrs, name);
        return nullptr;
    }
    if (spec->is_package) {
        PyObject* path = PyList_New(0);
        if (!path || PyModule_AddObject(module.get(), "__path__", path) < 0) {
            Py_XDECREF(path);
            PyShlErr_ModuleInitializationInternalError(PyShlStep_PackageAttrs, name);
            return nullptr;
        }
    }
    return module.release();
}
