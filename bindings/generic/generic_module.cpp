/* The module of the typed wrappers of closed generic collections (no types yet). */
#include "bindings/generic/generic_module.h"

#include "runtime/host/errors.h"

namespace {

PyModuleDef wrpPygn_mlds_FFFFFF_generic_wrappers = {
    PyModuleDef_HEAD_INIT, "tarnex.terrava._wrpgen._generic", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
};

} // namespace

PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers()
{
    PyObject* module = PyModule_Create2(&wrpPygn_mlds_FFFFFF_generic_wrappers, 1013);
    if (!module)
        PyShlErr_ModuleInitializationInternalError(PyShlStep_CreateModule, "tarnex.terrava._wrpgen._generic");
    return module;
}
