/* The object-variant converter. */
#include "runtime/marshal/object_variant.h"

#include <datetime.h>

#include "runtime/host/identifiers.h"
#include "runtime/host/import_helpers.h"
#include "runtime/host/markers.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/scalars.h"

namespace {

/// A Python class looked up once and then kept for the life of the process; NULL with the lookup's error.
PyObject* kept_type(PyObject*& slot, const char* module, PyObject* name)
{
    // A failed lookup leaves the slot NULL, so the next conversion tries the import again instead
    // of remembering the failure.
    if (!slot)
        slot = PyShImport_ImportType(module, name);
    return slot;
}

// These slots start empty and are filled through the references in the converter's class table,
// each at the first object tested against it.
PyObject* g_decimal_tuple = nullptr;
PyObject* g_decimal = nullptr;
PyObject* g_uuid = nullptr;

/// 1 when the object is an instance of the kept class, 0 when not, -1 on failure.
int instance_of(PyObject* object, PyObject*& slot, const char* module, PyObject* name)
{
    // A failed lookup and a failed instance test both give -1 with an error set, so the caller
    // needs one check for the two.
    PyObject* type = kept_type(slot, module, name);
    return type ? PyObject_IsInstance(object, type) : -1;
}

bool has_buffer_slot(PyObject* object)
{
    PyBufferProcs* procs = Py_TYPE(object)->tp_as_buffer;
    return procs && procs->bf_getbuffer;
}

int unknown_variant()
{
    PyErr_SetString(PyExc_TypeError, "unknown variant type");
    return 0;
}

int set(VariantArg* out, int kind, void* value)
{
    out->kind = kind;
    out->value = value;
    return 1;
}

} // namespace

int fn_conv_py_variant_to_clr_variant(PyObject* object, VariantArg* out)
{
    if (object == Py_None)
        return set(out, PyOTC_None, object);
    // bool derives from int but PyShLong_Check refuses it, so without this earlier test True would
    // fall through to the "unknown variant type" error.
    if (PyBool_Check(object))
        return set(out, PyOTC_Bool, object);
    if (PyLong_CheckExact(object))
        return set(out, PyOTC_Int, object);
    if (PyLong_Check(object)) {
        // Of the int subclasses only those whose class is made by EnumMeta are accepted: an
        // IntEnum member goes out as PyOTC_Int, while an instance of a plain `class MyInt(int)`
        // gets 0 here and goes on to the later tests.
        int accepted = PyShLong_Check(object);
        if (accepted < 0)
            return 0;
        if (accepted)
            return set(out, PyOTC_Int, object);
    }
    if (PyFloat_Check(object))
        return set(out, PyOTC_Float, object);

    const struct {
        PyObject*& slot;
        const char* module;
        PyObject* name;
        int kind;
    } classes[] = {
        {g_decimal_tuple, "decimal", PyWrpIdTypeName_DecimalTuple, PyOTC_DecimalTuple},
        {g_decimal, "decimal", PyWrpIdTypeName_Decimal, PyOTC_Decimal},
        {g_uuid, "uuid", PyWrpIdTypeName_Uuid, PyOTC_Uuid},
    };
    for (const auto& c : classes) {
        // Strings, lists and wrappers pass through these tests too, so a failed lookup of one of
        // these classes fails their conversion as well.
        int found = instance_of(object, c.slot, c.module, c.name);
        if (found < 0)
            return 0;
        if (found)
            return set(out, c.kind, object);
    }

    // The datetime check macros read their types through this pointer, so it must be filled before
    // the first of them runs; a failed import leaves it NULL with the error set.
    if (!PyDateTimeAPI) {
        PyDateTime_IMPORT;
        if (!PyDateTimeAPI)
            return 0;
    }
    // datetime derives from date: it is tested first.
    if (PyDelta_Check(object))
        return set(out, PyOTC_TimeDelta, object);
    if (PyDateTime_Check(object))
        return set(out, PyOTC_DateTime, object);
    if (PyDate_Check(object))
        return set(out, PyOTC_Date, object);
    if (PyTime_Check(object))
        return set(out, PyOTC_Time, object);

    if (PyUnicode_Check(object))
        return set(out, PyOTC_Str, object);
    if ((PyBytes_Check(object) || PyByteArray_Check(object) || Py_TYPE(object) == &PyMemoryView_Type) &&
        has_buffer_slot(object))
        return set(out, PyOTC_Bytes, object);
    // Only exact lists and tuples are taken: a namedtuple other than DecimalTuple is a tuple
    // subclass, so it is not sent as PyOTC_Tuple.
    if (PyList_CheckExact(object))
        return set(out, PyOTC_List, object);
    if (PyTuple_CheckExact(object))
        return set(out, PyOTC_Tuple, object);

    int is_value = 0;
    // Whichever test succeeds also fills is_value, which then picks between the value and the
    // reference wrapper kind.
    if (fn_is_this_module_clr_instance(object, &is_value) || fn_is_instance_has_host_markattr(object, &is_value)) {
        // From here the managed handle crosses in place of the Python object, and a wrapper whose
        // handle is null is refused like an unsupported object.
        void* handle = PyClrObject_Handle(object);
        if (!handle)
            return unknown_variant();
        return set(out, is_value ? PyOTC_ValWrapper : PyOTC_RefWrapper, handle);
    }
    return unknown_variant();
}
