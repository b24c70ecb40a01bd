/* The root module `tarnex.terrava`. */
#include "bindings/root/root_module.h"

#include "runtime/host/errors.h"
#include "runtime/host/import_helpers.h"

namespace {

PyObject* wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs(PyObject*, PyObject*);

PyMethodDef root_methods[] = {
    {"get_pyinstaller_hook_dirs", wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs, METH_NOARGS,
     "Function required by PyInstaller. Returns paths to module\n"
     "PyInstaller hooks. Not intended to be called explicitly.\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef wrpPy_mlds_45DC25F3_terrava = {
    PyModuleDef_HEAD_INIT, "tarnex.terrava", nullptr, -1, root_methods, nullptr, nullptr, nullptr, nullptr,
};

PyObject* wrpPy_bltp_FFFFFFFF_get_pyinstaller_hook_dirs(PyObject*, PyObject*)
{
    static const char* const subfolders[] = {"terrava", "kestrine", "morvane", "taskel", "brunol", "dravel"};
    return fn_get_pyinstaller_hook_dirs(&wrpPy_mlds_45DC25F3_terrava, subfolders, 6, "__pyinstaller");
}

} // namespace

PyObject* wrpPy_mlit_45DC25F3_terrava()
{
    PyObject* module = PyModule_Create2(&wrpPy_mlds_45DC25F3_terrava, 1013);
    if (!module) {
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, "tarnex.terrava");
        return nullptr;
    }
    PyObject* package = PyUnicode_FromString("tarnex.terrava");
    if (!package || PyModule_AddObject(module, "__package__", package) < 0) {
        Py_XDECREF(package);
        goto fail;
    }
    {
        PyObject* path = PyList_New(0);
        if (!path || PyModule_AddObject(module, "__path__", path) < 0) {
            Py_XDECREF(path);
            goto fail;
        }
    }
    return module;
fail:
    PyShlErr_ModuleInitializationInternalError(PyShlStep_PackageAttrs, "tarnex.terrava");
    Py_DECREF(module);
    return nullptr;
}
