/* The closed generic wrappers' own steps (see generic_wrappers.h): results typed as generic collections,
 * the enumerator and enumerable slots, and the `_generic` module. */
#include "runtime/interop/generic_wrappers.h"

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/markers.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/result_wrapping.h"

// Supplies the steps that closed generic wrappers share, driven by a `PyGnStub` record instead of
// code per type. Iteration links two records: the enumerable's entry 0 returns an enumerator,
// which is wrapped in the type of its `sibling` record, and entry 0 of the enumerator's own record
// then advances it, with `element` decoding what comes out. Module creation readies the types,
// marks them and adds them to the module.
PyBndAccept PyGn_test(const PyGnStub* rec, PyObject* value)
{
    return PyPh_test(rec->pattern, value);
}

// Takes over what `record` holds, on failure as well as on success, so the caller must not release
// it again.
PyObject* PyGn_result(const PyCollectionArg* record, PyTypeObject* declared, bool list_rule)
{
    try {
        // A pending error wins over the result: the record is released unconverted. Kind 2 holds a
        // Python reference, any other kind a managed handle, and each needs its own release.
        if (PyErr_Occurred()) {
            if (record->kind == 2)
                Py_XDECREF(static_cast<PyObject*>(record->object.handle));
            else if (record->object.handle)
                ExchangeHost::get_instance().free_instance(record->object.handle);
            return nullptr;
        }
        // The same two converters serve nested elements: this one for `PyGnCat_NestedList`, the
        // one below for the read-only `PyGnCat_NestedRo`.
        if (list_rule)
            return fn_conv_clr_btpobj_to_py_btpobj(*record, declared);
        return fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(*record, declared);
    }
    TARNEX_CATCH_ALL(nullptr)
}

/* ---- enumerators and enumerables ------------------------------------------------------------------ */

PyObject* PyGn_self_iter(PyObject* self)
{
    return Py_NewRef(self);
}

PyObject* PyGn_iter_next(const PyGnStub* rec, PyObject* self)
{
    try {
        // Entry 0 must be the "MoveNext" stub here; its status 1 becomes StopIteration inside
        // `PyGn_element_next`.
        return PyGn_element_next(rec->element, rec->pattern.stub().entries[0], PyClrObject_Handle(self));
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyGn_iterable_iter(const PyGnStub* rec, PyObject* self)
{
    try {
        PyObjectOutArg out = {nullptr, 0};
        auto get_enumerator = reinterpret_cast<int (*)(void*, PyObjectOutArg*)>(rec->pattern.stub().entries[0]);
        if (get_enumerator(PyClrObject_Handle(self), &out) < 0)
            return PyPh_failed();
        // `sibling` has to be the record of the matching enumerator, since its type decides how
        // the later steps read elements.
        return fn_conv_clr_ifcimpl_to_py_ifcimpl(out, rec->sibling->pattern.own);
    }
    TARNEX_CATCH_ALL(nullptr)
}

/* ---- the module ----------------------------------------------------------------------------------- */

namespace {

// The size of -1 declares that the module keeps global state, which rules out re-initialising it
// per sub-interpreter. It has no method table; `mark` fills it with types.
PyModuleDef generic_module = {
    PyModuleDef_HEAD_INIT, "tarnex.terrava._wrpgen._generic", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Stops at the first step that fails, reporting that step with the type's name. The module
// receives the type last, so a type that could not be marked is never added.
bool mark(const PyGnModuleEntry& entry, PyObject* module)
{
    PyTypeObject* type = entry.type;
    const char* name = type->tp_name;
    if (!fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_AdditionalInterfaces, entry.nmembers, entry.members)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_AdditionalMark, name);
        return false;
    }
    if (!fn_set_any_ifcs_markattr(type, PyWrpIdMarkattr_ImplicitInterfaces, entry.nmembers, entry.members)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_ImplicitMark, name);
        return false;
    }
    if (!fn_set_obj_type_host_markattr(type)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_HostMark, name);
        return false;
    }
    if (!fn_set_castable_type_markattr(type, Py_None)) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_CastableMark, name);
        return false;
    }
    // `PyModule_AddObject` steals this reference only when it succeeds, hence the release in the
    // failure branch.
    Py_INCREF(type);
    if (PyModule_AddObject(module, entry.name, reinterpret_cast<PyObject*>(type)) < 0) {
        PyShlErr_TypeInitializationInternalError(PyShlStep_AddType, PyModule_GetDef(module)->m_name, name);
        Py_DECREF(type);
        return false;
    }
    return true;
}

} // namespace

PyObject* PyGn_init_module(const PyGnModuleEntry* entries, int count)
{
    try {
        PyObject* module = PyModule_Create2(&generic_module, 1013);
        if (!module) {
            PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, generic_module.m_name);
            return nullptr;
        }
        // Readying is a separate pass, so a type is marked only once all are ready. With three
        // entries and a failure at index 1, none has been marked or added.
        for (int i = 0; i < count; ++i) {
            if (PyType_Ready(entries[i].type) < 0) {
                PyShlErr_TypeInitializationInternalError(PyShlStep_ReadyType, entries[i].type->tp_name);
                Py_DECREF(module);
                return nullptr;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!mark(entries[i], module)) {
                // Dropping the module also gives up its references to the types added so far;
                // marks already set on them stay.
                Py_DECREF(module);
                return nullptr;
            }
        }
        return module;
    }
    TARNEX_CATCH_ALL(nullptr)
}
