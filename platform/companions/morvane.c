/* tarnex.morvane stand-in: the reflection types (object, type, enumeration value) over managed handles. */
#include "companion.h"

#define MODULE_NAME "tarnex.morvane"

/* ---- kinds ------------------------------------------------------------------------------------------- */

static PyObject *info_get(PyObject *self, void *Py_UNUSED(closure))
{
    PyObject *info = ((companion_handle_object *)self)->info;
    return Py_NewRef(info ? info : Py_None);
}

/* The name as "<Type 'X'>" / "<Enum 'X'>". */
static PyObject *named_repr(PyObject *self, const char *what)
{
    PyObject *info = ((companion_handle_object *)self)->info;
    if (info == NULL || info == Py_None)
        return PyUnicode_FromFormat("<%s ?>", what);
    return PyUnicode_FromFormat("<%s '%U'>", what, info);
}

static PyObject *type_repr(PyObject *self)
{
    return named_repr(self, "Type");
}

static PyObject *enum_repr(PyObject *self)
{
    return named_repr(self, "Enum");
}

static PyObject *type_info(const companion_runtime *runtime, void *handle)
{
    return companion_str_or_none(runtime->represented_type_name(handle));
}

static PyObject *enum_info(const companion_runtime *runtime, void *handle)
{
    return companion_str_or_none(runtime->type_name(handle));
}

static PyGetSetDef type_getset[] = {
    {"full_name", info_get, NULL, "full name of the managed type this object represents", NULL},
    {NULL}
};

static PyGetSetDef enum_getset[] = {
    {"type_name", info_get, NULL, "full name of the managed enumeration type of the value", NULL},
    {NULL}
};

static companion_handle_kind object_kind = {MODULE_NAME ".Object", "System.Object"};
static companion_handle_kind type_kind = {MODULE_NAME ".Type", NULL, type_getset, NULL, type_info, type_repr};
static companion_handle_kind enum_kind = {MODULE_NAME ".Enum", NULL, enum_getset, NULL, enum_info, enum_repr};

COMPANION_HANDLE_API(type_kind);
COMPANION_HANDLE_API(enum_kind);

/* ---- Object: any managed object ---------------------------------------------------------------------- */

static PyObject *host_mark_key;

/* Whether the object's type (its own dictionary, not an inherited one) carries the family's host mark. The
 * family's wrapper types are static; a class statement that writes the mark makes no wrapper. */
static int has_host_mark(PyObject *object)
{
    if (PyType_HasFeature(Py_TYPE(object), Py_TPFLAGS_HEAPTYPE))
        return 0;
    PyObject *dict = compat_type_own_dict(Py_TYPE(object));
    if (dict == NULL)
        return 0;
    int found = PyDict_Contains(dict, host_mark_key);
    Py_DECREF(dict);
    if (found < 0) {
        PyErr_Clear();
        return 0;
    }
    return found;
}

/* A host-marked wrapper keeps its managed handle right after the object header. */
static int dup_marked(PyObject *object, void **out_handle)
{
    return companion_dup_handle(((void **)((char *)object + sizeof(PyObject)))[0], out_handle);
}

/* 1 with a new handle, 0 when the object is not a managed object, -1 with an error. */
static int object_handle(PyObject *object, void **out_handle)
{
    if (has_host_mark(object))
        return dup_marked(object, out_handle);
    return companion_handle_dup_any(object, out_handle);
}

static int object_to_clr(PyObject *object, void *out)
{
    if (object == Py_None) {
        *(void **)out = NULL;
        return 1;
    }
    int accepted = object_handle(object, (void **)out);
    if (accepted == 0)
        PyErr_Format(PyExc_TypeError, "can't build Object value from '%s'", Py_TYPE(object)->tp_name);
    return accepted > 0;
}

static PyObject *object_to_py(void *handle)
{
    return companion_handle_wrap(&object_kind, handle);
}

static int object_transfer(PyObject *object, void **out_handle)
{
    int accepted = object_handle(object, out_handle);
    if (accepted < 0) {
        PyErr_Clear();   /* a transfer only answers yes or no */
        return 0;
    }
    return accepted;
}

static const companion_converters object_api = {object_to_clr, object_to_py, object_transfer};

/* ---- module ------------------------------------------------------------------------------------------ */

static struct PyModuleDef morvane_def = {
    PyModuleDef_HEAD_INIT, MODULE_NAME, "Stand-in for the tarnex reflection companion module.", -1, NULL,
};

static int morvane_fill(PyObject *module)
{
    if (host_mark_key == NULL && (host_mark_key = PyUnicode_InternFromString("_tarnex_clr_host")) == NULL)
        return -1;
    if (companion_add_versions(module, MODULE_NAME, "morvane") < 0)
        return -1;
    companion_handle_kind *kinds[] = {&object_kind, &type_kind, &enum_kind};
    for (size_t i = 0; i < sizeof kinds / sizeof kinds[0]; ++i)
        if (companion_add_handle_type(module, kinds[i], MODULE_NAME) < 0)
            return -1;
    if (companion_add_capsule(module, MODULE_NAME "._C_APIT_Object", &object_api) < 0
        || companion_add_capsule(module, MODULE_NAME "._C_APIT_Type", &type_kind_api) < 0
        || companion_add_capsule(module, MODULE_NAME "._C_APIT_Enum", &enum_kind_api) < 0)
        return -1;
    return 0;
}

COMPANION_INIT(morvane) { return companion_create(&morvane_def, "morvane", morvane_fill); }
