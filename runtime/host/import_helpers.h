/* Import helpers: attributes of other modules, adding types to modules, the PyInstaller hook folders. */
#ifndef TARNEX_HOST_IMPORT_HELPERS_H
#define TARNEX_HOST_IMPORT_HELPERS_H

#include "runtime/host/py_compat.h"

/// New reference to `module.attribute` (any object), or NULL with a chained ImportError.
PyObject* PyShImport_ImportType(const char* module, PyObject* attribute);
/// As above; the attribute must be a type.
PyObject* PyShImport_ImportTypeEx(const char* module, PyObject* attribute);
/// The first attribute in the module, each further one in the type found so far; every step a type.
PyObject* PyShImport_ImportTypeExV(const char* module, int count, ...);

/// Readies `type` and adds it to `module` as `name`: 0, or -1 with ImportError (-1015 / -1014).
int PyShModule_AddType(PyObject* module, PyTypeObject* type, const char* name);

/// The hook folders: beside the module file, then under each subfolder; a new list or NULL.
PyObject* fn_get_pyinstaller_hook_dirs(PyModuleDef* definition, const char* const* subfolders, int count,
                                       const char* hook_folder);

#endif
