/* The module version type and the version-checked import of companion modules. */
#ifndef TARNEX_HOST_VERSION_TYPE_H
#define TARNEX_HOST_VERSION_TYPE_H

#include "runtime/host/py_compat.h"

/// Instance of `_ModuleVersionType`. The companion modules publish their versions with this layout.
struct PyShVersionObject {
    PyObject_HEAD
    int32_t major;
    int32_t minor;
    int32_t patch;
    int32_t sub;
    PyObject* view; ///< owned display str, set by the creator, never derived from the numbers
};

/// Four reference parts {major, minor, patch, sub}.
using PyShRefVersion = int32_t[4];

extern PyTypeObject PyShVersionType;

extern const PyShRefVersion RefVer_kestrine_09723943;
extern const PyShRefVersion RefVer_morvane_C6067AD5;
extern const PyShRefVersion RefVer_taskel_37FB89B0;
extern const PyShRefVersion RefVer_brunol_15FC0AB4;

/// Imports `dependency` and accepts it when threshold <= reference <= VERSION; new reference or NULL.
PyObject* PyShImport_ImportRefModule(const char* importing, const char* dependency, const int32_t* reference);

PyObject* PyShVersionAttr_Create(int32_t major, int32_t minor, int32_t patch, int32_t sub, const char* view);
/// -1, 0 or 1 as the reference is lower than, equal to or higher than the version object.
int PyShVersionAttr_Compare(const int32_t* reference, PyObject* version);
PyObject* PyShVersionAttr_GetView(PyObject* version);

/// The FNV-1a hash of the four parts, as the version type hashes.
Py_hash_t fn_version_hash(int32_t major, int32_t minor, int32_t patch, int32_t sub);

#endif
