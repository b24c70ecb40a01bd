/* `_IDisposableWrapper`, `_IterWrapper` and `_IterableWrapper`: a managed IDisposable, IEnumerator and
 * IEnumerable. The context-manager methods and the enumerable's iteration slot are shared by every
 * disposable, respectively collection, wrapper type of the module. */
#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/result_wrapping.h"

namespace {

// Backs three Python wrapper types whose slots pass the object's managed handle to host stubs.
// Iterating an enumerable asks the host for an enumerator and wraps it as `PyShIterType`, whose
// next slot then steps it until the host reports the end. A disposable used in a `with` block
// yields itself on entry and is disposed on exit. The slots that call the host end in a catch-all,
// since a C++ exception must not unwind through the interpreter's C frames.
PyPhKind disposable_kind = {&PyPh_stub_of<PyHost_ph_Disposable>, {}, 0, false, false,
                            PyHost_ph_Disposable::slot_btp_IsAssignable,
                            "IDisposable", PyPhPass_None};
PyPhKind iter_kind = {&PyPh_stub_of<PyHost_ph_Iter>, {}, 0, false, false, PyHost_ph_Iter::slot_btp_IsAssignable,
                      "IEnumerator", PyPhPass_None};
PyPhKind iterable_kind = {&PyPh_stub_of<PyHost_ph_Iterable>, {}, 0, false, false,
                          PyHost_ph_Iterable::slot_btp_IsAssignable, "IEnumerable",
                          PyPhPass_Iterable};

} // namespace

TX_PH_KIND_FUNCTIONS(disposable_kind, PyShIDisposableType, idisposable, idisposable)
TX_PH_KIND_FUNCTIONS(iter_kind, PyShIterType, iter, iter)
TX_PH_KIND_FUNCTIONS(iterable_kind, PyShIterableType, iterable, iterable)

PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject*)
{
    // The `with` statement owns what it gets back, so this must be a new reference; `as x` binds
    // the same object.
    return Py_NewRef(self);
}

PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject*)
{
    try {
        ObjectHost::get_instance().dispose(PyClrObject_Handle(self));
        // The status of the dispose shows only as a pending Python error. Returning None, which is
        // false, lets an exception raised inside the `with` block propagate.
        if (PyErr_Occurred())
            return nullptr;
        Py_RETURN_NONE;
    }
    TARNEX_CATCH_ALL(nullptr)
}

namespace {

PyObject* wrpPye_bltp_iter_iter(PyObject* self)
{
    return Py_NewRef(self);
}

PyObject* wrpPye_bltp_iter_iternext(PyObject* self)
{
    try {
        // Starts null so that the release below is harmless when the call stored nothing.
        PyObject* item = nullptr;
        int status = PyHost_ph_Iter::get_instance().move_next(PyClrObject_Handle(self), &item);
        if (status == 0)
            return item;
        Py_XDECREF(item); // not ours to hand out after an end or a failure
        // Only status 1 is the end. Other nonzero values rely on an error already being set,
        // because NULL without one also reads as exhaustion to the interpreter.
        if (status == 1)
            PyErr_SetNone(PyExc_StopIteration);
        return nullptr;
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyMethodDef disposable_methods[] = {
    {"__enter__", (PyCFunction)wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", (PyCFunction)wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},
    TX_PH_CAST_METHODS(idisposable),
    {nullptr, nullptr, 0, nullptr},
};

PyMethodDef iter_methods[] = {TX_PH_CAST_METHODS(iter), {nullptr, nullptr, 0, nullptr}};
PyMethodDef iterable_methods[] = {TX_PH_CAST_METHODS(iterable), {nullptr, nullptr, 0, nullptr}};

} // namespace

PyObject* wrpPye_bltp_iterable_iter(PyObject* self)
{
    try {
        PyObjectOutArg out{nullptr, 0};
        int status = PyHost_ph_Iterable::get_instance().get_enumerator(PyClrObject_Handle(self), &out);
        // A failed call may still have filled `out`, so its handle is freed here; on success the
        // converter receives it.
        if (status < 0) {
            if (out.handle)
                ExchangeHost::get_instance().free_instance(out.handle);
            return nullptr;
        }
        return fn_conv_clr_ifcimpl_to_py_ifcimpl(out, &PyShIterType);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyTypeObject PyShIDisposableType = PyPh_make_type({"tarnex.terrava._wrpgen._interop._IDisposableWrapper",
                                                   wrpPye_tpsb_idisposable_tp_new, disposable_methods});
// Filling both iteration slots lets a `for` loop take the enumerator directly, continuing from its
// current position.
PyTypeObject PyShIterType = PyPh_make_type({"tarnex.terrava._wrpgen._interop._IterWrapper", wrpPye_tpsb_iter_tp_new,
                                            iter_methods, nullptr, nullptr, nullptr, wrpPye_bltp_iter_iter, wrpPye_bltp_iter_iternext});
// Has no next slot: each `iter()` call goes back to the host for an enumerator.
PyTypeObject PyShIterableType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._IterableWrapper", wrpPye_tpsb_iterable_tp_new,
                    iterable_methods, nullptr, nullptr, nullptr, wrpPye_bltp_iterable_iter});
