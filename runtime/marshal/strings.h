/* Strings lent to the managed side without copying, path strings, and the UTF-16 view of a str.
 *
 * A lent str is valid while the str lives (the call's argument tuple keeps it); a decoded path str is
 * kept by the record's temporary until the record's builder releases it. */
#ifndef TARNEX_MARSHAL_STRINGS_H
#define TARNEX_MARSHAL_STRINGS_H

#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"

/// A lent string plus the str that holds its data when the argument had to be decoded first.
struct PyEphStrArg {
    PyStringArg value;
    PyObject* temporary; ///< owned; null when the argument was a str or None
};

/// A str (no None or type test) into the record: kind, length and canonical data. 1, or 0 with
/// TypeError (not ready, unknown width) or OverflowError (more than 2^31-1 code points).
int fn_conv_py_string_to_clr_string_value(PyObject* text, PyStringArg* out);
/// Read table 0: the same steps.
int fn_read_py_string(PyObject* text, PyStringArg* out);
/// "O&": None gives length -1; a str (subclasses too) is lent; else the refusal naming String (PyShlErr_CannotBuild).
int fn_conv_py_string_to_clr_string(PyObject* value, PyStringArg* out);
/// "O&": None and str as above, else what PyUnicode_FSDecoder accepts (path-likes, bytes), whose
/// decoded str becomes `out->temporary`. `out->temporary` must be null on entry.
int fn_conv_py_strorpath_to_clr_string(PyObject* value, PyEphStrArg* out);

/// A str (subclasses too) encoded as UTF-16 with a byte-order mark: a new bytes object, or NULL with
/// The refusal naming Char (PyShlErr_CannotBuild) for other objects, or the encoder's error.
PyObject* fn_conv_py_string_to_utf16_bytes(PyObject* text);
/// Collection table 10: the str's UTF-16 code units; `*owner` (new reference) keeps them alive. 1 or 0.
int fn_clbk_ucol_get_unicode_bytes(PyObject* text, PyObject** owner, int32_t* count, const char16_t** units);

/// The length of a str whose storage is ready, or -1 while it is not (a legacy str before its first use):
/// the acceptance tests read it without raising.
Py_ssize_t fn_ready_text_length(PyObject* text);

#endif
