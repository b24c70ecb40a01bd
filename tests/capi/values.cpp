// The value converters, called as "O&" converters the way generated methods call them; each wrapper
// returns the fields of what would cross to the managed side.
#include <cstring>

#include "runtime/host/identifiers.h"
#include "runtime/marshal/bytes.h"
#include "runtime/marshal/datetime.h"
#include "runtime/marshal/decimal.h"
#include "runtime/marshal/guid_version_char.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/strings.h"
#include "tests/capi/capi_support.h"

namespace {

// Copies the lent characters into a new str, so the result stays valid after the buffer behind the
// argument is released. The kind is the width in bytes of one unit (1, 2 or 4), as
// PyUnicode_FromKindAndData expects.
PyObject* lent_text(const PyStringArg& arg)
{
    // A negative length means there is no text and becomes None, while length 0 still gives an
    // empty str.
    if (arg.length < 0)
        Py_RETURN_NONE;
    return PyUnicode_FromKindAndData(arg.kind, arg.data, arg.length);
}

PyObject* int64_pair(const int64_t* pair) { return Py_BuildValue("(LL)", pair[0], pair[1]); }

// Picks a converter by name through a chain of ifs in which each match returns, so the ValueError
// at the end is reached only when no label fits. The value is borrowed from the argument tuple,
// which keeps it alive for the whole call; text lent from it needs no reference of its own.
PyObject* convert(PyObject*, PyObject* args)
{
    const char* name;
    PyObject* v;
    if (!PyArg_ParseTuple(args, "sO", &name, &v))
        return nullptr;
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
// The result variable starts uninitialised and is read only once parse has succeeded. A float is
// widened to double on the way back, so a value that single precision can't hold returns visibly
// rounded.
#define TX_SCALAR(label, type, conv, build) \
    if (is(label)) {                        \
        type out;                           \
        return parse(v, conv, &out) ? build(out) : nullptr; \
    }
    TX_SCALAR("int8", int8_t, fn_conv_py_long_to_clr_int8, PyLong_FromLong)
    TX_SCALAR("uint8", uint8_t, fn_conv_py_ulong_to_clr_uint8, PyLong_FromLong)
    TX_SCALAR("int16", int16_t, fn_conv_py_long_to_clr_int16, PyLong_FromLong)
    TX_SCALAR("uint16", uint16_t, fn_conv_py_ulong_to_clr_uint16, PyLong_FromLong)
    TX_SCALAR("int32", int32_t, fn_conv_py_long_to_clr_int32, PyLong_FromLong)
    TX_SCALAR("uint32", uint32_t, fn_conv_py_ulong_to_clr_uint32, PyLong_FromUnsignedLong)
    TX_SCALAR("int64", int64_t, fn_conv_py_long_to_clr_int64, PyLong_FromLongLong)
    TX_SCALAR("uint64", uint64_t, fn_conv_py_ulong_to_clr_uint64, PyLong_FromUnsignedLongLong)
    TX_SCALAR("double", double, fn_conv_py_float_to_clr_double, PyFloat_FromDouble)
    TX_SCALAR("float", float, fn_conv_py_float_to_clr_float, PyFloat_FromDouble)
    TX_SCALAR("bool", bool, fn_conv_py_bool_to_clr_bool, PyBool_FromLong)
    TX_SCALAR("char", uint16_t, fn_conv_py_string_to_clr_char, PyLong_FromLong)
    TX_SCALAR("datetime", int64_t, fn_conv_py_datetime_to_clr_datetime, PyLong_FromLongLong)
    TX_SCALAR("datetime_ex", int64_t, fn_conv_py_datetime_ex_to_clr_datetime, PyLong_FromLongLong)
    TX_SCALAR("date", int64_t, fn_conv_py_date_to_clr_datetime, PyLong_FromLongLong)
    TX_SCALAR("time", int64_t, fn_conv_py_time_to_clr_datetime, PyLong_FromLongLong)
    TX_SCALAR("timespan", int64_t, fn_conv_py_datetimedelta_to_clr_timespan, PyLong_FromLongLong)
    TX_SCALAR("timespan_value", int64_t, fn_conv_py_datetimedelta_to_clr_timespan_value, PyLong_FromLongLong)
#undef TX_SCALAR
#define TX_ARRAY(label, type, n, conv, build) \
    if (is(label)) {                          \
        type out[n] = {};                     \
        return parse(v, conv, out) ? build : nullptr; \
    }
    TX_ARRAY("datetimeoffset", int64_t, 2, fn_conv_py_datetime_to_clr_datetimeoffset, int64_pair(out))
    TX_ARRAY("datetimeoffset_ex", int64_t, 2, fn_conv_py_datetime_ex_to_clr_datetimeoffset, int64_pair(out))
    TX_ARRAY("time_offset", int64_t, 2, fn_conv_py_time_to_clr_datetimeoffset, int64_pair(out))
    TX_ARRAY("decimal", uint32_t, 4, fn_conv_py_decimal_to_clr_decimal,
             Py_BuildValue("(kkkk)", out[0], out[1], out[2], out[3]))
    TX_ARRAY("guid", uint8_t, 16, fn_conv_py_uuid_to_clr_guid,
             PyBytes_FromStringAndSize(reinterpret_cast<const char*>(out), 16))
#undef TX_ARRAY
    if (is("string")) {
        // The -2 values are markers: a field that the converter leaves unwritten comes back as -2.
        PyStringArg out{-2, -2, nullptr};
        if (!parse(v, fn_conv_py_string_to_clr_string, &out))
            return nullptr;
        // The length is tested first because PyUnicode_DATA may be applied only to a str, and a
        // negative length means no text was passed. Equal pointers show that the converter lent
        // the str's own storage.
        bool zero_copy = out.length >= 0 && out.data == PyUnicode_DATA(v);
        // "N" hands over the new reference from lent_text, and a null there makes Py_BuildValue
        // fail with the exception already set. "O" takes its own reference to the bool.
        return Py_BuildValue("(iiNO)", out.length, out.kind, lent_text(out), zero_copy ? Py_True : Py_False);
    }
    if (is("strorpath")) {
        PyEphStrArg out{{-2, -2, nullptr}, nullptr};
        if (!parse(v, fn_conv_py_strorpath_to_clr_string, &out))
            return nullptr;
        // Built before the temporary is released, since the text may live inside it; lent_text has
        // made its copy by then.
        PyObject* result = Py_BuildValue("(iiNO)", out.value.length, out.value.kind, lent_text(out.value),
                                         out.temporary ? Py_True : Py_False);
        Py_XDECREF(out.temporary); // what the record's builder does after the call
        return result;
    }
    if (is("bytes")) {
        PyBytesArgBuilder builder; // released when this returns, as after a managed call
        if (!parse(v, fn_conv_py_bytes_to_clr_bytes, &builder))
            return nullptr;
        const PyBytesArg* info = builder.get_info();
        // Both branches yield an owned reference, which "N" then consumes; hence Py_NewRef for
        // None.
        PyObject* copy = info->length >= 0 ? PyBytes_FromStringAndSize(static_cast<const char*>(info->data), info->length)
                                           : Py_NewRef(Py_None);
        // The result is complete before the builder's destructor runs. The address goes out as a
        // plain number, good for comparing but not for reading through later.
        return Py_BuildValue("(iiNK)", info->acquired, info->length, copy,
                             static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(info->data)));
    }
    if (is("version")) {
        PySysVersionArg out{-2, {0, 0, 0, 0}};
        if (!parse(v, fn_conv_py_tuple_to_clr_version, &out))
            return nullptr;
        // A negative count gives an empty tuple, with the count itself still reported beside it.
        // For count 3 and parts 1, 2, 3, 0 the result is (3, (1, 2, 3)).
        PyObject* parts = PyTuple_New(out.count > 0 ? out.count : 0);
        // The loop is skipped if the tuple could not be made. PyTuple_SET_ITEM steals each new
        // integer, so nothing is released here.
        for (int i = 0; parts && i < out.count; ++i)
            PyTuple_SET_ITEM(parts, i, PyLong_FromLong(out.parts[i]));
        return parts ? Py_BuildValue("(iN)", out.count, parts) : nullptr;
    }
    // PyErr_Format always returns null, so this both sets the error and reports it.
    return PyErr_Format(PyExc_ValueError, "no converter '%s'", name);
}

PyObject* long_check(PyObject*, PyObject* value)
{
    // The check has three outcomes, and the negative one must be split off first: PyBool_FromLong
    // would turn it into True.
    int result = PyShLong_Check(value);
    if (result < 0)
        return nullptr;
    return PyBool_FromLong(result);
}

PyObject* decimal_from_words(PyObject*, PyObject* args)
{
    uint32_t words[4];
    if (!PyArg_ParseTuple(args, "(kkkk)", &words[0], &words[1], &words[2], &words[3]))
        return nullptr;
    PyObject* value = fn_conv_clr_decimal_to_py_decimal(words);
    if (!value)
        return nullptr;
    // The words are read again after the conversion, so a change the converter made to them in
    // place would show. "N" passes on the reference to the new value.
    return Py_BuildValue("(N(kkkk))", value, words[0], words[1], words[2], words[3]);
}

PyObject* version_to_tuple(PyObject*, PyObject* args)
{
    // Parts that the caller omits stay 0. The count is taken as given, not derived from the parts:
    // version_to_tuple(2, 1) converts count 2 with parts 1, 0, 0, 0.
    PySysVersionArg version{0, {0, 0, 0, 0}};
    if (!PyArg_ParseTuple(args, "i|iiii", &version.count, &version.parts[0], &version.parts[1],
                          &version.parts[2], &version.parts[3]))
        return nullptr;
    return fn_conv_clr_version_to_py_tuple(version);
}

// Must have static lifetime, because the function objects made from it keep pointing at its
// entries. The null entry ends the table.
PyMethodDef values_methods[] = {
    {"convert", convert, METH_VARARGS, "convert(converter, value) -> what crosses to the managed side"},
    {"long_check", long_check, METH_O, "long_check(value) -> whether the integer rule accepts it"},
    {"decimal_from_words", decimal_from_words, METH_VARARGS,
     "decimal_from_words((lo, mid, hi, flags)) -> (Decimal, the words afterwards)"},
    {"version_to_tuple", version_to_tuple, METH_VARARGS, "version_to_tuple(count, *parts) -> tuple or None"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_values(PyObject* module)
{
    // Interning comes before the functions are added, so none of them can be called through the
    // module without it. A failure returns -1, on which the module's init drops the module.
    if (fn_intern_identifiers() < 0)
        return -1;
    return PyModule_AddFunctions(module, values_methods);
}
