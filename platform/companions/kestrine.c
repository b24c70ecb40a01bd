/* tarnex.kestrine stand-in: the drawing types (colour and point values, handle-backed drawing objects) and
   their converter capsules, plus the drawing2d submodule. */
#include "companion.h"
#include <uchar.h> /* char16_t, which the shared record header uses */

#include "runtime/marshal/abi.h"

#include <stddef.h>

/* Provides drawing types to Python together with capsules of C converters that move them to and
   from the managed side. Two kinds of type live here: small value records copied in and out by
   code in this file, and handle-backed objects described by kind tables and handled by the shared
   companion code. Filling the module readies the types before it publishes the capsules that use
   them, and builds the submodule last. Each converter reports failure as 0 or NULL with a Python
   exception set, while the transfer position never raises. */
#define MODULE_NAME "tarnex.kestrine"
#define DRAWING2D_NAME "tarnex.kestrine.drawing2d"

/* ---- Color: an 8-byte value record ----------------------------------------------------------------------- */

/* ShlColorObject comes from the shared record header. */

typedef struct {
    PyObject_HEAD
    ShlColorObject value;
} color_object;

/* Tentative definition: the functions below need the type's address, and the full initialiser
   further down needs those functions. */
static PyTypeObject color_type;

/* Accepts unsigned 32-bit ARGB values and the signed form .NET's ToArgb gives. */
static int argb_from_int(PyObject *number, uint32_t *out)
{
    /* An integer too large for long long returns -1 with `overflow` set and no exception, while a
       real error returns -1 with an exception. A plain -1 is valid input, so the error indicator
       has to be consulted as well. */
    int overflow;
    long long value = PyLong_AsLongLongAndOverflow(number, &overflow);
    if (value == -1 && PyErr_Occurred())
        return 0;
    /* The accepted range runs from -2147483648 to 4294967295, and the cast wraps negatives modulo
       2^32. For example, -16777216 and 4278190080 both become 0xFF000000. */
    if (overflow != 0 || value < INT32_MIN || value > (long long)UINT32_MAX) {
        PyErr_Format(PyExc_OverflowError, "value '%R' is out of the ARGB range", number);
        return 0;
    }
    *out = (uint32_t)value;
    return 1;
}

/* Copies the record, so the caller's memory need not outlive the call. PyObject_New leaves the
   fields after the header uninitialised, which is why `value` must be assigned before the object
   is returned. */
static PyObject *color_from_record(const ShlColorObject *record)
{
    color_object *self = PyObject_New(color_object, &color_type);
    if (self != NULL)
        self->value = *record;
    return (PyObject *)self;
}

static PyObject *color_new(PyTypeObject *type, PyObject *args, PyObject *kwds)
{
    static char *keywords[] = {"argb", "known_color", NULL};
    PyObject *argb;
    unsigned int known = 0;
    /* `argb` must be an int, and it is a borrowed reference. Its range is checked before the
       object is allocated, so a failed conversion has nothing to release. */
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "O!|I:Color", keywords, &PyLong_Type, &argb, &known))
        return NULL;
    ShlColorObject record = {0, known};
    if (!argb_from_int(argb, &record.argb))
        return NULL;
    color_object *self = (color_object *)type->tp_alloc(type, 0);
    if (self != NULL)
        self->value = record;
    return (PyObject *)self;
}

static PyObject *color_from_argb(PyObject *Py_UNUSED(cls), PyObject *args)
{
    /* The "b" format accepts 0 to 255 and raises OverflowError outside it, so the components need
       no further check. Alpha comes first. */
    unsigned char a, r, g, b;
    if (!PyArg_ParseTuple(args, "bbbb:from_argb", &a, &r, &g, &b))
        return NULL;
    /* The casts matter: an unsigned char promotes to signed int, where shifting 255 left by 24
       would overflow. from_argb(255, 18, 52, 86) gives 0xFF123456, with no known-colour code. */
    ShlColorObject record = {((uint32_t)a << 24) | ((uint32_t)r << 16) | ((uint32_t)g << 8) | b, 0};
    return color_from_record(&record);
}

static PyObject *color_repr(PyObject *self)
{
    const ShlColorObject *v = &((color_object *)self)->value;
    /* The longest text, with ten digits for known_color, takes 41 characters plus the terminator,
       so 48 bytes are enough. */
    char text[48];
    if (v->known_color != 0)
        snprintf(text, sizeof text, "Color(0x%08X, known_color=%u)", v->argb, v->known_color);
    else
        snprintf(text, sizeof text, "Color(0x%08X)", v->argb);
    return PyUnicode_FromString(text);
}

static Py_hash_t color_hash(PyObject *self)
{
    /* Packs the same two fields that equality compares, so equal colours hash alike. A hash of -1
       is reserved to signal an error, hence the replacement by -2. */
    const ShlColorObject *v = &((color_object *)self)->value;
    Py_hash_t hash = (Py_hash_t)(((uint64_t)v->known_color << 32) | v->argb);
    return hash == -1 ? -2 : hash;
}

static PyObject *color_richcompare(PyObject *a, PyObject *b, int op)
{
    /* NotImplemented lets Python try the other operand and then its defaults: comparing with an
       int using == ends up False, and ordering two colours raises TypeError. Only `b` needs
       checking, since the slot is called with an instance of this type first. */
    if (!PyObject_TypeCheck(b, &color_type) || (op != Py_EQ && op != Py_NE))
        Py_RETURN_NOTIMPLEMENTED;
    const ShlColorObject *x = &((color_object *)a)->value, *y = &((color_object *)b)->value;
    int equal = x->argb == y->argb && x->known_color == y->known_color;
    return PyBool_FromLong(op == Py_EQ ? equal : !equal);
}

/* One getter serves all the attributes; the closure holds a selector, not a pointer. For
   0x80FF1020 selectors 1 to 4 give 128, 255, 16 and 32. */
static PyObject *color_get(PyObject *self, void *closure)
{
    const ShlColorObject *v = &((color_object *)self)->value;
    switch ((intptr_t)closure) {
    case 0: return PyLong_FromUnsignedLong(v->argb);
    case 1: return PyLong_FromUnsignedLong((v->argb >> 24) & 0xFF);
    case 2: return PyLong_FromUnsignedLong((v->argb >> 16) & 0xFF);
    case 3: return PyLong_FromUnsignedLong((v->argb >> 8) & 0xFF);
    case 4: return PyLong_FromUnsignedLong(v->argb & 0xFF);
    default: return PyLong_FromUnsignedLong(v->known_color);
    }
}

/* The numbers must match the cases in color_get. No setters are given, which keeps a colour's hash
   stable while it is a dictionary key. */
static PyGetSetDef color_getset[] = {
    {"argb", color_get, NULL, "the 32-bit ARGB value", (void *)0},
    {"a", color_get, NULL, NULL, (void *)1},
    {"r", color_get, NULL, NULL, (void *)2},
    {"g", color_get, NULL, NULL, (void *)3},
    {"b", color_get, NULL, NULL, (void *)4},
    {"known_color", color_get, NULL, "the known-colour code, 0 for none", (void *)5},
    {NULL}
};

static PyMethodDef color_methods[] = {
    {"from_argb", color_from_argb, METH_VARARGS | METH_CLASS, "from_argb(a, r, g, b)\n--\n\nA colour from its four components."},
    {NULL}
};

/* Without Py_TPFLAGS_BASETYPE the type cannot be subclassed, so from_argb can ignore its class
   argument and build a plain Color. PyModule_AddType readies this static type during the fill. */
static PyTypeObject color_type = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = MODULE_NAME ".Color",
    .tp_basicsize = sizeof(color_object),
    .tp_repr = color_repr,
    .tp_hash = color_hash,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "Color(argb, known_color=0)\n--\n\nAn ARGB colour value.",
    .tp_richcompare = color_richcompare,
    .tp_methods = color_methods,
    .tp_getset = color_getset,
    .tp_new = color_new,
};

/* Writes the record to `out` and returns 1, or returns 0 with an error. A failure may leave the
   record partly written: for an out-of-range int, known_color is already 0 while argb is
   untouched. */
static int color_to_clr(PyObject *object, void *out)
{
    ShlColorObject *record = (ShlColorObject *)out;
    if (PyObject_TypeCheck(object, &color_type)) {
        *record = ((color_object *)object)->value;
        return 1;
    }
    if (PyLong_Check(object)) {
        record->known_color = 0;
        return argb_from_int(object, &record->argb);
    }
    PyErr_Format(PyExc_TypeError, "can't build Color value from '%s'", Py_TYPE(object)->tp_name);
    return 0;
}

static PyObject *color_to_py(void *record)
{
    return color_from_record((const ShlColorObject *)record);
}

static const companion_converters color_api = {color_to_clr, color_to_py, companion_transfer_never};

/* ---- PointF: an {x, y} single-precision record --------------------------------------------------------- */

/* ShlPointFObject comes from the shared record header. */

typedef struct {
    PyObject_HEAD
    ShlPointFObject value;
} point_object;

static PyTypeObject point_type;

static PyObject *point_from_record(const ShlPointFObject *record)
{
    point_object *self = PyObject_New(point_object, &point_type);
    if (self != NULL)
        self->value = *record;
    return (PyObject *)self;
}

/* Both coordinates are optional and are narrowed to single precision, so PointF(0.1).x reads back
   as 0.10000000149011612. */
static PyObject *point_new(PyTypeObject *type, PyObject *args, PyObject *kwds)
{
    static char *keywords[] = {"x", "y", NULL};
    float x = 0, y = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "|ff:PointF", keywords, &x, &y))
        return NULL;
    point_object *self = (point_object *)type->tp_alloc(type, 0);
    if (self != NULL)
        self->value = (ShlPointFObject){x, y};
    return (PyObject *)self;
}

static PyObject *point_repr(PyObject *self)
{
    const ShlPointFObject *v = &((point_object *)self)->value;
    /* PyUnicode_FromFormat has no floating-point conversion, so the coordinates are boxed and
       printed through their repr. Each step runs only if the one before succeeded, and Py_XDECREF
       accepts the NULLs a failure leaves. */
    PyObject *x = PyFloat_FromDouble(v->x), *y = x ? PyFloat_FromDouble(v->y) : NULL;
    PyObject *text = y ? PyUnicode_FromFormat("PointF(%R, %R)", x, y) : NULL;
    Py_XDECREF(x);
    Py_XDECREF(y);
    return text;
}

static PyObject *point_richcompare(PyObject *a, PyObject *b, int op)
{
    if (!PyObject_TypeCheck(b, &point_type) || (op != Py_EQ && op != Py_NE))
        Py_RETURN_NOTIMPLEMENTED;
    const ShlPointFObject *p = &((point_object *)a)->value, *q = &((point_object *)b)->value;
    /* Floating-point comparison applies: 0.0 equals -0.0, and a point holding a NaN is unequal
       even to itself. */
    int equal = p->x == q->x && p->y == q->y;
    return PyBool_FromLong(op == Py_EQ ? equal : !equal);
}

/* A NULL closure selects x and any other value selects y. */
static PyObject *point_get(PyObject *self, void *closure)
{
    const ShlPointFObject *v = &((point_object *)self)->value;
    return PyFloat_FromDouble(closure ? v->y : v->x);
}

static PyGetSetDef point_getset[] = {
    {"x", point_get, NULL, NULL, NULL},
    {"y", point_get, NULL, NULL, (void *)1},
    {NULL}
};

/* Points compare by value but are deliberately unhashable: hash() raises TypeError, so they cannot
   be set members or dictionary keys. */
static PyTypeObject point_type = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = MODULE_NAME ".PointF",
    .tp_basicsize = sizeof(point_object),
    .tp_repr = point_repr,
    .tp_hash = PyObject_HashNotImplemented,
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_doc = "PointF(x=0.0, y=0.0)\n--\n\nA point with single-precision coordinates.",
    .tp_richcompare = point_richcompare,
    .tp_getset = point_getset,
    .tp_new = point_new,
};

/* Takes a PointF or an (x, y) pair. */
static int point_to_clr(PyObject *object, void *out)
{
    ShlPointFObject *record = (ShlPointFObject *)out;
    if (PyObject_TypeCheck(object, &point_type)) {
        *record = ((point_object *)object)->value;
        return 1;
    }
    /* Only a tuple, or a subclass of it, of exactly two items counts as a pair; a list goes on to
       the TypeError below. */
    if (PyTuple_Check(object) && PyTuple_GET_SIZE(object) == 2) {
        /* -1.0 is both a legal coordinate and the error result, so the error indicator decides.
           The record is written only after both items convert, leaving `out` untouched on failure. */
        double x = PyFloat_AsDouble(PyTuple_GET_ITEM(object, 0));
        if (x == -1.0 && PyErr_Occurred())
            return 0;
        double y = PyFloat_AsDouble(PyTuple_GET_ITEM(object, 1));
        if (y == -1.0 && PyErr_Occurred())
            return 0;
        *record = (ShlPointFObject){(float)x, (float)y};
        return 1;
    }
    PyErr_Format(PyExc_TypeError, "can't build PointF value from '%s'", Py_TYPE(object)->tp_name);
    return 0;
}

static PyObject *point_to_py(void *record)
{
    return point_from_record((const ShlPointFObject *)record);
}

static const companion_converters point_api = {point_to_clr, point_to_py, companion_transfer_never};

/* ---- handle-backed drawing objects --------------------------------------------------------------------- */

/* A Font keeps its name and size beside the handle, as (name, size); None for fonts made by managed code. */
static PyObject *font_info_from_args(PyObject *args, PyObject *kwds)
{
    static char *keywords[] = {"name", "size", NULL};
    PyObject *name;
    double size;
    /* "U" insists on a str and lends the reference; the "O" in Py_BuildValue below takes the
       tuple's own reference to it. */
    if (!PyArg_ParseTupleAndKeywords(args, kwds, "Ud:Font", keywords, &name, &size))
        return NULL;
    return Py_BuildValue("(Od)", name, size);
}

static PyObject *font_get(PyObject *self, void *closure)
{
    /* The closure is the index into the (name, size) tuple. The item is borrowed from the tuple,
       so a new reference is made for the caller. */
    PyObject *info = ((companion_handle_object *)self)->info;
    if (info == NULL)
        Py_RETURN_NONE;
    return Py_NewRef(PyTuple_GET_ITEM(info, (intptr_t)closure));
}

static PyGetSetDef font_getset[] = {
    {"name", font_get, NULL, "the family name given to the constructor", (void *)0},
    {"size", font_get, NULL, "the size in points given to the constructor", (void *)1},
    {NULL}
};

/* Fields left out of these initialisers are NULL, so apart from Font the constructors take no
   arguments, and all use the generic repr. Font also lacks info_from_handle, so a font wrapped
   from a managed handle has no info and its attributes read None. The variables cannot be const
   because readying a kind stores its type here. */
static companion_handle_kind brush_kind = {MODULE_NAME ".Brush", "System.Drawing.Brush"};
static companion_handle_kind pen_kind = {MODULE_NAME ".Pen", "System.Drawing.Pen"};
static companion_handle_kind font_kind = {MODULE_NAME ".Font", "System.Drawing.Font", font_getset, font_info_from_args};
static companion_handle_kind graphics_kind = {MODULE_NAME ".Graphics", "System.Drawing.Graphics"};
static companion_handle_kind string_format_kind = {MODULE_NAME ".StringFormat", "System.Drawing.StringFormat"};
static companion_handle_kind texture_brush_kind = {MODULE_NAME ".TextureBrush", "System.Drawing.TextureBrush"};
static companion_handle_kind graphics_path_kind = {DRAWING2D_NAME ".GraphicsPath", "System.Drawing.Drawing2D.GraphicsPath"};
static companion_handle_kind matrix_kind = {DRAWING2D_NAME ".Matrix", "System.Drawing.Drawing2D.Matrix"};

/* Each line defines three static functions bound to one kind and a `<kind>_api` table. The
   argument must be the kind variable itself, since its name is pasted into the names that the
   entry tables below refer to. */
COMPANION_HANDLE_API(brush_kind);
COMPANION_HANDLE_API(pen_kind);
COMPANION_HANDLE_API(font_kind);
COMPANION_HANDLE_API(graphics_kind);
COMPANION_HANDLE_API(string_format_kind);
COMPANION_HANDLE_API(texture_brush_kind);
COMPANION_HANDLE_API(graphics_path_kind);
COMPANION_HANDLE_API(matrix_kind);

/* Ties a kind to its capsule name and converters, so one loop can register them all. The capsule
   name is a literal because companion_add_capsule requires static storage. */
typedef struct {
    companion_handle_kind *kind;
    const char *capsule;
    const companion_converters *api;
} handle_entry;

static const handle_entry drawing_entries[] = {
    {&brush_kind, MODULE_NAME "._C_APIT_Brush", &brush_kind_api},
    {&pen_kind, MODULE_NAME "._C_APIT_Pen", &pen_kind_api},
    {&font_kind, MODULE_NAME "._C_APIT_Font", &font_kind_api},
    {&graphics_kind, MODULE_NAME "._C_APIT_Graphics", &graphics_kind_api},
    {&string_format_kind, MODULE_NAME "._C_APIT_StringFormat", &string_format_kind_api},
    {&texture_brush_kind, MODULE_NAME "._C_APIT_TextureBrush", &texture_brush_kind_api},
};

static const handle_entry drawing2d_entries[] = {
    {&graphics_path_kind, DRAWING2D_NAME "._C_APIT_GraphicsPath", &graphics_path_kind_api},
    {&matrix_kind, DRAWING2D_NAME "._C_APIT_Matrix", &matrix_kind_api},
};

/* MODULE_NAME is passed as the base module even for the drawing2d entries, so both modules' types
   share one base. It stops at the first failure without undoing earlier additions; the callers
   abandon the module. */
static int add_handle_types(PyObject *module, const handle_entry *entries, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (companion_add_handle_type(module, entries[i].kind, MODULE_NAME) < 0)
            return -1;
        if (companion_add_capsule(module, entries[i].capsule, entries[i].api) < 0)
            return -1;
    }
    return 0;
}

/* ---- modules ------------------------------------------------------------------------------------------- */

static struct PyModuleDef drawing2d_def = {
    PyModuleDef_HEAD_INIT, DRAWING2D_NAME, "Stand-in drawing2d types (graphics paths, matrices).", -1, NULL,
};

static struct PyModuleDef kestrine_def = {
    PyModuleDef_HEAD_INIT, MODULE_NAME, "Stand-in for the tarnex drawing companion module.", -1, NULL,
};

/* Returns a new reference, or NULL with an error after releasing the module. */
static PyObject *make_drawing2d(void)
{
    PyObject *module = PyModule_Create(&drawing2d_def);
    if (module == NULL)
        return NULL;
    if (add_handle_types(module, drawing2d_entries, sizeof drawing2d_entries / sizeof drawing2d_entries[0]) < 0) {
        Py_DECREF(module);
        return NULL;
    }
    /* Reachable both as an attribute and by import name. */
    PyObject *modules = PyImport_GetModuleDict();
    /* After loading the parent, the import system looks for the full dotted name in sys.modules
       before it asks for a package path, so this entry is enough for `import
       tarnex.kestrine.drawing2d`. The dictionary takes its own reference; ours goes to the caller. */
    if (PyDict_SetItemString(modules, DRAWING2D_NAME, module) < 0) {
        Py_DECREF(module);
        return NULL;
    }
    return module;
}

static int kestrine_fill(PyObject *module)
{
    if (companion_add_versions(module, MODULE_NAME, "kestrine") < 0)
        return -1;
    /* Must come before the value capsules are added: it readies the two static types, which their
       converters use to make objects. */
    if (PyModule_AddType(module, &color_type) < 0 || PyModule_AddType(module, &point_type) < 0)
        return -1;
    if (add_handle_types(module, drawing_entries, sizeof drawing_entries / sizeof drawing_entries[0]) < 0)
        return -1;
    if (companion_add_capsule(module, MODULE_NAME "._C_APITV1_Color", &color_api) < 0
        || companion_add_capsule(module, MODULE_NAME "._C_APITV1_PointF", &point_api) < 0)
        return -1;
    /* Built last because it adds an entry to sys.modules: a failure in any earlier step leaves no
       submodule registered there. */
    PyObject *drawing2d = make_drawing2d();
    if (drawing2d == NULL)
        return -1;
    /* PyModule_AddObjectRef takes its own reference on success and none on failure, so ours is
       dropped in both cases. */
    int rc = PyModule_AddObjectRef(module, "drawing2d", drawing2d);
    Py_DECREF(drawing2d);
    return rc;
}

COMPANION_INIT(kestrine) { return companion_create(&kestrine_def, "kestrine", kestrine_fill); }
