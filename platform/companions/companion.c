/* Shared parts of the stand-in companion modules (see companion.h). */
#include "companion.h"

#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* ---- environment lists --------------------------------------------------------------------------------- */

/* Whether the comma-separated list in the variable `env_name` holds `item` (blanks around items ignored). */
static int env_list_has(const char *env_name, const char *item)
{
    const char *list = getenv(env_name);
    if (list == NULL)
        return 0;
    size_t item_length = strlen(item);
    while (*list) {
        while (*list == ' ' || *list == ',')
            ++list;
        const char *end = list;
        while (*end && *end != ',')
            ++end;
        const char *last = end;
        while (last > list && last[-1] == ' ')
            --last;
        if ((size_t)(last - list) == item_length && item_length > 0 && memcmp(list, item, item_length) == 0)
            return 1;
        list = end;
    }
    return 0;
}

static int check_refused(const char *short_name)
{
    char full_name[64];
    snprintf(full_name, sizeof full_name, "tarnex.%s", short_name);
    if (env_list_has("TARNEX_STANDIN_IMPORT_FAIL", short_name) || env_list_has("TARNEX_STANDIN_IMPORT_FAIL", full_name)) {
        PyErr_Format(PyExc_ImportError, "stand-in %s refused to import", short_name);
        return -1;
    }
    return 0;
}

PyObject *companion_create(PyModuleDef *definition, const char *short_name, int (*fill)(PyObject *module))
{
    if (check_refused(short_name) < 0)
        return NULL;
    PyObject *module = PyModule_Create(definition);
    if (module != NULL && fill(module) < 0)
        Py_CLEAR(module);
    return module;
}

/* ---- capsules ------------------------------------------------------------------------------------------ */

int companion_transfer_never(PyObject *Py_UNUSED(object), void **Py_UNUSED(out_handle))
{
    return 0;
}

int companion_add_capsule(PyObject *module, const char *full_name, const void *pointer)
{
    if (env_list_has("TARNEX_STANDIN_NOCAPSULE", full_name))
        return 0;
    const char *attribute = strrchr(full_name, '.');
    attribute = attribute ? attribute + 1 : full_name;
    PyObject *capsule = PyCapsule_New((void *)pointer, full_name, NULL);
    if (capsule == NULL)
        return -1;
    int rc = PyModule_AddObjectRef(module, attribute, capsule);
    Py_DECREF(capsule);
    return rc;
}

/* ---- version type -------------------------------------------------------------------------------------- */

/* The family's version layout: the terrava module reads these fields directly. */
typedef struct {
    PyObject_HEAD
    int32_t major, minor, patch, sub;
    PyObject *view;   /* owned str, set by the creator */
} version_object;

static char version_type_name[96];

static void version_dealloc(PyObject *self)
{
    Py_CLEAR(((version_object *)self)->view);
    Py_TYPE(self)->tp_free(self);
}

static PyObject *version_repr(PyObject *self)
{
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(self)->tp_name, ((version_object *)self)->view);
}

static PyObject *version_str(PyObject *self)
{
    return Py_NewRef(((version_object *)self)->view);
}

/* FNV-1a over the four parts as little-endian int32, the family's hash. */
static Py_hash_t version_hash(PyObject *self)
{
    version_object *v = (version_object *)self;
    int32_t parts[4] = {v->major, v->minor, v->patch, v->sub};
    uint32_t hash = 0x811C9DC5u;
    for (int i = 0; i < 4; ++i) {
        uint32_t part = (uint32_t)parts[i];
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (part >> (8 * byte)) & 0xFFu;
            hash *= 0x01000193u;
        }
    }
    Py_hash_t result = (Py_hash_t)(int32_t)hash;
    return result == -1 ? -2 : result;
}

static int version_order(const version_object *a, const version_object *b)
{
    const int32_t pa[4] = {a->major, a->minor, a->patch, a->sub};
    const int32_t pb[4] = {b->major, b->minor, b->patch, b->sub};
    for (int i = 0; i < 4; ++i)
        if (pa[i] != pb[i])
            return pa[i] < pb[i] ? -1 : 1;
    return 0;
}

static PyObject *version_richcompare(PyObject *a, PyObject *b, int op)
{
    if (Py_TYPE(a) != Py_TYPE(b))
        Py_RETURN_NOTIMPLEMENTED;
    int order = version_order((version_object *)a, (version_object *)b);
    Py_RETURN_RICHCOMPARE(order, 0, op);
}

static PyObject *version_get_part(PyObject *self, void *closure)
{
    version_object *v = (version_object *)self;
    const int32_t parts[4] = {v->major, v->minor, v->patch, v->sub};
    return PyLong_FromLong(parts[(intptr_t)closure]);
}

static PyObject *version_get_view(PyObject *self, void *Py_UNUSED(closure))
{
    return Py_NewRef(((version_object *)self)->view);
}

static PyGetSetDef version_getset[] = {
    {"major", version_get_part, NULL, NULL, (void *)0},
    {"minor", version_get_part, NULL, NULL, (void *)1},
    {"patch", version_get_part, NULL, NULL, (void *)2},
    {"sub", version_get_part, NULL, NULL, (void *)3},
    {"view", version_get_view, NULL, NULL, NULL},
    {NULL}
};

/* Static and not constructible from Python, like the family's own version type. */
static PyTypeObject version_type = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = version_type_name,
    .tp_basicsize = sizeof(version_object),
    .tp_dealloc = version_dealloc,
    .tp_repr = version_repr,
    .tp_hash = version_hash,
    .tp_str = version_str,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_richcompare = version_richcompare,
    .tp_getset = version_getset,
};

static PyObject *version_new(const int32_t parts[4], PyObject *view)
{
    version_object *v = PyObject_New(version_object, &version_type);
    if (v == NULL)
        return NULL;
    v->major = parts[0];
    v->minor = parts[1];
    v->patch = parts[2];
    v->sub = parts[3];
    v->view = Py_NewRef(view);
    return (PyObject *)v;
}

static PyObject *version_new_text(const int32_t parts[4], const char *view_text)
{
    PyObject *view = PyUnicode_FromString(view_text);
    if (view == NULL)
        return NULL;
    PyObject *v = version_new(parts, view);
    Py_DECREF(view);
    return v;
}

/* "a.b.c.d" (one to four parts, the rest 0) into int32 parts; 0 on a malformed text. */
static int parse_version_text(const char *text, int32_t parts[4])
{
    const char *p = text;
    for (int i = 0; i < 4; ++i)
        parts[i] = 0;
    for (int i = 0; i < 4; ++i) {
        char *end;
        errno = 0;
        long value = strtol(p, &end, 10);
        if (end == p || errno != 0 || value < INT32_MIN || value > INT32_MAX)
            return 0;
        parts[i] = (int32_t)value;
        if (*end == '\0')
            return 1;
        if (*end != '.')
            return 0;
        p = end + 1;
    }
    return 0;
}

/* One version attribute as its hook says: 0 and *out NULL when it must be left out. */
static int version_attribute(const char *hook_prefix, const char *short_name, const int32_t defaults[4],
                             const char *default_view, PyObject **out)
{
    char env_name[96];
    snprintf(env_name, sizeof env_name, "%s%s", hook_prefix, short_name);
    const char *hook = getenv(env_name);
    *out = NULL;
    if (hook == NULL)
        *out = version_new_text(defaults, default_view);
    else if (strcmp(hook, "missing") == 0)
        return 0;
    else if (strcmp(hook, "tuple") == 0)
        *out = Py_BuildValue("(iiii)", defaults[0], defaults[1], defaults[2], defaults[3]);
    else if (strcmp(hook, "str") == 0)
        *out = PyUnicode_FromString(default_view);
    else {
        int32_t parts[4];
        if (!parse_version_text(hook, parts)) {
            PyErr_Format(PyExc_ImportError, "stand-in %s: %s='%s' is not a version", short_name, env_name, hook);
            return -1;
        }
        *out = version_new_text(parts, hook);
    }
    return *out ? 0 : -1;
}

static PyObject *make_version(PyObject *Py_UNUSED(module), PyObject *args, PyObject *kwds)
{
    static char *keywords[] = {"major", "minor", "patch", "sub", "view", NULL};
    int32_t parts[4];
    PyObject *view = NULL;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "iiii|U:_make_version", keywords,
                                     &parts[0], &parts[1], &parts[2], &parts[3], &view))
        return NULL;
    if (view != NULL)
        return version_new(parts, view);
    char text[64];
    snprintf(text, sizeof text, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return version_new_text(parts, text);
}

static PyMethodDef make_version_def = {
    "_make_version", (PyCFunction)(void (*)(void))make_version, METH_VARARGS | METH_KEYWORDS,
    "_make_version(major, minor, patch, sub, view=None)\n--\n\n"
    "A version object of this module's _ModuleVersionType (for building fake companions in tests)."
};

/* Adds the version `attribute` as the hook named by `prefix` and `short_name` says (none when it says so). */
static int add_version_attribute(PyObject *module, const char *attribute, const char *prefix, const char *short_name,
                                 const int32_t parts[4], const char *text)
{
    PyObject *value;
    if (version_attribute(prefix, short_name, parts, text, &value) < 0)
        return -1;
    if (value == NULL)
        return 0;
    int rc = PyModule_AddObjectRef(module, attribute, value);
    Py_DECREF(value);
    return rc;
}

int companion_add_versions(PyObject *module, const char *module_name, const char *short_name)
{
    static const int32_t version[4] = {24, 6, 0, 0};
    static const int32_t threshold[4] = {24, 0, 0, 0};
    snprintf(version_type_name, sizeof version_type_name, "%s._ModuleVersionType", module_name);
    if (PyModule_AddType(module, &version_type) < 0)
        return -1;

    PyObject *name = PyUnicode_FromString(module_name);
    if (name == NULL)
        return -1;
    PyObject *helper = PyCFunction_NewEx(&make_version_def, NULL, name);
    Py_DECREF(name);
    if (helper == NULL)
        return -1;
    int rc = PyModule_AddObjectRef(module, make_version_def.ml_name, helper);
    Py_DECREF(helper);
    if (rc < 0)
        return -1;

    if (add_version_attribute(module, "VERSION", "TARNEX_STANDIN_VERSION_", short_name, version, "24.6.0.0") < 0)
        return -1;
    return add_version_attribute(module, "_BACKWARD_COMPATIBILITY_THRESHOLD", "TARNEX_STANDIN_THRESHOLD_",
                                 short_name, threshold, "24.0.0.0");
}

/* ---- the stand-in runtime ------------------------------------------------------------------------------ */

static companion_runtime runtime;
static int runtime_bound;

static void *find_symbol(const char *name)
{
    void *symbol = dlsym(RTLD_DEFAULT, name);
    if (symbol == NULL) {
        /* The shim may have loaded the runtime privately; find it by its soname then. */
        void *library = dlopen("libcoreclr.so", RTLD_NOW | RTLD_NOLOAD);
        if (library != NULL) {
            symbol = dlsym(library, name);
            dlclose(library);
        }
    }
    return symbol;
}

#define BIND(field, name)                                   \
    do {                                                    \
        void *symbol = find_symbol(name);                   \
        if (symbol == NULL)                                 \
            return NULL;                                    \
        memcpy(&bound.field, &symbol, sizeof symbol);       \
    } while (0)

/* Binds all entry points or none; a failed attempt is retried later, since the runtime loads late. */
static const companion_runtime *runtime_quiet(void)
{
    if (runtime_bound)
        return &runtime;
    companion_runtime bound;
    BIND(new_object, "standin_new_object");
    BIND(dup_handle, "standin_dup_handle");
    BIND(free_handle, "standin_free_handle");
    BIND(type_name, "standin_type_name");
    BIND(type_object_of, "standin_type_object_of");
    BIND(represented_type_name, "standin_represented_type_name");
    BIND(live_handles, "standin_live_handles");
    runtime = bound;
    runtime_bound = 1;
    return &runtime;
}

#undef BIND

const companion_runtime *companion_get_runtime(void)
{
    const companion_runtime *bound = runtime_quiet();
    if (bound == NULL)
        PyErr_SetString(PyExc_RuntimeError, "stand-in runtime not loaded");
    return bound;
}

PyObject *companion_str_or_none(const char *text)
{
    if (text == NULL)
        Py_RETURN_NONE;
    return PyUnicode_FromString(text);
}

/* ---- handle-backed objects ----------------------------------------------------------------------------- */

static companion_handle_kind *kinds;
static PyTypeObject *handle_base;
static char handle_base_name[96];

PyTypeObject *companion_handle_base(void)
{
    return handle_base;
}

static companion_handle_kind *kind_of(PyTypeObject *type)
{
    for (companion_handle_kind *kind = kinds; kind != NULL; kind = kind->next)
        if (kind->type != NULL && PyType_IsSubtype(type, kind->type))
            return kind;
    return NULL;
}

static const char *short_name(const char *dotted)
{
    const char *dot = strrchr(dotted, '.');
    return dot ? dot + 1 : dotted;
}

static PyObject *handle_new(PyTypeObject *type, PyObject *args, PyObject *kwds)
{
    companion_handle_kind *kind = kind_of(type);
    if (kind == NULL || kind->managed_name == NULL) {
        PyErr_Format(PyExc_TypeError, "cannot create '%s' instances", type->tp_name);
        return NULL;
    }
    PyObject *info = NULL;
    if (kind->info_from_args != NULL) {
        info = kind->info_from_args(args, kwds);
        if (info == NULL)
            return NULL;
    } else if (PyTuple_GET_SIZE(args) != 0 || (kwds != NULL && PyDict_GET_SIZE(kwds) != 0)) {
        PyErr_Format(PyExc_TypeError, "%s() takes no arguments", short_name(type->tp_name));
        return NULL;
    }
    const companion_runtime *rt = companion_get_runtime();
    if (rt == NULL) {
        Py_XDECREF(info);
        return NULL;
    }
    companion_handle_object *self = (companion_handle_object *)type->tp_alloc(type, 0);
    if (self == NULL) {
        Py_XDECREF(info);
        return NULL;
    }
    self->info = info;
    self->handle = rt->new_object(kind->managed_name);
    if (self->handle == NULL) {
        PyErr_Format(PyExc_RuntimeError, "the stand-in runtime cannot create a '%s'", kind->managed_name);
        Py_DECREF(self);
        return NULL;
    }
    return (PyObject *)self;
}

static void handle_dealloc(PyObject *self)
{
    PyTypeObject *type = Py_TYPE(self);
    companion_handle_object *object = (companion_handle_object *)self;
    if (object->handle != NULL) {
        const companion_runtime *rt = runtime_quiet();
        if (rt != NULL)
            rt->free_handle(object->handle);
        object->handle = NULL;
    }
    Py_CLEAR(object->info);
    type->tp_free(self);
    Py_DECREF(type);
}

static PyObject *handle_repr(PyObject *self)
{
    companion_handle_object *object = (companion_handle_object *)self;
    if (object->handle == NULL)
        return PyUnicode_FromFormat("<%s (null handle)>", Py_TYPE(self)->tp_name);
    const companion_runtime *rt = runtime_quiet();
    const char *managed = rt ? rt->type_name(object->handle) : NULL;
    return PyUnicode_FromFormat("<%s '%s'>", Py_TYPE(self)->tp_name, managed ? managed : "?");
}

static PyObject *handle_get_managed_type(PyObject *self, void *Py_UNUSED(closure))
{
    companion_handle_object *object = (companion_handle_object *)self;
    if (object->handle == NULL)
        Py_RETURN_NONE;
    const companion_runtime *rt = companion_get_runtime();
    if (rt == NULL)
        return NULL;
    return companion_str_or_none(rt->type_name(object->handle));
}

static PyObject *handle_get_address(PyObject *self, void *Py_UNUSED(closure))
{
    return PyLong_FromVoidPtr(((companion_handle_object *)self)->handle);
}

static PyGetSetDef handle_getset[] = {
    {"managed_type", handle_get_managed_type, NULL, "full name of the managed object's run-time type", NULL},
    {"_handle", handle_get_address, NULL, "the managed handle as an address (tests)", NULL},
    {NULL}
};

static int ready_base(const char *base_module)
{
    if (handle_base != NULL)
        return 0;
    /* The name must outlive the type: 3.8 uses the PyType_Spec name pointer as tp_name. */
    snprintf(handle_base_name, sizeof handle_base_name, "%s._ManagedObject", base_module);
    PyType_Slot slots[] = {
        {Py_tp_new, (void *)handle_new},
        {Py_tp_dealloc, (void *)handle_dealloc},
        {Py_tp_repr, (void *)handle_repr},
        {Py_tp_getset, handle_getset},
        {Py_tp_doc, (void *)"A Python object standing for one managed object of the stand-in runtime."},
        {0, NULL}
    };
    PyType_Spec spec = {handle_base_name, sizeof(companion_handle_object), 0,
                        Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE, slots};
    handle_base = (PyTypeObject *)PyType_FromSpec(&spec);
    return handle_base ? 0 : -1;
}

int companion_handle_ready(companion_handle_kind *kind, const char *base_module)
{
    if (ready_base(base_module) < 0)
        return -1;
    PyType_Slot slots[4];
    int n = 0;
    slots[n++] = (PyType_Slot){Py_tp_new, (void *)handle_new};
    if (kind->getset != NULL)
        slots[n++] = (PyType_Slot){Py_tp_getset, kind->getset};
    if (kind->repr != NULL)
        slots[n++] = (PyType_Slot){Py_tp_repr, (void *)kind->repr};
    slots[n] = (PyType_Slot){0, NULL};
    PyType_Spec spec = {kind->type_name, sizeof(companion_handle_object), 0, Py_TPFLAGS_DEFAULT, slots};
    PyObject *bases = PyTuple_Pack(1, (PyObject *)handle_base);
    if (bases == NULL)
        return -1;
    kind->type = (PyTypeObject *)PyType_FromSpecWithBases(&spec, bases);
    Py_DECREF(bases);
    if (kind->type == NULL)
        return -1;
    kind->next = kinds;
    kinds = kind;
    return 0;
}

int companion_add_handle_type(PyObject *module, companion_handle_kind *kind, const char *base_module)
{
    if (kind->type == NULL && companion_handle_ready(kind, base_module) < 0)
        return -1;
    return PyModule_AddType(module, kind->type);
}

int companion_dup_handle(void *handle, void **out_handle)
{
    if (handle == NULL) {
        *out_handle = NULL;
        return 1;
    }
    const companion_runtime *rt = companion_get_runtime();
    if (rt == NULL)
        return -1;
    *out_handle = rt->dup_handle(handle);
    if (*out_handle == NULL) {
        PyErr_SetString(PyExc_RuntimeError, "the stand-in runtime cannot duplicate a handle");
        return -1;
    }
    return 1;
}

int companion_handle_dup_any(PyObject *object, void **out_handle)
{
    if (handle_base == NULL || !PyObject_TypeCheck(object, handle_base))
        return 0;
    return companion_dup_handle(((companion_handle_object *)object)->handle, out_handle);
}

int companion_handle_to_clr(companion_handle_kind *kind, PyObject *object, void *out)
{
    void **slot = (void **)out;
    if (object == Py_None) {
        *slot = NULL;
        return 1;
    }
    if (!PyObject_TypeCheck(object, kind->type)) {
        PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", short_name(kind->type_name),
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    /* The instance's own handle, lent for the call: the managed side takes its own reference to keep it. */
    *slot = ((companion_handle_object *)object)->handle;
    return 1;
}

PyObject *companion_handle_wrap(companion_handle_kind *kind, void *handle)
{
    if (handle == NULL)
        Py_RETURN_NONE;
    companion_handle_object *self = (companion_handle_object *)kind->type->tp_alloc(kind->type, 0);
    if (self == NULL) {
        const companion_runtime *rt = runtime_quiet();
        if (rt != NULL)
            rt->free_handle(handle);
        return NULL;
    }
    self->handle = handle;   /* from here on dealloc releases it */
    if (kind->info_from_handle != NULL) {
        const companion_runtime *rt = companion_get_runtime();
        if (rt == NULL || (self->info = kind->info_from_handle(rt, handle)) == NULL) {
            Py_DECREF(self);
            return NULL;
        }
    }
    return (PyObject *)self;
}

PyObject *companion_handle_to_py(companion_handle_kind *kind, void *handle)
{
    return companion_handle_wrap(kind, handle);
}

int companion_handle_transfer(companion_handle_kind *kind, PyObject *object, void **out_handle)
{
    if (!PyObject_TypeCheck(object, kind->type))
        return 0;
    int accepted = companion_handle_dup_any(object, out_handle);
    if (accepted < 0) {
        PyErr_Clear();   /* a transfer only answers yes or no */
        return 0;
    }
    return accepted;
}
