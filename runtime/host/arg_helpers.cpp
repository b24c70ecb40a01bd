/* Argument-count and index helpers. */
#include "runtime/host/arg_helpers.h"

int fn_check_args_count_out_of_range(int64_t given, const char* name, int64_t min, int64_t max)
{
    if (given >= min && given <= max)
        return 0;
    int64_t bound = given < min ? min : max;
    const char* how = min == max ? "exactly" : given < min ? "at least" : "at most";
    PyErr_Format(PyExc_TypeError, "%.150s%s takes %s %d argument%s (%zd given)", name ? name : "function",
                 name ? "()" : "", how, (int)bound, bound == 1 ? "" : "s", (Py_ssize_t)given);
    return 1;
}

int fn_conv_py_obj_to_ssize_t(PyObject* object, Py_ssize_t* out)
{
    if (!PyIndex_Check(object)) {
        PyErr_Format(PyExc_TypeError, "argument should be integer or None, not '%.200s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    Py_ssize_t value = PyNumber_AsSsize_t(object, PyExc_OverflowError);
    if (value == -1 && PyErr_Occurred())
        return 0;
    *out = value;
    return 1;
}

int fn_conv_py_optional_to_ssize_t(PyObject* args, Py_ssize_t* out)
{
    PyObject* item = PyTuple_GET_ITEM(args, 0);
    return item == Py_None ? 1 : fn_conv_py_obj_to_ssize_t(item, out);
}

PyObject* fn_iterator_of(PyObject* argument)
{
    PyObject* iterator = PyObject_GetIter(argument);
    if (!iterator && !PyErr_Occurred())
        PyErr_SetString(PyExc_ValueError, "argument must be iterable");
    return iterator;
}
