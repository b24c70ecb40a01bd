/* Shared parts of the stand-in companion modules: test hooks, the version type, capsules, the lazily bound
   stand-in runtime and a handle-backed object type built from a table. Each companion links its own copy. */
#ifndef TARNEX_STANDIN_COMPANION_H
#define TARNEX_STANDIN_COMPANION_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <stdint.h>

#include "compat.h"

/* 3.8's PyMODINIT_FUNC carries no visibility, and the companions build with hidden visibility. */
#define COMPANION_INIT(name) __attribute__((visibility("default"))) PyMODINIT_FUNC PyInit_##name(void)

/* ---- capsules ------------------------------------------------------------------------------------------ */

/* What a converter capsule points at: three function pointers, laid out as an array. */
typedef int (*companion_to_clr_fn)(PyObject *object, void *out);
typedef PyObject *(*companion_to_py_fn)(void *value);
typedef int (*companion_transfer_fn)(PyObject *object, void **out_handle);

typedef struct {
    companion_to_clr_fn to_clr;        /* 0: "O&" converter, 1 or 0 with an error */
    companion_to_py_fn to_py;          /* 1: handle (taken over) or value record to a new object */
    companion_transfer_fn transfer;    /* 2: non-zero when accepted and a new handle written; never raises */
} companion_converters;

/* Value types are never managed objects of their own. */
int companion_transfer_never(PyObject *object, void **out_handle);

/* Adds the capsule `full_name` (static storage) as the attribute after its last dot, unless
   TARNEX_STANDIN_NOCAPSULE names it. */
int companion_add_capsule(PyObject *module, const char *full_name, const void *pointer);

/* ---- import hooks -------------------------------------------------------------------------------------- */

/* The companion's module made from `definition` and filled by `fill`; NULL with ImportError, before anything is
   made, when TARNEX_STANDIN_IMPORT_FAIL names it. */
PyObject *companion_create(PyModuleDef *definition, const char *short_name, int (*fill)(PyObject *module));

/* Readies `<module_name>._ModuleVersionType` and adds it with VERSION, _BACKWARD_COMPATIBILITY_THRESHOLD
   (as the TARNEX_STANDIN_VERSION_/THRESHOLD_<short_name> hooks say) and the `_make_version` helper. */
int companion_add_versions(PyObject *module, const char *module_name, const char *short_name);

/* ---- the stand-in runtime ------------------------------------------------------------------------------ */

typedef struct {
    void *(*new_object)(const char *type_full_name);
    void *(*dup_handle)(void *handle);
    void (*free_handle)(void *handle);
    const char *(*type_name)(void *handle);
    void *(*type_object_of)(void *handle);
    const char *(*represented_type_name)(void *type_handle);
    int (*live_handles)(void);
} companion_runtime;

/* The runtime's entry points, or NULL with RuntimeError when it is not loaded yet. */
const companion_runtime *companion_get_runtime(void);

/* 1 with a new handle to `handle` in `*out_handle` (NULL for a null handle), -1 with an error when the runtime
   is missing or cannot duplicate it. */
int companion_dup_handle(void *handle, void **out_handle);

/* A str from a C string the runtime returned, None for NULL. */
PyObject *companion_str_or_none(const char *text);

/* ---- handle-backed objects ----------------------------------------------------------------------------- */

/* A Python object standing for one managed object: the handle sits right after the header. */
typedef struct {
    PyObject_HEAD
    void *handle;       /* owned, may be NULL */
    PyObject *info;     /* what the kind keeps beside the handle, or NULL */
} companion_handle_object;

typedef struct companion_handle_kind companion_handle_kind;
struct companion_handle_kind {
    const char *type_name;        /* Python type, "tarnex.kestrine.Pen" */
    const char *managed_name;     /* managed type made by the Python constructor; NULL: not constructible */
    PyGetSetDef *getset;          /* the kind's own attributes, or NULL */
    /* Builds `info` from the constructor's arguments; NULL means the constructor takes none. */
    PyObject *(*info_from_args)(PyObject *args, PyObject *kwds);
    /* Builds `info` for a handle given by the managed side; NULL leaves it unset. */
    PyObject *(*info_from_handle)(const companion_runtime *runtime, void *handle);
    reprfunc repr;                /* NULL: the generic one */
    PyTypeObject *type;           /* made by companion_handle_ready */
    companion_handle_kind *next;
};

/* Makes the kind's type (deriving from the module's `_ManagedObject` base, made on first use). */
int companion_handle_ready(companion_handle_kind *kind, const char *base_module);
/* Adds the kind's type to `module`, made first when it is not yet (its base from `base_module`). */
int companion_add_handle_type(PyObject *module, companion_handle_kind *kind, const char *base_module);
PyTypeObject *companion_handle_base(void);

int companion_handle_to_clr(companion_handle_kind *kind, PyObject *object, void *out);
PyObject *companion_handle_to_py(companion_handle_kind *kind, void *handle);
int companion_handle_transfer(companion_handle_kind *kind, PyObject *object, void **out_handle);

/* A new object of `kind` owning `handle` (NULL handle gives None). On failure the handle is released. */
PyObject *companion_handle_wrap(companion_handle_kind *kind, void *handle);

/* A new handle for an instance of any handle kind of this module (NULL for a null handle); -1 with an error
   when the runtime is missing, 0 when `object` is no such instance. */
int companion_handle_dup_any(PyObject *object, void **out_handle);

/* The three capsule positions of a handle kind, generated once per kind variable. */
#define COMPANION_HANDLE_API(kind)                                                                           \
    static int kind##_to_clr(PyObject *object, void *out) { return companion_handle_to_clr(&kind, object, out); } \
    static PyObject *kind##_to_py(void *handle) { return companion_handle_to_py(&kind, handle); }             \
    static int kind##_transfer(PyObject *object, void **out_handle)                                          \
    {                                                                                                        \
        return companion_handle_transfer(&kind, object, out_handle);                                         \
    }                                                                                                        \
    static const companion_converters kind##_api = {kind##_to_clr, kind##_to_py, kind##_transfer}

#endif
