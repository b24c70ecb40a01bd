/* By-reference and nullable argument records, and the handle holder. */
#include "runtime/marshal/arg_records.h"

#include "runtime/host/exchange_host.h"

int fn_conv_py_parbyref_to_clr_parbyref(PyObject* object, PyParamByRef* out)
{
    if (!PyList_CheckExact(object)) {
        PyErr_Format(PyExc_TypeError, "argument should be empty list or list contains default value, not '%.200s'",
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    out->list = object;
    if (PyList_GET_SIZE(object) == 0 || PyList_GET_ITEM(object, 0) == Py_None)
        return 1;
    // Held while it converts (the converter's own Python code may replace it) and until the call ends:
    // the converted value may point into it, and later arguments' code may change the list.
    Py_XSETREF(out->element, Py_NewRef(PyList_GET_ITEM(object, 0)));
    return out->converter(out->element, out->out) == 1 ? 1 : 0;
}

int fn_push_parbyref_outvalue(PyObject* list, PyObject* value)
{
    if (PyList_GET_SIZE(list) == 0) {
        if (PyList_Append(list, value) < 0)
            return -1;
        Py_DECREF(value);
        return 0;
    }
    // PyList_SetItem takes the reference even when it fails; the caller keeps its own on failure.
    Py_INCREF(value);
    if (PyList_SetItem(list, 0, value) < 0)
        return -1;
    Py_DECREF(value);
    return 0;
}

int fn_conv_py_nullable_to_clr_nullable(PyObject* object, PyNullableArg* out)
{
    if (object == Py_None)
        return 1;
    if (out->converter(object, out->out) != 1)
        return 0;
    out->has_value = 1;
    return 1;
}

PyTrPinHandleStack::~PyTrPinHandleStack()
{
    if (handed_out == 0 && slots[0])
        ExchangeHost::get_instance().free_instance(slots[0]);
}
