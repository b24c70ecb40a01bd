/* The element layer of the closed generic wrappers (see generic_elements.h): an element handed out by an
 * entry, in the record of its category, made a Python object (or released), and a Python value made the
 * argument an entry takes. */
#include "runtime/interop/generic_elements.h"

#include <cstring>

#include "runtime/host/errors.h"
#include "runtime/host/exchange_host.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/marshal/result_wrapping.h"

namespace {

/// An element as the managed side hands it out, in the record of its category.
union Out {
    void* h;
    PyObject* obj;
    int32_t i;
    long long l;
    double d;
    PyObjectOutArg o;
    PyCollectionArg c;
};

const PyGnElement* element_of(const void* ctx)
{
    return static_cast<const PyGnElement*>(ctx);
}

void release(const PyGnElement* e, Out& u)
{
    const ExchangeHost& host = ExchangeHost::get_instance();
    switch (e->category) {
    case PyGnCat_Class:
        if (u.h)
            host.free_instance(u.h);
        break;
    case PyGnCat_Struct:
        if (u.h)
            host.free_struct(u.h);
        break;
    case PyGnCat_Interface:
        if (u.o.handle)
            host.free_instance(u.o.handle);
        break;
    case PyGnCat_String:
    case PyGnCat_Object: Py_XDECREF(u.obj); break;
    case PyGnCat_NestedRo:
    case PyGnCat_NestedList:
        if (u.c.kind == 2)
            Py_XDECREF(static_cast<PyObject*>(u.c.object.handle));
        else if (u.c.object.handle)
            host.free_instance(u.c.object.handle);
        break;
    default: break;
    }
}

/// The element as a new Python object; consumes what the record holds.
PyObject* to_python(const PyGnElement* e, Out& u)
{
    switch (e->category) {
    case PyGnCat_Class:
    case PyGnCat_Struct: return reinterpret_cast<PyObject* (*)(void*)>(e->to_python)(u.h);
    case PyGnCat_Interface:
        return reinterpret_cast<PyObject* (*)(const PyObjectOutArg&)>(e->to_python)(u.o);
    case PyGnCat_Int32: return PyLong_FromLong(u.i);
    case PyGnCat_Int64: return PyLong_FromLongLong(u.l);
    case PyGnCat_Double: return PyFloat_FromDouble(u.d);
    case PyGnCat_String:
    case PyGnCat_Object: return u.obj ? u.obj : Py_NewRef(Py_None);
    case PyGnCat_NestedRo: return fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(u.c, e->nested);
    case PyGnCat_NestedList: return fn_conv_clr_btpobj_to_py_btpobj(u.c, e->nested);
    default: PyErr_SetString(PyExc_SystemError, "this element cannot be read"); return nullptr;
    }
}

/// Converts a Python value into the element's argument record; false with the converter's error.
bool from_python(const PyGnElement* e, PyObject* value, PyPhElement& a)
{
    std::memset(&a, 0, sizeof a);
    if (e->category == PyGnCat_String)
        a.s.length = -1;
    if (!e->from_python) {
        PyErr_SetString(PyExc_SystemError, "this element cannot be converted from Python");
        return false;
    }
    return e->from_python(value, &a) != 0;
}

enum Form { Form_Handle, Form_Pointer, Form_I32, Form_I64, Form_F64 };

Form form(const PyGnElement* e)
{
    switch (e->category) {
    case PyGnCat_Class: return Form_Handle;
    case PyGnCat_Int32: return Form_I32;
    case PyGnCat_Int64: return Form_I64;
    case PyGnCat_Double: return Form_F64;
    default: return Form_Pointer; // VariantArg or PyStringArg
    }
}

/// `int32 entry(handle, x[0..n), element)` in the element's form (n is 0, 1 or 4).
template <typename E>
int32_t call_form(void* fn, void* h, int n, const int32_t* x, E e)
{
    switch (n) {
    case 0: return reinterpret_cast<int32_t (*)(void*, E)>(fn)(h, e);
    case 1: return reinterpret_cast<int32_t (*)(void*, int32_t, E)>(fn)(h, x[0], e);
    default: return reinterpret_cast<int32_t (*)(void*, int32_t, int32_t, int32_t, int32_t, E)>(fn)(h, x[0], x[1], x[2], x[3], e);
    }
}

/// The unchecked read of element `i` (an index the caller computed from a length read at its start)
/// through the entry `fn`.
PyObject* read_nocheck_entry(const PyGnElement* e, void* fn, void* handle, int32_t i)
{
    Out u;
    std::memset(&u, 0, sizeof u);
    switch (e->category) {
    case PyGnCat_Class:
    case PyGnCat_Struct: u.h = reinterpret_cast<void* (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_String:
    case PyGnCat_Object: u.obj = reinterpret_cast<PyObject* (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_Int32: u.i = reinterpret_cast<int32_t (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_Int64: u.l = reinterpret_cast<long long (*)(void*, int32_t)>(fn)(handle, i); break;
    case PyGnCat_Double: u.d = reinterpret_cast<double (*)(void*, int32_t)>(fn)(handle, i); break;
    default: reinterpret_cast<void (*)(void*, int32_t, void*)>(fn)(handle, i, &u); break;
    }
    if (PyErr_Occurred()) {
        release(e, u);
        return nullptr;
    }
    return to_python(e, u);
}

} // namespace

const PyPhElementLayer PyGn_elements = {
    [](const void* ctx, PyObject* value, PyPhElement* out) { return from_python(element_of(ctx), value, *out) ? 1 : 0; },
    [](const void* ctx, void* fn, void* h, int n, const int32_t* x, const PyPhElement* e) -> int32_t {
        switch (form(element_of(ctx))) {
        case Form_Handle: return call_form<void*>(fn, h, n, x, e->h);
        case Form_I32: return call_form<int32_t>(fn, h, n, x, e->i);
        case Form_I64: return call_form<long long>(fn, h, n, x, e->l);
        case Form_F64: return call_form<double>(fn, h, n, x, e->d);
        default: return call_form<const void*>(fn, h, n, x, e); // a VariantArg or a PyStringArg
        }
    },
    [](const void* ctx, void* fn, void* h, int n, const int32_t* x, PyObject** item) -> int32_t {
        const PyGnElement* e = element_of(ctx);
        Out u;
        std::memset(&u, 0, sizeof u);
        int32_t status = n == 1 ? reinterpret_cast<int32_t (*)(void*, int32_t, void*)>(fn)(h, x[0], &u)
                                : reinterpret_cast<int32_t (*)(void*, int32_t, int32_t, void*)>(fn)(h, x[0], x[1], &u);
        if (status != 0 || PyErr_Occurred()) {
            if (status == 0)
                release(e, u);
            return status;
        }
        *item = to_python(e, u);
        return *item ? 0 : -1;
    },
    [](const void* ctx, void* fn, void* h, int32_t i) { return read_nocheck_entry(element_of(ctx), fn, h, i); },
};

PyObject* PyGn_element_next(const PyGnElement* e, void* move_next, void* handle)
{
    try {
        Out u;
        std::memset(&u, 0, sizeof u);
        int status = reinterpret_cast<int (*)(void*, void*)>(move_next)(handle, &u);
        if (status == 0)
            return to_python(e, u);
        if (status == 1) {
            PyErr_SetNone(PyExc_StopIteration);
            return nullptr;
        }
        return PyPh_failed();
    }
    TARNEX_CATCH_ALL(nullptr)
}
