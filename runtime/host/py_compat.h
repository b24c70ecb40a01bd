/* Small stand-ins for C API functions that CPython 3.8 lacks, and the export marker. */
#ifndef TARNEX_HOST_PY_COMPAT_H
#define TARNEX_HOST_PY_COMPAT_H

#define PY_SSIZE_T_CLEAN
#include <Python.h>

/// Marks the definitions of the few symbols the module exports besides its init function; use
/// inside an `extern "C" { }` block.
#define TARNEX_VISIBLE __attribute__((visibility("default")))

#if PY_VERSION_HEX < 0x030A0000
static inline PyObject* tx_Py_NewRef(PyObject* o) { Py_INCREF(o); return o; }
static inline PyObject* tx_Py_XNewRef(PyObject* o) { Py_XINCREF(o); return o; }
#define Py_NewRef(o) tx_Py_NewRef((PyObject*)(o))
#define Py_XNewRef(o) tx_Py_XNewRef((PyObject*)(o))
#endif

#if PY_VERSION_HEX < 0x03090000
static inline PyObject* PyObject_CallNoArgs(PyObject* f) { return PyObject_CallFunctionObjArgs(f, NULL); }
static inline PyObject* PyObject_CallOneArg(PyObject* f, PyObject* a) { return PyObject_CallFunctionObjArgs(f, a, NULL); }
#endif

#if PY_VERSION_HEX < 0x03090000
#define PyInterpreterState_Get _PyInterpreterState_Get
#endif

#if PY_VERSION_HEX < 0x030D0000
#define Py_IsFinalizing _Py_IsFinalizing
#endif

/// False on a thread that the interpreter ends while it finalizes (a daemon thread, unwound at exit), and on
/// every thread once it has ended: that thread holds no interpreter lock and never will again, so what it
/// unwinds leaves Python alone. Asked without the lock and at any time, so it reads no thread-specific key
/// (the interpreter deletes its key as it ends, and PyGILState_Check answers yes to every thread after that):
/// from 3.12 the thread's own attached state, a thread-local that a thread the interpreter ends lacks; before
/// that the one state that holds the lock, kept in a global, whose thread is this thread's only while this
/// thread runs Python.
static inline bool tx_thread_may_use_python()
{
    if (!Py_IsFinalizing())
        return true;
#if PY_VERSION_HEX >= 0x030C0000
    return _PyThreadState_UncheckedGet() != NULL;
#else
    PyThreadState* holder = _PyThreadState_UncheckedGet();
    return holder != NULL && holder->thread_id == PyThread_get_thread_ident();
#endif
}

/// Adds `value` to `module` as `name` without stealing; 0 or -1.
static inline int tx_module_add_ref(PyObject* module, const char* name, PyObject* value)
{
    Py_INCREF(value);
    if (PyModule_AddObject(module, name, value) < 0) {
        Py_DECREF(value);
        return -1;
    }
    return 0;
}

/// Sets the pending error aside for side work, and puts it back (CPython's error_scope idea); on a
/// thread that is ending, nothing is put back.
struct PyErrScope {
    PyObject *type, *value, *tb;
    PyErrScope() { PyErr_Fetch(&type, &value, &tb); }
    ~PyErrScope()
    {
        if (tx_thread_may_use_python())
            PyErr_Restore(type, value, tb);
    }
    PyErrScope(const PyErrScope&) = delete;
    PyErrScope& operator=(const PyErrScope&) = delete;
};

/// The cyclic collector held off for a scope where it was running, and let run again when the scope ends,
/// on every path: a module that makes thousands of objects while it starts would otherwise set off passes
/// that find nothing to collect. Where the collector was off, it stays off. A pending error is kept.
struct PyCollectorPause {
    bool paused = false;
    PyCollectorPause()
    {
#if PY_VERSION_HEX >= 0x030A0000
        paused = PyGC_Disable() == 1;
#else
        paused = call_gc("isenabled") == Py_True && call_gc("disable") == Py_None;
#endif
    }
    ~PyCollectorPause()
    {
        if (!paused || !tx_thread_may_use_python())
            return;
#if PY_VERSION_HEX >= 0x030A0000
        PyGC_Enable();
#else
        PyErrScope kept;
        call_gc("enable");
#endif
    }
    PyCollectorPause(const PyCollectorPause&) = delete;
    PyCollectorPause& operator=(const PyCollectorPause&) = delete;
#if PY_VERSION_HEX < 0x030A0000
    /// `gc.<name>()`, its result compared by identity only (None or a bool, both immortal enough here:
    /// the module holds them); a failure is cleared and reads as neither.
    static PyObject* call_gc(const char* name)
    {
        PyObject* gc = PyImport_ImportModule("gc");
        PyObject* r = gc ? PyObject_CallMethod(gc, name, nullptr) : nullptr;
        Py_XDECREF(gc);
        if (!r) {
            PyErr_Clear();
            return nullptr;
        }
        Py_DECREF(r); // None, True and False outlive the call
        return r;
    }
#endif
};

/// One owned Python reference, released on leaving (but left alone on a thread that is ending): built
/// from a new reference, which it takes over; `get` lends it, `release` gives it away, a move hands it on.
struct PyOwnedRef {
    PyObject* ptr = nullptr;
    PyOwnedRef() = default;
    explicit PyOwnedRef(PyObject* p) : ptr(p) {}
    ~PyOwnedRef()
    {
        if (ptr && tx_thread_may_use_python())
            Py_DECREF(ptr);
    }
    PyOwnedRef(const PyOwnedRef&) = delete;
    PyOwnedRef& operator=(const PyOwnedRef&) = delete;
    PyOwnedRef(PyOwnedRef&& other) noexcept : ptr(other.release()) {}
    /// The reference held before is dropped last, once this one holds the new one: its decref may run
    /// Python code, which then finds this owner consistent.
    PyOwnedRef& operator=(PyOwnedRef&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    PyObject* get() const { return ptr; }
    /// Gives the reference away: the caller owns it now.
    PyObject* release() { PyObject* p = ptr; ptr = nullptr; return p; }
    /// Holds `p` in place of the reference held before, which is dropped last, as on leaving.
    void reset(PyObject* p)
    {
        PyObject* old = ptr;
        ptr = p;
        if (old && tx_thread_may_use_python())
            Py_DECREF(old);
    }
    explicit operator bool() const { return ptr != nullptr; }
};

#endif
