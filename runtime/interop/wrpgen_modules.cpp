/* The private package `_wrpgen`. Its modules are reachable only as attributes of their parents. */
#include "runtime/interop/wrpgen_modules.h"

#include "bindings/generic/generic_module.h"
#include "runtime/host/errors.h"

namespace {

PyModuleDef wrpPye_mlds_FFFFFF_common_wrappers = {
    PyModuleDef_HEAD_INIT, "tarnex.terrava._wrpgen", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

PyModuleDef wrpPye_mlds_FFFFFF_interop_wrappers = {
    PyModuleDef_HEAD_INIT, "tarnex.terrava._wrpgen._interop", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Hands `child` to `parent` as `name`; on failure the child is released and -1002 raised.
int attach(PyObject* parent, const char* parent_name, const char* name, PyObject* child, const char* child_name)
{
    if (PyModule_AddObject(parent, name, child) < 0) {
        Py_DECREF(child);
        PyShlErr_ModuleInitializationInternalError(PyShlStep_AddSubmodule, parent_name, child_name);
        return -1;
    }
    return 0;
}

} // namespace

PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers()
{
    PyObject* module = PyModule_Create2(&wrpPye_mlds_FFFFFF_interop_wrappers, 1013);
    if (!module)
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, "tarnex.terrava._wrpgen._interop");
    return module;
}

PyObject* wrpPye_mlit_FFFFFFFF_common_wrappers(PyObject* root)
{
    const char* name = "tarnex.terrava._wrpgen";
    PyObject* wrpgen = PyModule_Create2(&wrpPye_mlds_FFFFFF_common_wrappers, 1013);
    if (!wrpgen) {
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, name);
        return nullptr;
    }
    if (attach(root, PyModule_GetName(root), "_wrpgen", wrpgen, name) < 0)
        return nullptr;
    // From here on the root module owns `_wrpgen`.
    PyObject* interop = wrpPye_mlit_FFFFFFFF_interop_wrappers();
    if (!interop || attach(wrpgen, name, "_interop", interop, "tarnex.terrava._wrpgen._interop") < 0)
        return nullptr;
    PyObject* generic = wrpPygn_mlit_FFFFFFFF_generic_wrappers();
    if (!generic || attach(wrpgen, name, "_generic", generic, "tarnex.terrava._wrpgen._generic") < 0)
        return nullptr;
    return wrpgen;
}
