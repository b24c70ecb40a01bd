/* Import helpers. */
#include "runtime/host/import_helpers.h"

#include <cstdarg>

#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"

namespace {

// Fetches types from other modules, adds types to modules and builds the PyInstaller hook folder
// list. The import functions build on each other: the variadic one starts with
// PyShImport_ImportTypeEx, which passes the result of PyShImport_ImportType through require_type.
// That check takes over the caller's reference, handing it back for a type and releasing it
// otherwise.
PyObject* require_type(PyObject* attribute)
{
    if (!PyType_Check(attribute)) {
        PyErr_Format(PyExc_TypeError, "Attribute must be %.200s object, not '%.200s'", PyType_Type.tp_name,
                     Py_TYPE(attribute)->tp_name);
        Py_DECREF(attribute);
        return nullptr;
    }
    return attribute;
}

} // namespace

PyObject* PyShImport_ImportType(const char* module, PyObject* attribute)
{
    PyObject* imported = PyImport_ImportModule(module);
    if (!imported) {
        PyShlErr_UnableToImportModule(module);
        return nullptr;
    }
    PyObject* result = PyObject_GetAttr(imported, attribute);
    // The attribute came back as a new reference, so the module can go first.
    Py_DECREF(imported);
    if (!result)
        PyShlErr_UnableToImportType(attribute, module);
    return result;
}

PyObject* PyShImport_ImportTypeEx(const char* module, PyObject* attribute)
{
    PyObject* result = PyShImport_ImportType(module, attribute);
    return result ? require_type(result) : nullptr;
}

// Names "Outer", "Inner" give module.Outer.Inner. The count must be at least 1; with 0 the result
// is NULL with no error set.
PyObject* PyShImport_ImportTypeExV(const char* module, int count, ...)
{
    va_list args;
    va_start(args, count);
    PyObject* current = nullptr;
    for (int i = 0; i < count; ++i) {
        PyObject* attribute = va_arg(args, PyObject*);
        if (!current) {
            current = PyShImport_ImportTypeEx(module, attribute);
        } else {
            PyObject* next = PyObject_GetAttr(current, attribute);
            if (!next)
                PyShlErr_UnableToImportNestedType(((PyTypeObject*)current)->tp_name, attribute);
            // Released only now because the error text above reads the outer type's tp_name.
            Py_DECREF(current);
            current = next ? require_type(next) : nullptr;
        }
        if (!current)
            break;
    }
    va_end(args);
    return current;
}

int PyShModule_AddType(PyObject* module, PyTypeObject* type, const char* name)
{
    if (PyType_Ready(type) < 0) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, type->tp_name);
        return -1;
    }
    if (tx_module_add_ref(module, name, (PyObject*)type) < 0) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, PyModule_GetName(module), type->tp_name);
        return -1;
    }
    return 0;
}

PyObject* fn_get_pyinstaller_hook_dirs(PyModuleDef* definition, const char* const* subfolders, int count,
                                       const char* hook_folder)
{
    PyObject* module = PyState_FindModule(definition); // borrowed
    if (!module) {
        // PyState_FindModule can return NULL without an exception, and a NULL result needs one.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "the module is not loaded");
        return nullptr;
    }
    PyOwnedRef filename(PyModule_GetFilenameObject(module));
    if (!filename)
        return nullptr;
    PyOwnedRef os_path(PyImport_ImportModule("os.path"));
    if (!os_path) {
        PyShlErr_UnableToImportModule("os.path");
        return nullptr;
    }
    // Each step runs only if the one before succeeded, so the single check of list covers all four
    // and the first error stays pending.
    PyOwnedRef dirname(PyObject_GetAttr(os_path.get(), PyWrpIdOsPath_DirName));
    PyOwnedRef join(dirname ? PyObject_GetAttr(os_path.get(), PyWrpIdOsPath_Join) : nullptr);
    PyOwnedRef folder(join ? PyObject_CallOneArg(dirname.get(), filename.get()) : nullptr);
    PyOwnedRef list(folder ? PyList_New(count + 1) : nullptr);
    if (!list)
        return nullptr;
    // Index 0 is the module's own folder: for /p/m.so, subfolder "lib" and hook folder "hooks" the
    // list is /p/hooks, /p/lib/hooks.
    for (int i = 0; i <= count; ++i) {
        PyObject* path = i == 0 ? PyObject_CallFunction(join.get(), "Os", folder.get(), hook_folder)
                                : PyObject_CallFunction(join.get(), "Oss", folder.get(), subfolders[i - 1], hook_folder);
        if (!path)
            return nullptr;
        // Takes over the reference to path, so it is not released here.
        PyList_SET_ITEM(list.get(), i, path);
    }
    return list.release();
}
