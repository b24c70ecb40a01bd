// Helpers shared by the test module's area files.
#ifndef TARNEX_TESTCAPI_SUPPORT_H
#define TARNEX_TESTCAPI_SUPPORT_H

#include "runtime/host/companion_capsules.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/host_environment.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/py_compat.h"

/// Binds this copy's exchange and object hosts by joining the process-wide shim and domain that
/// `tarnex.terrava` brought up; it hands nothing over, so the managed side keeps calling the module's
/// callbacks. Once per process; false with an error set.
inline bool joined()
{
    static bool done = false;
    if (done)
        return true;
    PyObject* module = PyImport_ImportModule("tarnex.terrava");
    if (!module)
        return false;
    Py_DECREF(module);
    if (fn_intern_identifiers() < 0 || wrpPyl_ciap_45DC25F3_terrava() < 0)
        return false;
    try {
        HostEnvironment::instance("", false, "tarnex", "terrava", nullptr, nullptr);
    } catch (const HostFailure& failure) {
        PyErr_SetString(PyExc_RuntimeError, failure.what());
        return false;
    }
    if (!ExchangeHost::get_instance().initialize("WrpInterop.Tarnex.Terrava")) {
        PyErr_SetString(PyExc_RuntimeError, ExchangeHost::get_instance().error_msg().c_str());
        return false;
    }
    if (ObjectHost::get_instance().is_not_valid()) {
        PyErr_SetString(PyExc_RuntimeError, ObjectHost::get_instance().error_msg().c_str());
        return false;
    }
    done = true;
    return true;
}

/// Result and error state must agree, as for every converter.
inline bool checked(int ok)
{
    if (ok && PyErr_Occurred()) {
        PyErr_SetString(PyExc_SystemError, "the converter succeeded with an error set");
        return false;
    }
    if (!ok && !PyErr_Occurred())
        PyErr_SetString(PyExc_SystemError, "the converter failed without an error");
    return ok != 0;
}

/// Runs `conv` as an "O&" converter on `value`, the way generated methods call it.
template <typename T, typename Conv>
bool parse(PyObject* value, Conv conv, T* out)
{
    PyObject* args = PyTuple_Pack(1, value);
    if (!args)
        return false;
    int ok = PyArg_ParseTuple(args, "O&", conv, out);
    Py_DECREF(args);
    return checked(ok);
}

#endif
