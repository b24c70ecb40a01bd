// The Stream argument converter, for the steps that need no managed call (the copy of the runtime in this
// test module has no host of its own).
#include "runtime/host/identifiers.h"
#include "runtime/interop/stream_wrapper.h"

namespace {

/// stream_arg(obj) -> (kind, obj passed through or None)
PyObject* stream_arg(PyObject*, PyObject* object)
{
    if (fn_intern_identifiers() < 0)
        return nullptr;
    VariantArg out = {-1, nullptr};
    if (!wrpPye_conv_py_to_clr_stream(object, &out))
        return nullptr;
    PyObject* value = out.kind == PyStreamArg_PyFile ? static_cast<PyObject*>(out.value) : Py_None;
    return Py_BuildValue("(iO)", out.kind, value);
}

PyMethodDef stream_methods[] = {
    {"stream_arg", stream_arg, METH_O, "stream_arg(obj) -> (kind, file object or None)"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_streams(PyObject* module)
{
    return PyModule_AddFunctions(module, stream_methods);
}
