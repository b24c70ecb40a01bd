// _terrava_testcapi: thin wrappers over runtime helpers, for tests only. Built from the same runtime
// sources as the module, as a copy of its own: it shares no state with the imported module.
#include "runtime/host/py_compat.h"
#include "tests/capi/areas.h"

#define TESTCAPI_DECLARE_AREA(area) int testcapi_init_##area(PyObject* module);
TESTCAPI_AREAS(TESTCAPI_DECLARE_AREA)
#undef TESTCAPI_DECLARE_AREA

namespace {

PyModuleDef testcapi_module = {PyModuleDef_HEAD_INIT, "_terrava_testcapi", "Runtime helpers, for tests.", -1};

} // namespace

// Spelled out: before 3.9 PyMODINIT_FUNC does not give the init function default visibility.
extern "C" __attribute__((visibility("default"))) PyObject* PyInit__terrava_testcapi(void)
{
    PyObject* module = PyModule_Create(&testcapi_module);
    if (!module)
        return nullptr;
#define TESTCAPI_INIT_AREA(area) \
    if (testcapi_init_##area(module) < 0) { \
        Py_DECREF(module); \
        return nullptr; \
    }
    TESTCAPI_AREAS(TESTCAPI_INIT_AREA)
#undef TESTCAPI_INIT_AREA
    return module;
}
