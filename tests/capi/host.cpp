// Helpers of the host library: arity messages, index conversion, type markers.
#include "runtime/host/arg_helpers.h"
#include "runtime/host/exchange_host.h"
#include "runtime/host/identifiers.h"
#include "runtime/host/markers.h"
#include "runtime/host/py_compat.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

PyObject* check_args_count(PyObject*, PyObject* args)
{
    Py_ssize_t given, min, max;
    const char* name = nullptr;
    if (!PyArg_ParseTuple(args, "nznn", &given, &name, &min, &max))
        return nullptr;
    if (fn_check_args_count_out_of_range(given, name, min, max))
        return nullptr;
    Py_RETURN_NONE;
}

PyObject* has_host_mark(PyObject*, PyObject* object)
{
    if (fn_intern_identifiers() < 0)
        return nullptr;
    int is_value = -1;
    bool marked = fn_is_instance_has_host_markattr(object, &is_value);
    return Py_BuildValue("(Oi)", marked ? Py_True : Py_False, is_value);
}

PyObject* set_host_mark(PyObject*, PyObject* args)
{
    PyTypeObject* type;
    int value_type;
    if (!PyArg_ParseTuple(args, "O!p", &PyType_Type, &type, &value_type) || fn_intern_identifiers() < 0)
        return nullptr;
    if (!(value_type ? fn_set_stc_type_host_markattr(type) : fn_set_obj_type_host_markattr(type)))
        return nullptr;
    Py_RETURN_NONE;
}

/// The start-up step of the exchange, run on this copy's hosts (in a process of its own: a first call hands
/// this copy's callbacks over). 0, or NULL with the error set.
PyObject* start_clr_host(PyObject*, PyObject*)
{
    if (initialize_clr_host("", "WrpInterop.Tarnex.Terrava", false, "tarnex", "terrava") < 0)
        return nullptr;
    return PyLong_FromLong(0);
}

/// Set once the owner below was reset on its ending thread; set once the interpreter has ended (its last
/// exit function ran).
std::atomic<bool> reset_done{false};
std::atomic<bool> interpreter_ended{false};

/// The interpreter's last exit function: the interpreter has ended; the daemon thread gets ten seconds to
/// reset its owner before the process goes on to exit.
void ended_and_wait()
{
    interpreter_ended = true;
    for (int i = 0; i < 10000 && !reset_done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// Owns a reference to `object`, calls `started`, then, without the interpreter lock, waits until `time_to_reset`
/// and resets the owner there: run on a daemon thread, whose reset comes while it may no longer use Python.
/// Prints how many references the reset let go. One more reference is kept for good, so that the object
/// outlives the interpreter and its count can still be read. Returns only where the interpreter lets the
/// thread run again.
template <typename When>
PyObject* reset_at(PyObject* args, When time_to_reset)
{
    PyObject *object, *started;
    if (!PyArg_ParseTuple(args, "OO", &object, &started))
        return nullptr;
    Py_INCREF(object);
    Py_INCREF(object);
    PyOwnedRef held(object);
    if (!PyOwnedRef(PyObject_CallNoArgs(started)))
        return nullptr;
    Py_ssize_t before = Py_REFCNT(object);
    Py_BEGIN_ALLOW_THREADS
    while (!time_to_reset())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    held.reset(nullptr);
    std::printf("reset let go of %zd\n", before - Py_REFCNT(object));
    std::fflush(stdout);
    reset_done = true;
    Py_END_ALLOW_THREADS
    Py_RETURN_NONE;
}

/// The reset once the interpreter finalizes.
PyObject* reset_while_finalizing(PyObject*, PyObject* args)
{
    return reset_at(args, [] { return Py_IsFinalizing() != 0; });
}

/// The reset once the interpreter has ended, from its last exit function on (its thread-specific key gone).
PyObject* reset_once_ended(PyObject*, PyObject* args)
{
    if (Py_AtExit(ended_and_wait) < 0) {
        PyErr_SetString(PyExc_RuntimeError, "no room for one more exit function");
        return nullptr;
    }
    return reset_at(args, [] { return interpreter_ended.load(); });
}

/// Waits, without the interpreter lock, up to ten seconds for the reset above: called by a finaliser while the
/// interpreter finalizes, so that the daemon thread has its time.
PyObject* wait_for_the_reset(PyObject*, PyObject*)
{
    Py_BEGIN_ALLOW_THREADS
    for (int i = 0; i < 10000 && !reset_done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Py_END_ALLOW_THREADS
    Py_RETURN_NONE;
}

/// Whether the reset above has been done, read with the interpreter lock held: a finaliser that loops on it runs
/// Python, and so holds the lock, all the while the daemon thread resets.
PyObject* reset_is_done(PyObject*, PyObject*)
{
    return PyBool_FromLong(reset_done.load());
}

/// How many references of `object` each way an owner lets go drops, as a tuple: a reset to another object, a reset
/// to nothing, the end of the owner's scope, a move assignment over it. Each owner holds a new reference first.
PyObject* owner_let_go(PyObject*, PyObject* object)
{
    Py_ssize_t held = Py_REFCNT(object) + 1;
    Py_ssize_t dropped[4];
    {
        PyOwnedRef owner(Py_NewRef(object));
        owner.reset(Py_NewRef(Py_None));
        dropped[0] = held - Py_REFCNT(object);
        PyOwnedRef again(Py_NewRef(object));
        again.reset(nullptr);
        dropped[1] = held - Py_REFCNT(object);
    }
    {
        PyOwnedRef owner(Py_NewRef(object));
    }
    dropped[2] = held - Py_REFCNT(object);
    {
        PyOwnedRef owner(Py_NewRef(object));
        owner = PyOwnedRef(Py_NewRef(Py_None));
        dropped[3] = held - Py_REFCNT(object);
    }
    return Py_BuildValue("(nnnn)", dropped[0], dropped[1], dropped[2], dropped[3]);
}

PyMethodDef host_methods[] = {
    {"check_args_count", check_args_count, METH_VARARGS, "check_args_count(given, name, min, max)"},
    {"has_host_mark", has_host_mark, METH_O, "has_host_mark(obj) -> (marked, is_value_type)"},
    {"set_host_mark", set_host_mark, METH_VARARGS, "set_host_mark(type, value_type)"},
    {"start_clr_host", start_clr_host, METH_NOARGS, "initialize_clr_host as the start-up calls it"},
    {"reset_while_finalizing", reset_while_finalizing, METH_VARARGS,
     "reset_while_finalizing(obj, started): an owner of obj reset once the interpreter finalizes"},
    {"wait_for_the_reset", wait_for_the_reset, METH_NOARGS, "waits up to ten seconds for that reset"},
    {"reset_is_done", reset_is_done, METH_NOARGS, "whether that reset has been done (the lock kept)"},
    {"reset_once_ended", reset_once_ended, METH_VARARGS, "reset_once_ended(obj, started): as reset_while_finalizing, "
     "once the interpreter has ended"},
    {"owner_let_go", owner_let_go, METH_O, "owner_let_go(obj) -> the references each way of letting go dropped"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_host(PyObject* module)
{
    return PyModule_AddFunctions(module, host_methods);
}
