/* The module initialisation function: the only entry point of the extension module. */
#include "bindings/root/root_module.h"
#include "runtime/host/companion_capsules.h"
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/host/version_type.h"
#include "runtime/interop/wrpgen_modules.h"

/// The cast-result factory of tarnex.brunol: (result code, borrowed value) -> new cast-result object.
using PyShCastOpResultFactory = PyObject* (*)(int code, PyObject* value);
extern "C" {
TARNEX_VISIBLE PyShCastOpResultFactory PyShCastOpResult_New = nullptr;
}

namespace {

const char module_name[] = "tarnex.terrava";

// Reports the step that failed, with what it held let go first.
PyObject* fail(int code, PyOwnedRef* held = nullptr)
{
    if (held)
        held->reset(nullptr);
    PyShlErr_ModulePyInitError(module_name, code);
    return nullptr;
}

// Adds a version object as `name`; false with the object released on failure.
bool add_version(PyObject* root, const char* name, int32_t major, int32_t minor, const char* view)
{
    PyOwnedRef version(PyShVersionAttr_Create(major, minor, 0, 0, view));
    return version && tx_module_add_ref(root, name, version.get()) == 0;
}

/// The root module of the start-up that succeeded; the main interpreter gets it again when it imports
/// the package again (the interpreter calls this init function for every import).
PyObject* started_root = nullptr;

PyObject* init_terrava()
{
    if (fn_intern_identifiers() < 0)
        return nullptr; // only memory can run out here; no step code is assigned to it
    if (wrpPyl_ciap_45DC25F3_terrava() < 0)
        return fail(PyShlStep_Companions);

    {
        PyOwnedRef brunol(PyShImport_ImportRefModule(module_name, "tarnex.brunol", RefVer_brunol_15FC0AB4));
        if (!brunol)
            return fail(PyShlStep_Brunol);
        auto* factory = static_cast<void**>(PyCapsule_Import("tarnex.brunol._C_APIF", 0));
        if (!factory) {
            PyShlErr_CapsuleImportError("tarnex.brunol._C_APIF");
            return fail(PyShlStep_Brunol, &brunol);
        }
        PyShCastOpResult_New = reinterpret_cast<PyShCastOpResultFactory>(factory[0]);
    }

    if (initialize_clr_host("", "WrpInterop.Tarnex.Terrava", false, "tarnex", "terrava") < 0)
        return fail(PyShlStep_ClrHost);

    PyOwnedRef root(wrpPy_mlit_45DC25F3_terrava());
    if (!root)
        return fail(PyShlStep_RootModule);
    if (!wrpPye_mlit_FFFFFFFF_common_wrappers(root.get()))
        return fail(PyShlStep_WrpgenModules, &root);
    if (PyShModule_AddType(root.get(), &PyShVersionType, "_ModuleVersionType") < 0)
        return fail(PyShlStep_VersionType, &root);
    if (!add_version(root.get(), "VERSION", 26, 4, "26.4.0.0"))
        return fail(PyShlStep_AddVersion, &root);
    if (!add_version(root.get(), "_BACKWARD_COMPATIBILITY_THRESHOLD", 22, 6, "22.6.0.0"))
        return fail(PyShlStep_AddThreshold, &root);
    return root.release();
}

} // namespace

extern "C" __attribute__((visibility("default"))) PyObject* PyInit_terrava()
{
    try {
        // Classes, identifiers, capsule slots and the CLR host are process-wide, made once for the main
        // interpreter: another interpreter must neither make them again nor share them.
        if (PyInterpreterState_Get() != PyInterpreterState_Main()) {
            PyShlErr_NotInMainInterpreter(module_name);
            return nullptr;
        }
        if (started_root)
            return Py_NewRef(started_root);
        PyCollectorPause pause; // the objects the start makes are all kept: a pass among them finds nothing
        PyObject* root = init_terrava();
        started_root = Py_XNewRef(root);
        return root;
    }
    TARNEX_CATCH_ALL(nullptr)
}
