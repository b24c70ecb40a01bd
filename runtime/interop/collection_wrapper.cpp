/* `_IColWrapper` and `_RoColBaseWrapper`: a managed ICollection (and a ReadOnlyCollectionBase, which
 * behaves as one): counted, searched, iterated, copied, concatenated and repeated, never indexed. Its
 * elements are read through the managed enumerator, and a count that disagrees with what the enumerator
 * yields is reported as a modification. Also the collection engine that every collection and list wrapper,
 * predefined and generic, shares: concatenation, repetition and the read through the own iterator. */
#include <utility>

#include "runtime/host/arg_helpers.h"
#include "runtime/host/errors.h"
#include "runtime/interop/collection_protocol.h"
#include "runtime/interop/interop_wrappers.h"
#include "runtime/interop/list_protocol.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/object_variant.h"

namespace {

PyPhKind icol_kind = {&PyPh_stub_of<PyHost_ph_ICol>, {wrpPye_bltp_iterable_is_not_valid}, 1, false, false,
                      PyHost_ph_ICol::slot_btp_IsAssignable, "List", PyPhPass_Sized};
PyPhKind rocolbase_kind = {&PyPh_stub_of<PyHost_ph_RoColBase>,
                           {wrpPye_bltp_icollection_is_not_valid, wrpPye_bltp_iterable_is_not_valid},
                           2,
                           true,
                           true,
                           PyHost_ph_RoColBase::slot_btp_IsAssignable,
                           "ReadOnlyCollectionBase",
                           PyPhPass_ListLike};

/// An operand that is neither iterable nor a sequence, and a collection that gives no iterator of itself.
void not_iterable()
{
    PyErr_SetString(PyExc_ValueError, "argument must be iterable or sequence");
}

PyObject* modified()
{
    PyErr_Clear(); // the short or long enumeration is the error to report, not what ended it
    PyErr_SetString(PyExc_ValueError, "the collection was modified during the operation");
    return nullptr;
}

/// A result of `n` and `more` items beyond the largest list: MemoryError (both are counts, never negative).
bool beyond_largest(Py_ssize_t n, Py_ssize_t more)
{
    if (more <= PyPh_largest_list - n)
        return false;
    PyErr_NoMemory();
    return true;
}

Py_ssize_t icol_length(PyObject* self)
{
    try {
        return PyPh_count(PyHost_ph_ICol::get_instance().sq_length(PyClrObject_Handle(self)));
    }
    TARNEX_CATCH_ALL(-1)
}

/// SqContains or CountOf of the ICol stub with a converted value: the result, or -1 with an error.
int icol_search(PyObject* self, PyObject* value, bool count)
{
    try {
        VariantArg arg{0, nullptr};
        if (!fn_conv_py_variant_to_clr_variant(value, &arg))
            return -1;
        const PyHost_ph_ICol& stub = PyHost_ph_ICol::get_instance();
        int32_t r = count ? stub.count_of(PyClrObject_Handle(self), &arg)
                          : stub.sq_contains(PyClrObject_Handle(self), &arg);
        if (PyErr_Occurred())
            return -1;
        return count ? r : r != 0;
    }
    TARNEX_CATCH_ALL(-1)
}

} // namespace

TX_PH_KIND_FUNCTIONS(icol_kind, PyShIColType, icol, icollection)
TX_PH_KIND_FUNCTIONS(rocolbase_kind, PyShRoColBaseType, rocolbase, rocolbase)

bool PyPh_int32_index(Py_ssize_t index)
{
    if (index >= INT32_MIN && index <= INT32_MAX)
        return true;
    PyErr_Format(PyExc_OverflowError, "the index (%zi) is out of the INT32 range", index);
    return false;
}

bool PyPh_wrapped_source(PyObject* object, VariantArg* out)
{
    int is_value = 0;
    if (!fn_is_this_module_clr_instance(object, &is_value) && !fn_is_instance_has_host_markattr(object, &is_value))
        return false;
    *out = {is_value, PyClrObject_Handle(object)};
    return true;
}

PyPhOperand PyPh_operand_of(PyObject* operand)
{
    PyTypeObject* type = Py_TYPE(operand);
    if (type == &PyList_Type || type == &PyTuple_Type)
        return PyPhOperand_Fast;
    if (PySequence_Check(operand) && type->tp_as_sequence->sq_length)
        return PyPhOperand_Indexed;
    if (PyShlObject_HasIter(operand))
        return PyPhOperand_Iterated;
    not_iterable();
    return PyPhOperand_Refused;
}

PyObject* PyPh_own_iterator(PyObject* self)
{
    PyObject* iterator = PyObject_GetIter(self);
    if (!iterator && !PyErr_Occurred())
        not_iterable();
    return iterator;
}

PyObject* PyPh_failed()
{
    if (!PyErr_Occurred())
        PyErr_SetString(PyExc_RuntimeError, "the managed side reported a failure without an exception");
    return nullptr;
}

Py_ssize_t PyPh_count(int32_t count)
{
    if (count >= 0)
        return count;
    PyPh_failed();
    return -1;
}

namespace {

/// The elements of the collection as `iterator` yields them, judged by `rule` against the count `n`.
PyObject* iterated_elements(const PyPhOwnRead& rule, PyObject* iterator, Py_ssize_t n)
{
    PyOwnedRef list(PyList_New(0));
    if (!list)
        return nullptr;
    while (PyObject* item = PyIter_Next(iterator)) {
        PyOwnedRef held(item);
        if (PyList_GET_SIZE(list.get()) == n)
            return modified();
        if (PyList_Append(list.get(), item) < 0)
            return nullptr;
    }
    bool whole = PyList_GET_SIZE(list.get()) == n;
    if (PyErr_Occurred() && (whole || rule.failure_stands))
        return nullptr;
    if (!whole && !rule.drained)
        return modified();
    return list.release();
}

const PyPhOwnRead strict_read = {false, false};

/// `items` (one read of the collection) repeated `copies` times: each element once, referenced once per copy
/// (list repetition's own rule).
PyObject* repeated(PyOwnedRef& items, Py_ssize_t copies)
{
    if (copies == 1)
        return items.release();
    return PySequence_Repeat(items.get(), copies);
}

/// False with MemoryError when `copies` blocks of `n` items are beyond the largest list.
bool repetition_fits(Py_ssize_t n, Py_ssize_t copies)
{
    if (copies > 0 && n > PyPh_largest_list / copies) {
        PyErr_NoMemory();
        return false;
    }
    return true;
}

} // namespace

PyObject* PyPh_iterated_elements(const void* ctx, PyObject* iterator, Py_ssize_t n)
{
    try {
        return iterated_elements(ctx ? *static_cast<const PyPhOwnRead*>(ctx) : strict_read, iterator, n);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_own_elements(const void* ctx, PyObject* self, Py_ssize_t n)
{
    try {
        PyOwnedRef iterator(PyPh_own_iterator(self));
        if (!iterator)
            return nullptr;
        return PyPh_iterated_elements(ctx, iterator.get(), n);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_concat(PyObject* self, PyObject* operand, Py_ssize_t n, PyPhElements elements, const void* ctx)
{
    try {
        if (n < 0)
            return nullptr;
        PyPhOperand road = PyPh_operand_of(operand);
        if (road == PyPhOperand_Refused)
            return nullptr;
        Py_ssize_t size = road == PyPhOperand_Indexed ? PySequence_Size(operand)
                          : road == PyPhOperand_Fast  ? Py_SIZE(operand)
                                                      : 0;
        if (size < 0 || beyond_largest(n, size))
            return nullptr;
        PyOwnedRef result(elements(ctx, self, n));
        if (!result)
            return nullptr;
        PyObject* list = result.get();
        if (road == PyPhOperand_Fast) {
            PyOwnedRef fast(PySequence_Fast(operand, "argument must be iterable"));
            if (!fast)
                return nullptr;
            Py_ssize_t count = PySequence_Fast_GET_SIZE(fast.get());
            if (beyond_largest(PyList_GET_SIZE(list), count))
                return nullptr;
            PyObject** items = PySequence_Fast_ITEMS(fast.get());
            for (Py_ssize_t i = 0; i < count; ++i)
                if (PyList_Append(list, items[i]) < 0)
                    return nullptr;
        } else if (road == PyPhOperand_Indexed) {
            for (Py_ssize_t i = 0; i < size; ++i) {
                PyOwnedRef item(PySequence_GetItem(operand, i));
                if (!item || PyList_Append(list, item.get()) < 0)
                    return nullptr;
            }
        } else {
            PyOwnedRef iterator(fn_iterator_of(operand));
            if (!iterator)
                return nullptr;
            while (PyObject* item = PyIter_Next(iterator.get())) {
                PyOwnedRef held(item);
                if (PyList_Append(list, item) < 0)
                    return nullptr;
            }
            if (PyErr_Occurred())
                return nullptr;
        }
        return result.release();
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_repeat(PyObject* self, Py_ssize_t count, Py_ssize_t n, PyPhElements elements, const void* ctx,
                      PyPhTake take)
{
    try {
        if (n < 0)
            return nullptr;
        // A source taken first (the collection's enumerator) is asked for before the result is measured, and
        // released when the result cannot be made.
        PyOwnedRef taken(take ? take(self) : nullptr);
        if (take && !taken)
            return nullptr;
        Py_ssize_t copies = count > 0 ? count : 0;
        if (!repetition_fits(n, copies))
            return nullptr;
        PyOwnedRef items;
        {
            PyOwnedRef source(std::move(taken));  // let go once the elements are read
            items.reset(elements(ctx, take ? source.get() : self, n));
        }
        if (!items)
            return nullptr;
        return repeated(items, copies);
    }
    TARNEX_CATCH_ALL(nullptr)
}

PyObject* PyPh_collection_concat(const PyPhListOps& o, PyObject* self, PyObject* operand)
{
    const PyPhOwnRead rule = {false, true};
    return PyPh_concat(self, operand, PyPh_list_length(o, self), PyPh_own_elements, &rule);
}

PyObject* PyPh_collection_repeat(const PyPhListOps& o, PyObject* self, Py_ssize_t count)
{
    const PyPhOwnRead rule = {count <= 0, true};
    return PyPh_repeat(self, count, PyPh_list_length(o, self), PyPh_iterated_elements, &rule, PyPh_own_iterator);
}

/* ---- slots and methods -------------------------------------------------------------------------------- */

Py_ssize_t wrpPye_bltp_icol_sq_length(PyObject* self)
{
    return icol_length(self);
}

PyObject* wrpPye_bltp_icol_length(PyObject* self, void*)
{
    Py_ssize_t n = icol_length(self);
    return n < 0 ? nullptr : PyLong_FromSsize_t(n);
}

int wrpPye_bltp_icol_sq_contains(PyObject* self, PyObject* value)
{
    return icol_search(self, value, false);
}

PyObject* wrpPye_bltp_icol_sq_concat(PyObject* self, PyObject* operand)
{
    // A collection judges its operand before it reads its length; the lists read the length first.
    if (PyPh_operand_of(operand) == PyPhOperand_Refused)
        return nullptr;
    return PyPh_concat(self, operand, icol_length(self), PyPh_own_elements);
}

PyObject* wrpPye_bltp_icol_sq_repeat(PyObject* self, Py_ssize_t count)
{
    return PyPh_repeat(self, count, icol_length(self), PyPh_iterated_elements, nullptr, PyPh_own_iterator);
}

PyObject* wrpPye_bltp_icol_count(PyObject* self, PyObject* value)
{
    int r = icol_search(self, value, true);
    return r < 0 && PyErr_Occurred() ? nullptr : PyLong_FromLong(r);
}

PyObject* wrpPye_bltp_icol_contains(PyObject* self, PyObject* value)
{
    int r = icol_search(self, value, false);
    return r < 0 ? nullptr : PyBool_FromLong(r);
}

PyObject* wrpPye_bltp_icol_copy(PyObject* self, PyObject*)
{
    return wrpPye_bltp_icol_sq_repeat(self, 1);
}

namespace {

PyMethodDef icol_methods[] = {
    {"count", (PyCFunction)wrpPye_bltp_icol_count, METH_O, nullptr},
    {"copy", (PyCFunction)wrpPye_bltp_icol_copy, METH_NOARGS, nullptr},
    {"contains", (PyCFunction)wrpPye_bltp_icol_contains, METH_O, nullptr},
    TX_PH_CAST_METHODS(icol),
    {nullptr, nullptr, 0, nullptr},
};

PyMethodDef rocolbase_methods[] = {
    {"count", (PyCFunction)wrpPye_bltp_icol_count, METH_O, nullptr},
    {"copy", (PyCFunction)wrpPye_bltp_icol_copy, METH_NOARGS, nullptr},
    {"contains", (PyCFunction)wrpPye_bltp_icol_contains, METH_O, nullptr},
    TX_PH_CAST_METHODS(rocolbase),
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef icol_getset[] = {
    {"length", wrpPye_bltp_icol_length, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PySequenceMethods icol_sequence = {
    wrpPye_bltp_icol_sq_length,   /* sq_length */
    wrpPye_bltp_icol_sq_concat,   /* sq_concat */
    wrpPye_bltp_icol_sq_repeat,   /* sq_repeat */
    nullptr,                      /* sq_item */
    nullptr,                      /* was_sq_slice */
    nullptr,                      /* sq_ass_item */
    nullptr,                      /* was_sq_ass_slice */
    wrpPye_bltp_icol_sq_contains, /* sq_contains */
    nullptr,                      /* sq_inplace_concat */
    nullptr,                      /* sq_inplace_repeat */
};

} // namespace

PyTypeObject PyShIColType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._IColWrapper", wrpPye_tpsb_icol_tp_new, icol_methods,
                    icol_getset, &icol_sequence, nullptr, wrpPye_bltp_iterable_iter});
PyTypeObject PyShRoColBaseType =
    PyPh_make_type({"tarnex.terrava._wrpgen._interop._RoColBaseWrapper", wrpPye_tpsb_rocolbase_tp_new,
                    rocolbase_methods, icol_getset, &icol_sequence, nullptr, wrpPye_bltp_iterable_iter});
