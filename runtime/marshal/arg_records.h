/* Argument records of by-reference and nullable parameters, and the holders that generated functions keep
 * on their stack so that temporary Python references and managed handles are released exactly once,
 * whatever path the call takes. */
#ifndef TARNEX_MARSHAL_ARG_RECORDS_H
#define TARNEX_MARSHAL_ARG_RECORDS_H

#include <cstdint>

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/strings.h"

/// An "O&" converter of an element or underlying type: 1 on success.
using PyShArgConverter = int (*)(PyObject* object, void* out);

/// A by-reference parameter: from Python always a list; element 0 (when present and not None) is the input.
struct PyParamByRef {
    PyObject* list = nullptr;             ///< borrowed from the argument tuple
    PyShArgConverter converter = nullptr; ///< the element type's converter
    void* out = nullptr;                  ///< where the element converter writes the input value
    PyObject* element = nullptr;          ///< the input element, held for the call: the value may point into it
    ~PyParamByRef()
    {
        if (tx_thread_may_use_python())
            Py_XDECREF(element);
    }
};

/// A nullable value-type parameter.
struct PyNullableArg {
    int32_t has_value = 0;                ///< 0 for None (preset), 1 once a value was converted
    PyShArgConverter converter = nullptr; ///< the underlying type's converter
    void* out = nullptr;                  ///< where the converter writes the value
};

/// "O&": exactly a list; its first element, unless None, through the element converter. 1 or 0.
int fn_conv_py_parbyref_to_clr_parbyref(PyObject* object, PyParamByRef* out);
/// Stores a new reference to the output in the by-reference list (appended to an empty list, else into
/// element 0): 0, the list owning it; or -1 with the error set, the caller still owning it.
int fn_push_parbyref_outvalue(PyObject* list, PyObject* value);
/// "O&": None leaves has_value as preset; anything else through the underlying converter. 1 or 0.
int fn_conv_py_nullable_to_clr_nullable(PyObject* object, PyNullableArg* out);

/// N owned Python references (null allowed). `operator++` marks the next slot as handed out; on leaving,
/// every slot at or above the hand-out count is released.
template <int N>
struct PyTrPyObjStack {
    static_assert(N >= 1 && N <= 3, "PyTrPyObjStack holds 1 to 3 references");

    PyObject* slots[N] = {};
    int handed_out = 0;

    PyTrPyObjStack() = default;
    PyTrPyObjStack(const PyTrPyObjStack&) = delete;
    PyTrPyObjStack& operator=(const PyTrPyObjStack&) = delete;
    ~PyTrPyObjStack()
    {
        if (!tx_thread_may_use_python())
            return;
        for (int i = handed_out; i < N; ++i)
            Py_XDECREF(slots[i]);
    }

    PyObject*& operator[](int i) { return slots[i]; }
    PyTrPyObjStack& operator++()
    {
        ++handed_out;
        return *this;
    }
    PyObject** get_buffer() { return slots; }
};

/// One managed handle returned through an out parameter; released through ExchangeHost::free_instance on
/// leaving unless it was marked as handed out (`operator++`) before being wrapped.
struct PyTrPinHandleStack {
    void* slots[1] = {};
    int handed_out = 0;

    PyTrPinHandleStack() = default;
    PyTrPinHandleStack(const PyTrPinHandleStack&) = delete;
    PyTrPinHandleStack& operator=(const PyTrPinHandleStack&) = delete;
    ~PyTrPinHandleStack();

    void*& operator[](int i) { return slots[i]; }
    PyTrPinHandleStack& operator++()
    {
        ++handed_out;
        return *this;
    }
    void** get_buffer() { return slots; }
};

/// A 64-bit word plus one owned temporary Python object kept alive for the duration of a call.
struct PyInterimArgBuilder {
    uint64_t word = 0;
    PyObject* object = nullptr;

    PyInterimArgBuilder() = default;
    PyInterimArgBuilder(const PyInterimArgBuilder&) = delete;
    PyInterimArgBuilder& operator=(const PyInterimArgBuilder&) = delete;
    ~PyInterimArgBuilder()
    {
        if (tx_thread_may_use_python())
            Py_XDECREF(object);
    }
};

/// A lent string whose argument may have been decoded into a temporary str (a path-like object, bytes):
/// the temporary lives until the call has returned.
struct PyEphStrArgBuilder {
    PyEphStrArg arg = {{0, 0, nullptr}, nullptr};

    PyEphStrArgBuilder() = default;
    PyEphStrArgBuilder(const PyEphStrArgBuilder&) = delete;
    PyEphStrArgBuilder& operator=(const PyEphStrArgBuilder&) = delete;
    ~PyEphStrArgBuilder()
    {
        if (tx_thread_may_use_python())
            Py_XDECREF(arg.temporary);
    }
};

#endif
