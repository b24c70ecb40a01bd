/* The private package `_wrpgen`. Its modules are reachable only as attributes of their parents. */
#include "runtime/interop/wrpgen_modules.h"

#include <cstring>

#include "runtime/interop/generic_wrappers.h"
#include "runtime/host/errors.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/markers.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/interop/stream_wrapper.h"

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

/// One type of `_interop`: the interfaces its additional and implicit sets list (the same two sets), and
/// whether it carries the host and castable marks.
struct InteropType {
    PyTypeObject* type;
    PyTypeObject* interfaces[3];
    int interface_count;
    bool host_marks;
};

// In the order in which the types are readied and added.
const InteropType interop_types[] = {
    {&PyShIDisposableType, {}, 0, true},
    {&PyShIterType, {}, 0, true},
    {&PyShIterableType, {}, 0, true},
    {&PyShIColType, {&PyShIterableType}, 1, true},
    {&PyShIListType, {&PyShIterableType, &PyShIColType}, 2, true},
    {&PyShRoColBaseType, {&PyShIterableType, &PyShIColType}, 2, true},
    {&PyShColBaseType, {&PyShIterableType, &PyShIColType, &PyShIListType}, 3, true},
    {&PyShArrayType, {&PyShIterableType, &PyShIColType, &PyShIListType}, 3, true},
    {&PyShArrListType, {&PyShIterableType, &PyShIColType, &PyShIListType}, 3, true},
    {&PyShBufferViewType, {}, 0, false},
    {&PyShStreamType, {&PyShIDisposableType}, 1, true},
};

const char interop_name[] = "tarnex.terrava._wrpgen._interop";

/// Readies, marks and adds one type: 0, or -1 with the type-initialisation ImportError raised.
int add_interop_type(PyObject* module, const InteropType& entry)
{
    PyTypeObject* type = entry.type;
    int code = 0;
    if (PyType_Ready(type) < 0)
        code = PyShlStep_ReadyType;
    else if (entry.interface_count &&
             !fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_AdditionalInterfaces, entry.interface_count,
                                       entry.interfaces))
        code = PyShlStep_AdditionalMark;
    else if (entry.interface_count &&
             !fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, entry.interface_count,
                                       entry.interfaces))
        code = PyShlStep_ImplicitMark;
    else if (entry.host_marks && !fn_set_obj_type_host_markattr(type))
        code = PyShlStep_HostMark;
    else if (entry.host_marks && !fn_set_castable_type_markattr(type, Py_None))
        code = PyShlStep_CastableMark;
    if (code) {
        PyShlErr_TypeInitializationInternalError(code, type->tp_name);
        return -1;
    }
    const char* name = strrchr(type->tp_name, '.') + 1;
    if (tx_module_add_ref(module, name, (PyObject*)type) < 0) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, interop_name, type->tp_name);
        return -1;
    }
    return 0;
}

} // namespace

PyObject* wrpPye_mlit_FFFFFFFF_interop_wrappers()
{
    PyOwnedRef module(PyModule_Create2(&wrpPye_mlds_FFFFFF_interop_wrappers, 1013));
    if (!module) {
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, interop_name);
        return nullptr;
    }
    for (const InteropType& entry : interop_types) {
        if (add_interop_type(module.get(), entry) < 0)
            return nullptr;
    }
    return module.release();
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
