/* tarnex.brunol stand-in: the cast-result type and the factory the family takes from `_C_APIF`. */
#include "companion.h"

#define MODULE_NAME "tarnex.brunol"

typedef struct {
    PyObject_HEAD
    int code;
    PyObject *value;   /* owned, never NULL */
} cast_result_object;

static PyTypeObject cast_result_type;

/* Element 0 of `_C_APIF`: a new result from a status code and a borrowed value (NULL counts as None). */
static PyObject *cast_result_new(int code, PyObject *value)
{
    cast_result_object *self = PyObject_GC_New(cast_result_object, &cast_result_type);
    if (self == NULL)
        return NULL;
    self->code = code;
    self->value = Py_NewRef(value ? value : Py_None);
    PyObject_GC_Track(self);
    return (PyObject *)self;
}

static PyObject *cast_result_py_new(PyTypeObject *Py_UNUSED(type), PyObject *args, PyObject *kwds)
{
    static char *keywords[] = {"code", "value", NULL};
    int code;
    PyObject *value = Py_None;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "i|O:CastOpResult", keywords, &code, &value))
        return NULL;
    return cast_result_new(code, value);
}

static int cast_result_traverse(PyObject *self, visitproc visit, void *arg)
{
    Py_VISIT(((cast_result_object *)self)->value);
    return 0;
}

static int cast_result_clear(PyObject *self)
{
    Py_CLEAR(((cast_result_object *)self)->value);
    return 0;
}

static void cast_result_dealloc(PyObject *self)
{
    PyObject_GC_UnTrack(self);
    cast_result_clear(self);
    Py_TYPE(self)->tp_free(self);
}

static PyObject *cast_result_repr(PyObject *self)
{
    cast_result_object *result = (cast_result_object *)self;
    PyObject *value = result->value ? result->value : Py_None;
    return PyUnicode_FromFormat("CastOpResult(code=%d, value=%R)", result->code, value);
}

static PyObject *cast_result_get_code(PyObject *self, void *Py_UNUSED(closure))
{
    return PyLong_FromLong(((cast_result_object *)self)->code);
}

static PyObject *cast_result_get_value(PyObject *self, void *Py_UNUSED(closure))
{
    PyObject *value = ((cast_result_object *)self)->value;
    return Py_NewRef(value ? value : Py_None);
}

static PyGetSetDef cast_result_getset[] = {
    {"code", cast_result_get_code, NULL, "status of the cast (0: not castable)", NULL},
    {"value", cast_result_get_value, NULL, "the cast object, None when there is none", NULL},
    {NULL}
};

static PyTypeObject cast_result_type = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = MODULE_NAME ".CastOpResult",
    .tp_basicsize = sizeof(cast_result_object),
    .tp_dealloc = cast_result_dealloc,
    .tp_repr = cast_result_repr,
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_doc = "CastOpResult(code, value=None)\n--\n\nThe outcome of a cast helper: a status code and a value.",
    .tp_traverse = cast_result_traverse,
    .tp_clear = cast_result_clear,
    .tp_getset = cast_result_getset,
    .tp_new = cast_result_py_new,
};

typedef PyObject *(*cast_result_factory)(int code, PyObject *value);
static const cast_result_factory brunol_api[] = {cast_result_new};

static struct PyModuleDef brunol_def = {
    PyModuleDef_HEAD_INIT, MODULE_NAME, "Stand-in for the tarnex cast-result companion module.", -1, NULL,
};

static int brunol_fill(PyObject *module)
{
    if (companion_add_versions(module, MODULE_NAME, "brunol") < 0)
        return -1;
    if (PyModule_AddType(module, &cast_result_type) < 0)
        return -1;
    return companion_add_capsule(module, MODULE_NAME "._C_APIF", brunol_api);
}

COMPANION_INIT(brunol) { return companion_create(&brunol_def, "brunol", brunol_fill); }
