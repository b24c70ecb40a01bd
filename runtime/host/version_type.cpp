/* The module version type and the version-checked import of companion modules. */
#include "runtime/host/version_type.h"

#include <cstring>
#include <structmember.h>

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"

const PyShRefVersion RefVer_kestrine_09723943 = {24, 5, 3, 0};
const PyShRefVersion RefVer_morvane_C6067AD5 = {24, 5, 3, 0};
const PyShRefVersion RefVer_taskel_37FB89B0 = {24, 5, 3, 0};
const PyShRefVersion RefVer_brunol_15FC0AB4 = {24, 5, 3, 0};

namespace {

int compare_parts(const int32_t* a, const int32_t* b)
{
    for (int i = 0; i < 4; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

void parts_of(PyObject* version, int32_t* out)
{
    auto* v = (PyShVersionObject*)version;
    out[0] = v->major;
    out[1] = v->minor;
    out[2] = v->patch;
    out[3] = v->sub;
}

// A companion's attribute is read by layout, so it must be a version object of the family: the
// same instance size, a type named "..._ModuleVersionType", and a str view. Anything else counts as
// a missing attribute rather than memory to read.
bool is_family_version(PyObject* object)
{
    PyTypeObject* type = Py_TYPE(object);
    if (type->tp_basicsize != (Py_ssize_t)sizeof(PyShVersionObject) || type->tp_itemsize != 0)
        return false;
    const char* name = type->tp_name;
    static const char suffix[] = "_ModuleVersionType";
    size_t length = strlen(name), suffix_length = sizeof(suffix) - 1;
    if (length < suffix_length || strcmp(name + length - suffix_length, suffix) != 0)
        return false;
    if (length > suffix_length && name[length - suffix_length - 1] != '.')
        return false;
    PyObject* view = ((PyShVersionObject*)object)->view;
    return view && PyUnicode_Check(view);
}

PyObject* family_version_attr(PyObject* module, PyObject* name)
{
    PyOwnedRef value(PyObject_GetAttr(module, name));
    if (!value) {
        PyErr_Clear();
        return nullptr;
    }
    return is_family_version(value.get()) ? value.release() : nullptr;
}

/// As family_version_attr, raising the ImportError that names the missing `attribute` of `dependency`.
PyObject* required_version_attr(PyObject* module, PyObject* name, const char* attribute, const char* dependency)
{
    PyObject* value = family_version_attr(module, name);
    if (!value)
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s module found does not "
                     "have '%s' attribute to check version compatibility.",
                     dependency, dependency, attribute);
    return value;
}

void version_dealloc(PyObject* self)
{
    Py_XDECREF(((PyShVersionObject*)self)->view);
    Py_TYPE(self)->tp_free(self);
}

PyObject* version_repr(PyObject* self)
{
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(self)->tp_name, ((PyShVersionObject*)self)->view);
}

PyObject* version_str(PyObject* self)
{
    return Py_NewRef(((PyShVersionObject*)self)->view);
}

Py_hash_t version_hash(PyObject* self)
{
    auto* v = (PyShVersionObject*)self;
    return fn_version_hash(v->major, v->minor, v->patch, v->sub);
}

PyObject* version_richcompare(PyObject* a, PyObject* b, int op)
{
    if (Py_TYPE(a) != &PyShVersionType || Py_TYPE(b) != &PyShVersionType)
        Py_RETURN_NOTIMPLEMENTED;
    int32_t pa[4], pb[4];
    parts_of(a, pa);
    parts_of(b, pb);
    int c = compare_parts(pa, pb);
    Py_RETURN_RICHCOMPARE(c, 0, op);
}

PyObject* get_major(PyObject* self, void*) { return PyLong_FromLong(((PyShVersionObject*)self)->major); }
PyObject* get_minor(PyObject* self, void*) { return PyLong_FromLong(((PyShVersionObject*)self)->minor); }
PyObject* get_patch(PyObject* self, void*) { return PyLong_FromLong(((PyShVersionObject*)self)->patch); }
PyObject* get_sub(PyObject* self, void*) { return PyLong_FromLong(((PyShVersionObject*)self)->sub); }
PyObject* get_view(PyObject* self, void*) { return Py_NewRef(((PyShVersionObject*)self)->view); }

PyGetSetDef version_getset[] = {
    {"major", get_major, nullptr, nullptr, nullptr},
    {"minor", get_minor, nullptr, nullptr, nullptr},
    {"patch", get_patch, nullptr, nullptr, nullptr},
    {"sub", get_sub, nullptr, nullptr, nullptr},
    {"view", get_view, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

} // namespace

PyTypeObject PyShVersionType = {
    PyVarObject_HEAD_INIT(nullptr, 0)
    "tarnex.terrava._ModuleVersionType",   /* tp_name */
    sizeof(PyShVersionObject),             /* tp_basicsize */
    0,                                     /* tp_itemsize */
    version_dealloc,                       /* tp_dealloc */
    0,                                     /* tp_vectorcall_offset */
    nullptr,                               /* tp_getattr */
    nullptr,                               /* tp_setattr */
    nullptr,                               /* tp_as_async */
    version_repr,                          /* tp_repr */
    nullptr,                               /* tp_as_number */
    nullptr,                               /* tp_as_sequence */
    nullptr,                               /* tp_as_mapping */
    version_hash,                          /* tp_hash */
    nullptr,                               /* tp_call */
    version_str,                           /* tp_str */
    nullptr,                               /* tp_getattro */
    nullptr,                               /* tp_setattro */
    nullptr,                               /* tp_as_buffer */
    Py_TPFLAGS_DEFAULT,                    /* tp_flags */
    nullptr,                               /* tp_doc */
    nullptr,                               /* tp_traverse */
    nullptr,                               /* tp_clear */
    version_richcompare,                   /* tp_richcompare */
    0,                                     /* tp_weaklistoffset */
    nullptr,                               /* tp_iter */
    nullptr,                               /* tp_iternext */
    nullptr,                               /* tp_methods */
    nullptr,                               /* tp_members */
    version_getset,                        /* tp_getset */
};

Py_hash_t fn_version_hash(int32_t major, int32_t minor, int32_t patch, int32_t sub)
{
    const int32_t parts[4] = {major, minor, patch, sub};
    uint32_t hash = 0x811C9DC5u;
    for (int32_t part : parts) {
        uint32_t u = (uint32_t)part;
        for (int byte = 0; byte < 4; ++byte) { // little-endian bytes of each part
            hash ^= (u >> (8 * byte)) & 0xFFu;
            hash *= 0x01000193u;
        }
    }
    Py_hash_t result = (Py_hash_t)(int32_t)hash;
    return result == -1 ? -2 : result;
}

PyObject* PyShVersionAttr_Create(int32_t major, int32_t minor, int32_t patch, int32_t sub, const char* view)
{
    PyOwnedRef text(PyUnicode_FromString(view));
    if (!text)
        return nullptr;
    auto* v = PyObject_New(PyShVersionObject, &PyShVersionType);
    if (!v)
        return nullptr;
    v->major = major;
    v->minor = minor;
    v->patch = patch;
    v->sub = sub;
    v->view = text.release();
    return (PyObject*)v;
}

int PyShVersionAttr_Compare(const int32_t* reference, PyObject* version)
{
    int32_t parts[4];
    parts_of(version, parts);
    return compare_parts(reference, parts);
}

PyObject* PyShVersionAttr_GetView(PyObject* version)
{
    return ((PyShVersionObject*)version)->view;
}

PyObject* PyShImport_ImportRefModule(const char* importing, const char* dependency, const int32_t* reference)
{
    PyOwnedRef module(PyImport_ImportModule(dependency));
    if (!module) {
        PyShlErr_DependencyImportError(dependency);
        return nullptr;
    }
    PyOwnedRef version(required_version_attr(module.get(), PyWrpIdOwn_Version, "VERSION", dependency));
    if (!version)
        return nullptr;
    if (PyShVersionAttr_Compare(reference, version.get()) > 0) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The %s module found has a "
                     "version ('%U') that is lower than the referenced version of that module ('%i.%i.%i.%i').",
                     dependency, dependency, ((PyShVersionObject*)version.get())->view, reference[0], reference[1],
                     reference[2], reference[3]);
        return nullptr;
    }
    PyOwnedRef threshold(required_version_attr(module.get(), PyWrpIdOwn_BackwardCompatibilityThreshold,
                                               "BACKWARD_COMPATIBILITY_THRESHOLD", dependency));
    if (!threshold)
        return nullptr;
    if (PyShVersionAttr_Compare(reference, threshold.get()) < 0) {
        PyErr_Format(PyExc_ImportError,
                     "Unable to import module dependencies. Cannot import the %s module. The installed version of the "
                     "module ('%U') is not compatible with the referenced vesion of the module ('%i.%i.%i.%i'). The "
                     "installed version of the module is not compatible with the module versions < '%U'. Update "
                     "dendend module '%s' to a latest version.",
                     dependency, ((PyShVersionObject*)version.get())->view, reference[0], reference[1], reference[2],
                     reference[3], ((PyShVersionObject*)threshold.get())->view, importing);
        return nullptr;
    }
    return module.release();
}
