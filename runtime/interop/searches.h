// What a Python search answers the managed side: the list's own `index` and the like.
#ifndef TARNEX_INTEROP_SEARCHES_H
#define TARNEX_INTEROP_SEARCHES_H

#include "runtime/host/py_compat.h"

/// Takes the search's result over: 1 found, 0 for a ValueError (cleared), -1 with another error pending.
inline int search_answer(PyObject* result)
{
    if (result) {
        Py_DECREF(result);
        return 1;
    }
    if (!PyErr_ExceptionMatches(PyExc_ValueError))
        return -1;
    PyErr_Clear();
    return 0;
}

#endif
