// Wrapped objects, result wrapping, the type map, argument records and descriptors of this copy of the
// runtime, over test wrapper types (the copy joins the module's hosts first, see joined()).
#include <deque>
#include <string>

#include "runtime/host/markers.h"
#include "runtime/marshal/arg_records.h"
#include "runtime/marshal/clr_object.h"
#include "runtime/marshal/descriptors.h"
#include "runtime/marshal/object_variant.h"
#include "runtime/marshal/result_wrapping.h"
#include "runtime/marshal/scalars.h"
#include "runtime/marshal/types_map.h"
#include "tests/capi/capi_support.h"

namespace {

/* ---- test wrapper types ---------------------------------------------------------------------------- */

// As a generated tp_new of a valid type: an object with a null handle. A generated type is used only once the
// host is up, so this copy joins the module's hosts first: its slots then reach a bound host, never a null entry.
PyObject* valid_new(PyTypeObject* type, PyObject*, PyObject*)
{
    // The first construction pays for the join; joined() remembers success, so later objects go
    // straight to the allocation. A failed join reaches Python as the exception of the constructor
    // call.
    if (!joined())
        return nullptr;
    // tp_alloc zero-fills the object past its header, and that is what makes the handle null. Both
    // argument parameters are ignored here.
    return type->tp_alloc(type, 0);
}

// As a generated tp_new of a type whose host stub failed to bind.
PyObject* invalid_new(PyTypeObject*, PyObject*, PyObject*)
{
    // Nothing is allocated, so for this type neither tp_init nor tp_dealloc runs on a half-made
    // object.
    PyErr_SetString(PyExc_TypeError, "the test type is not valid");
    return nullptr;
}

PyMethodDef reference_methods[] = {{"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr}, {nullptr}};
PyMethodDef value_methods[] = {{"get_type", wrapClrStruct_get_type, METH_NOARGS, nullptr}, {nullptr}};

// Fills a static type from one of two slot families: `value` picks the struct or the object
// functions for dealloc, repr, hash, comparison and methods together, so the slots of one type
// never mix. The result is a plain struct that is not ready yet; PyType_Ready must run on the
// final global, because a type is identified by its address.
PyTypeObject wrapper_type(const char* name, bool value, newfunc make)
{
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = name;
    // Both families store their handle in a PyClrObject, so the size does not depend on `value`.
    type.tp_basicsize = sizeof(PyClrObject);
    type.tp_dealloc = value ? wrapClrStruct_tp_dealloc : wrapClrObject_tp_dealloc;
    type.tp_repr = value ? wrapClrStruct_str : wrapClrObject_str;
    type.tp_hash = value ? wrapClrStruct_hash : wrapClrObject_hash;
    type.tp_richcompare = value ? wrapClrStruct_tp_richcompare : wrapClrObject_tp_richcompare;
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_methods = value ? value_methods : reference_methods;
    type.tp_init = wrapClrObject_tp_init_fault;
    type.tp_new = make;
    return type;
}

// The `value` flag given here has to agree with the one in the table of add_types: ValObject is
// true in both, the other four are false in both.
PyTypeObject RefObject = wrapper_type("_terrava_testcapi.RefObject", false, valid_new);
PyTypeObject ValObject = wrapper_type("_terrava_testcapi.ValObject", true, valid_new);
PyTypeObject IfcObject = wrapper_type("_terrava_testcapi.IfcObject", false, valid_new);
PyTypeObject ImplObject = wrapper_type("_terrava_testcapi.ImplObject", false, valid_new);
PyTypeObject InvalidObject = wrapper_type("_terrava_testcapi.InvalidObject", false, invalid_new);

// Readies, marks and publishes the test types. The steps depend on their order: a static type has
// no dictionary of its own before PyType_Ready, and the marks live in that dictionary.
int add_types(PyObject* module)
{
    struct {
        PyTypeObject* type;
        const char* name;
        bool value;
    } types[] = {{&RefObject, "RefObject", false},
                 {&ValObject, "ValObject", true},
                 {&IfcObject, "IfcObject", false},
                 {&ImplObject, "ImplObject", false},
                 {&InvalidObject, "InvalidObject", false}};
    for (auto& t : types) {
        if (PyType_Ready(t.type) < 0 || fn_intern_identifiers() < 0)
            return -1;
        // The mark must match the slot family chosen in wrapper_type, since it is what tells a
        // value wrapper from a reference wrapper.
        if (!(t.value ? fn_set_stc_type_host_markattr(t.type) : fn_set_obj_type_host_markattr(t.type)))
            return -1;
        if (tx_module_add_ref(module, t.name, reinterpret_cast<PyObject*>(t.type)) < 0)
            return -1;
    }
    // Done after the loop because both ImplObject and IfcObject must be ready and marked first.
    // The 1 is the count of interface types that follow it.
    return fn_set_implicit_ifcs_markattr(&ImplObject, 1, &IfcObject) ? 0 : -1;
}

/* ---- wrapping and the type map ------------------------------------------------------------------- */

bool handle_arg(PyObject* object, void** handle)
{
    *handle = object == Py_None ? nullptr : PyLong_AsVoidPtr(object);
    // PyLong_AsVoidPtr returns null both for the integer 0 and for a failure, so only the error
    // indicator separates them: 0 and None give a null handle and true, a string gives false with
    // TypeError set. No error may be pending on entry, or a null handle would be taken for a
    // failure.
    return !(*handle == nullptr && PyErr_Occurred());
}

PyObject* new_wrapper(PyObject*, PyObject* args)
{
    PyTypeObject* type;
    PyObject* handle;
    void* h;
    // The conditions run left to right and each one sets its own error: the host is bound first,
    // then `handle` is filled by the parse, and only then can handle_arg read it.
    if (!joined() || !PyArg_ParseTuple(args, "O!O", &PyType_Type, &type, &handle) || !handle_arg(handle, &h))
        return nullptr;
    return fn_conv_clr_clsobj_to_py_clsobj(h, type);
}

PyObject* wrap_interface(PyObject*, PyObject* args)
{
    PyTypeObject* declared;
    PyObject* handle;
    // The "L" format writes a long long, so the id is parsed into a local of exactly that type and
    // assigned to the record afterwards.
    long long id;
    PyObjectOutArg result;
    if (!joined() || !PyArg_ParseTuple(args, "O!OL", &PyType_Type, &declared, &handle, &id) ||
        !handle_arg(handle, &result.handle))
        return nullptr;
    result.type_id = id;
    return fn_conv_clr_ifcimpl_to_py_ifcimpl(result, declared);
}

/// wrap_item(how, declared, kind, handle or object, type_id) with how "wps", "btp" or "abs".
PyObject* wrap_item(PyObject*, PyObject* args)
{
    const char* how;
    PyTypeObject* declared;
    unsigned kind;
    PyObject* carried;
    long long id;
    if (!joined() || !PyArg_ParseTuple(args, "sO!IOL", &how, &PyType_Type, &declared, &kind, &carried, &id))
        return nullptr;
    // The record starts out carrying the address of the Python object itself. Kind 2 keeps it; for
    // another kind handle_arg overwrites it with the number the object holds, so kind 1 with 4096
    // ends up carrying handle 4096.
    PyCollectionArg result{kind, {carried, id}};
    if (kind != 2 && !handle_arg(carried, &result.object.handle))
        return nullptr;
    // A std::string makes the comparisons below compare text and not pointers. The mode is looked
    // at last, so a bad handle is reported before an unknown mode.
    std::string mode = how;
    if (mode == "wps")
        return fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(result, declared);
    if (mode == "btp")
        return fn_conv_clr_btpobj_to_py_btpobj(result, declared);
    if (mode == "abs")
        return fn_conv_clr_absobj_to_py_absobj(result, declared);
    return PyErr_Format(PyExc_ValueError, "unknown wrapping '%s'", how);
}

PyObject* wrap_vlarr(PyObject*, PyObject* args)
{
    int kind;
    PyObject* handle;
    PyTypeObject *reference, *value;
    VariantArg result{};
    // Each "O!" consumes two arguments, the required type and then the target, which is why
    // PyType_Type appears twice.
    if (!joined() || !PyArg_ParseTuple(args, "iOO!O!", &kind, &handle, &PyType_Type, &reference, &PyType_Type, &value) ||
        !handle_arg(handle, &result.value))
        return nullptr;
    result.kind = kind;
    return fn_conv_clr_vlarr_to_py_vlarr(result, reference, value);
}

PyObject* try_write_tpo(PyObject*, PyObject* args)
{
    PyObject* handle;
    long long id;
    void* h;
    if (!joined() || !PyArg_ParseTuple(args, "OL", &handle, &id) || !handle_arg(handle, &h))
        return nullptr;
    PyObject* out = Py_Ellipsis; // stays when untouched
    int status = fn_try_write_py_tpo(h, id, &out);
    if (status < 0)
        return nullptr;
    // The reference count decides the format. With status 0 `out` is still the borrowed Ellipsis,
    // so "O" takes a new reference and the result is (0, Ellipsis); with a positive status `out`
    // is a new reference, which "N" hands to the tuple without a leak.
    return Py_BuildValue(status ? "(iN)" : "(iO)", status, out);
}

PyObject* write_tpo(PyObject*, PyObject* args)
{
    PyObject* handle;
    long long id;
    void* h;
    if (!joined() || !PyArg_ParseTuple(args, "OL", &handle, &id) || !handle_arg(handle, &h))
        return nullptr;
    return fn_write_py_tpo(h, id);
}

PyObject* register_type(PyObject*, PyObject* args)
{
    const char* name;
    PyTypeObject* type;
    if (!PyArg_ParseTuple(args, "sO!", &name, &PyType_Type, &type))
        return nullptr;
    // Widens byte by byte, so "ab" becomes two UTF-16 units. A character that takes two bytes in
    // UTF-8 would become two unrelated units, and the key would not match the managed name.
    std::u16string key(name, name + std::char_traits<char>::length(name)); // ASCII type names
    // This is the same singleton that `registered` in modules.cpp searches, so an entry added here
    // can be read back there.
    PyWrpTypesMap::get_instance().add(key, type);
    Py_RETURN_NONE;
}

PyObject* handle_of(PyObject*, PyObject* object)
{
    int is_value;
    // The check must come before PyClrObject_Handle, which reads the object's memory as a
    // PyClrObject. `is_value` is filled because the call takes it; the result does not depend on
    // it.
    if (!fn_is_this_module_clr_instance(object, &is_value))
        return PyErr_Format(PyExc_TypeError, "not a test wrapper: '%s'", Py_TYPE(object)->tp_name);
    return PyLong_FromVoidPtr(PyClrObject_Handle(object));
}

/// unknown_handle(obj): fn_py_unknown_to_clr_unknown's handle.
PyObject* unknown_handle(PyObject*, PyObject* object)
{
    void* handle = nullptr;
    if (!fn_py_unknown_to_clr_unknown(object, &handle))
        return nullptr;
    return PyLong_FromVoidPtr(handle);
}

/// repr_during_error(obj, exc): the string form asked for while `exc` is pending: (text or None, the
/// error pending afterwards, taken away).
PyObject* repr_during_error(PyObject*, PyObject* args)
{
    PyObject *object, *exc;
    if (!PyArg_ParseTuple(args, "OO", &object, &exc))
        return nullptr;
    // Leaves `exc` pending on purpose while the string form is made. The slot is called directly
    // because PyObject_Repr expects to be entered with no error set.
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc)), exc);
    PyObject* text = Py_TYPE(object)->tp_repr(object);
    PyObject *type, *value, *tb;
    // Fetching clears the indicator and passes three references to this function, so the tuple
    // below is built with no error pending. Normalising makes `value` a real exception instance.
    PyErr_Fetch(&type, &value, &tb);
    PyErr_NormalizeException(&type, &value, &tb);
    // "O" takes references of its own, so the four releases below drop exactly what this function
    // owns. A failed repr shows as None beside the error that was left.
    PyObject* out = Py_BuildValue("(OO)", text ? text : Py_None, value ? value : Py_None);
    Py_XDECREF(text);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(tb);
    return out;
}

/* ---- argument records ---------------------------------------------------------------------------- */

PyObject* variant(PyObject*, PyObject* object)
{
    if (!joined())
        return nullptr;
    VariantArg out{-1, nullptr};
    if (!fn_conv_py_variant_to_clr_variant(object, &out))
        return nullptr;
    // For the two wrapper kinds the value is a managed handle and is returned as an integer. For
    // other kinds the answer is whether the very same object pointer crossed, as True or False.
    bool handle = out.kind == PyOTC_RefWrapper || out.kind == PyOTC_ValWrapper;
    if (handle)
        return Py_BuildValue("(iN)", out.kind, PyLong_FromVoidPtr(out.value));
    return Py_BuildValue("(iO)", out.kind, out.value == object ? Py_True : Py_False);
}

// Adapts the typed converter to the void* signature of the argument records. `out` must point to
// an int32_t, as `record.out` does in by_ref_int32.
int int32_converter(PyObject* object, void* out)
{
    return fn_conv_py_long_to_clr_int32(object, static_cast<int32_t*>(out));
}

int double_converter(PyObject* object, void* out)
{
    return fn_conv_py_float_to_clr_double(object, static_cast<double*>(out));
}

/// by_ref_int32(arg, output): the input the converter passes (None for none); then the output stored.
PyObject* by_ref_int32(PyObject*, PyObject* args)
{
    PyObject *arg, *output;
    if (!PyArg_ParseTuple(args, "OO", &arg, &output))
        return nullptr;
    // A marker that shows whether the converter wrote anything: an input of 7 comes back as 7, an
    // untouched value as None. An input of -12345 itself therefore also reads as None.
    int32_t input = -12345;
    PyParamByRef record;
    record.converter = int32_converter;
    record.out = &input;
    if (!fn_conv_py_parbyref_to_clr_parbyref(arg, &record))
        return nullptr;
    PyTrPyObjStack<1> held;
    held[0] = Py_NewRef(output);
    if (fn_push_parbyref_outvalue(record.list, held[0]) < 0)
        return nullptr;
    // Advancing tells the holder that this slot has been handed out. It comes only after the push
    // succeeded; on the failure return above, the holder still owns the reference and releases it.
    ++held;
    if (input == -12345)
        Py_RETURN_NONE;
    return PyLong_FromLong(input);
}

PyObject* nullable_double(PyObject*, PyObject* arg)
{
    // Starts at 0 so that the returned pair is defined even when the converter does not write a
    // value.
    double value = 0;
    PyNullableArg record;
    record.converter = double_converter;
    record.out = &value;
    if (!fn_conv_py_nullable_to_clr_nullable(arg, &record))
        return nullptr;
    return Py_BuildValue("(id)", record.has_value, value);
}

/// path_arg(value): the text lent for a String-or-path argument, its builder released afterwards.
PyObject* path_arg(PyObject*, PyObject* value)
{
    // The builder must outlive every use of the text, which is only lent from it.
    // PyUnicode_FromKindAndData copies the characters, so the returned string stays valid once the
    // builder is gone.
    PyEphStrArgBuilder builder;
    if (!fn_conv_py_strorpath_to_clr_string(value, &builder.arg))
        return nullptr;
    const PyStringArg& text = builder.arg.value;
    // A negative length stands for no string and gives None; a length of 0 still gives a string.
    if (text.length < 0)
        Py_RETURN_NONE;
    return PyUnicode_FromKindAndData(text.kind, text.data, text.length);
}

/// obj_stack(objects, handed): new references to up to three objects in a holder, the first `handed`
/// handed out (returned); the holder releases the rest when it goes.
PyObject* obj_stack(PyObject*, PyObject* args)
{
    PyObject* objects;
    int handed;
    if (!PyArg_ParseTuple(args, "O!i", &PyTuple_Type, &objects, &handed))
        return nullptr;
    // With objects (a, b, c) and `handed` 1, the list returned is [a] and the holder releases b
    // and c at scope end. Objects after the third are ignored.
    PyTrPyObjStack<3> held;
    for (Py_ssize_t i = 0; i < PyTuple_GET_SIZE(objects) && i < 3; ++i)
        held[static_cast<int>(i)] = Py_NewRef(PyTuple_GET_ITEM(objects, i));
    PyObject* out = PyList_New(0);
    if (!out)
        return nullptr;
    for (int i = 0; i < handed; ++i) {
        // An empty slot is shown as None, so one object with `handed` 2 gives [a, None]. If the
        // append fails, slot i has not been advanced yet and the holder still releases it.
        if (PyList_Append(out, held[i] ? held[i] : Py_None) < 0) {
            Py_DECREF(out);
            return nullptr;
        }
        // Dropping this reference and advancing the holder belong together: without the release
        // the object would leak, and without the advance the holder would release it a second
        // time.
        Py_XDECREF(held[i]); // the list took its own reference: this one is handed out
        ++held;
    }
    return out;
}

/// pin_stack(handle, wrap): a handle in the holder; wrapped (handed out) or left for the holder to free.
PyObject* pin_stack(PyObject*, PyObject* args)
{
    PyObject* handle;
    int wrap;
    if (!joined() || !PyArg_ParseTuple(args, "Op", &handle, &wrap))
        return nullptr;
    PyTrPinHandleStack pinned;
    // The handle is written straight into the holder's buffer, so from here on an early return
    // leaves its release to the holder.
    if (!handle_arg(handle, &pinned.get_buffer()[0]))
        return nullptr;
    if (!wrap)
        Py_RETURN_NONE;
    // Must precede the wrapping: the handle passes to the wrapper, and the holder may no longer
    // free it. Index 0 still names the same slot after the advance.
    ++pinned;
    return fn_wrap_clr_handle(&RefObject, pinned[0]);
}

/* ---- descriptors --------------------------------------------------------------------------------- */

PyObject* echo(const char* tag, PyObject* self, PyObject* args, PyObject* kwargs)
{
    // Py_BuildValue refuses a null pointer for "O", so a missing self, argument or keyword
    // dictionary is shown as None. The tag tells which of the functions below was reached.
    return Py_BuildValue("(sOOO)", tag, self ? self : Py_None, args ? args : Py_None, kwargs ? kwargs : Py_None);
}

PyObject* m_noargs(PyObject* self, PyObject* args) { return echo("noargs", self, args, nullptr); }
PyObject* m_o(PyObject* self, PyObject* arg) { return echo("o", self, arg, nullptr); }
PyObject* m_kw(PyObject* self, PyObject* args, PyObject* kw) { return echo("kw", self, args, kw); }
PyObject* s_noargs(PyObject* self, PyObject* args) { return echo("static_noargs", self, args, nullptr); }
PyObject* s_o(PyObject* self, PyObject* arg) { return echo("static_o", self, arg, nullptr); }
PyObject* s_kw(PyObject* self, PyObject* args, PyObject* kw) { return echo("static_kw", self, args, kw); }

// Static storage keeps the entries valid for descriptors that hold a pointer to them. There is no
// terminating entry, because `definition` walks the array by its size and builds a std::string
// from each name, which must not be null. The docs vary between text, empty and null.
PyMethodDef definitions[] = {
    {"noargs", m_noargs, METH_NOARGS, "no arguments"},
    {"o", m_o, METH_O, nullptr},
    {"kw", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(m_kw)), METH_VARARGS | METH_KEYWORDS, ""},
    {"static_noargs", s_noargs, METH_NOARGS | METH_STATIC, nullptr},
    {"static_o", s_o, METH_O | METH_STATIC, nullptr},
    {"static_kw", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(s_kw)),
     METH_VARARGS | METH_KEYWORDS | METH_STATIC, "static, with keywords"},
};

PyMethodDef* definition(const char* name)
{
    for (PyMethodDef& d : definitions)
        if (std::string(d.ml_name) == name)
            return &d;
    PyErr_Format(PyExc_ValueError, "no test definition '%s'", name);
    return nullptr;
}

/// Puts the descriptor into the owner's own dictionary under `name`; steals it.
PyObject* install(PyTypeObject* owner, const char* name, PyObject* descriptor)
{
    // A null descriptor means its creation failed with the error already set, so callers can pass
    // the result of a constructor straight in.
    if (!descriptor)
        return nullptr;
    // Written into tp_dict directly because a static type refuses ordinary attribute assignment.
    // The dictionary takes its own reference, so the one passed in is either returned to the
    // caller or, on failure, released.
    if (PyDict_SetItemString(owner->tp_dict, name, descriptor) < 0) {
        Py_DECREF(descriptor);
        return nullptr;
    }
    // A direct write bypasses the type's attribute cache; without this call a lookup could still
    // find what the name meant before.
    PyType_Modified(owner);
    return descriptor;
}

/// descriptor(kind, owner, name, definition[, instance definition]): kind "mixed", "instance", "static".
PyObject* descriptor(PyObject*, PyObject* args)
{
    const char *kind, *name, *first;
    const char* second = nullptr;
    PyTypeObject* owner;
    if (!PyArg_ParseTuple(args, "sO!ss|s", &kind, &PyType_Type, &owner, &name, &first, &second))
        return nullptr;
    PyMethodDef* a = definition(first);
    PyMethodDef* b = second ? definition(second) : nullptr;
    // `b` is null both when no second name was given and when the name is unknown; only the second
    // case is an error, which `definition` has already set.
    if (!a || (second && !b))
        return nullptr;
    std::string k = kind;
    // "mixed" needs both definitions. With only one it matches no branch and ends in the
    // ValueError below. The other two kinds use the first definition only.
    if (k == "mixed" && b)
        return install(owner, name, PyShDescr_NewMixedMethod(owner, a, b));
    if (k == "instance")
        return install(owner, name, PyShDescr_NewInstanceMethod(owner, a));
    if (k == "static")
        return install(owner, name, PyShDescr_NewStaticMethod(owner, a));
    return PyErr_Format(PyExc_ValueError, "unknown descriptor kind '%s'", kind);
}

/// cmethod(owner, definition, instance or None): PyShCMethod_New.
PyObject* cmethod(PyObject*, PyObject* args)
{
    PyTypeObject* owner;
    const char* name;
    PyObject* instance;
    if (!PyArg_ParseTuple(args, "O!sO", &PyType_Type, &owner, &name, &instance))
        return nullptr;
    PyMethodDef* d = definition(name);
    return d ? PyShCMethod_New(owner, d, instance == Py_None ? nullptr : instance) : nullptr;
}

// Static-field records made by tests; each keeps its getter callable for the life of the process.
std::deque<std::string> field_names;
// Deques, because adding at the end never moves existing elements. Records point into the strings
// and descriptors are given record addresses; a growing vector would move both, and short names
// are stored inside the string object itself.
std::deque<PyGetSetDef> field_records;

PyObject* call_getter(PyObject*, void* closure)
{
    // The closure is the callable stored by static_field, whose reference is never dropped, so it
    // is alive at each call.
    return PyObject_CallNoArgs(static_cast<PyObject*>(closure));
}

/// static_field(owner, name, getter): a static field whose managed getter is `getter()`.
PyObject* static_field(PyObject*, PyObject* args)
{
    PyTypeObject* owner;
    const char* name;
    PyObject* getter;
    if (!PyArg_ParseTuple(args, "O!sO", &PyType_Type, &owner, &name, &getter))
        return nullptr;
    // The name is stored first because the record takes its character pointer. Repeating a name
    // adds a new record and replaces the dictionary entry, while the earlier record stays valid
    // for descriptors still in use.
    field_names.emplace_back(name);
    field_records.push_back({field_names.back().c_str(), call_getter, nullptr, "a static field",
                             Py_NewRef(getter)});
    return install(owner, name, PyShDescr_NewStaticField(owner, &field_records.back()));
}

/// descr_get(descriptor, instance or None, type or None): the descriptor's own `__get__` slot, reached
/// the way C code reaches it; None stands for NULL, which Python's `__get__` cannot pass for both.
PyObject* descr_get(PyObject*, PyObject* args)
{
    PyObject *descr, *instance, *type;
    if (!PyArg_ParseTuple(args, "OOO", &descr, &instance, &type))
        return nullptr;
    // Read from the type, where C code finds the slot; an object whose type has none, such as an
    // int, gets the TypeError below.
    descrgetfunc get = Py_TYPE(descr)->tp_descr_get;
    if (!get) {
        PyErr_SetString(PyExc_TypeError, "not a descriptor");
        return nullptr;
    }
    return get(descr, instance == Py_None ? nullptr : instance, type == Py_None ? nullptr : type);
}

// Unlike `definitions`, this table needs its null entry: PyModule_AddFunctions reads until it
// meets a null name.
PyMethodDef objects_methods[] = {
    {"new_wrapper", new_wrapper, METH_VARARGS, "new_wrapper(type, handle): declared-class wrapping"},
    {"wrap_interface", wrap_interface, METH_VARARGS, "wrap_interface(declared, handle, type_id)"},
    {"wrap_item", wrap_item, METH_VARARGS, "wrap_item(how, declared, kind, handle or object, type_id)"},
    {"wrap_vlarr", wrap_vlarr, METH_VARARGS, "wrap_vlarr(kind, handle, reference_type, value_type)"},
    {"write_tpo", write_tpo, METH_VARARGS, "write_tpo(handle, type_id) through this copy's type map"},
    {"try_write_tpo", try_write_tpo, METH_VARARGS, "try_write_tpo(handle, type_id) -> (status, object)"},
    {"register_type", register_type, METH_VARARGS, "register_type(managed_name, type): a name-map entry"},
    {"handle_of", handle_of, METH_O, "the handle of a test wrapper"},
    {"unknown_handle", unknown_handle, METH_O, "fn_py_unknown_to_clr_unknown"},
    {"repr_during_error", repr_during_error, METH_VARARGS, "repr_during_error(obj, exc) -> (text, error)"},
    {"variant", variant, METH_O, "variant(obj) -> (kind, the object itself or the handle)"},
    {"by_ref_int32", by_ref_int32, METH_VARARGS, "by_ref_int32(list, output) -> input or None"},
    {"nullable_double", nullable_double, METH_O, "nullable_double(arg) -> (has_value, value)"},
    {"path_arg", path_arg, METH_O, "path_arg(value) -> the lent text"},
    {"obj_stack", obj_stack, METH_VARARGS, "obj_stack(objects, handed) -> handed-out objects"},
    {"pin_stack", pin_stack, METH_VARARGS, "pin_stack(handle, wrap) -> wrapper or None"},
    {"descriptor", descriptor, METH_VARARGS, "descriptor(kind, owner, name, definition[, instance definition])"},
    {"cmethod", cmethod, METH_VARARGS, "cmethod(owner, definition, instance or None)"},
    {"static_field", static_field, METH_VARARGS, "static_field(owner, name, getter)"},
    {"descr_get", descr_get, METH_VARARGS, "descr_get(descriptor, instance or None, type or None)"},
    {nullptr, nullptr, 0, nullptr},
};

} // namespace

int testcapi_init_objects(PyObject* module)
{
    if (PyModule_AddFunctions(module, objects_methods) < 0 || add_types(module) < 0)
        return -1;
    // sizeof counts the terminating null, so it is 15 for the 14 characters of "tarnex.terrava",
    // and the extra one skips the dot: "tarnex.terrava.X" is published as "X". This holds only
    // while each tp_name starts with that prefix.
    PyTypeObject* descriptor_types[] = {&PyShFieldDescr_Type, &PyShMixMethodDescr_Type};
    for (PyTypeObject* type : descriptor_types)
        if (PyType_Ready(type) < 0 ||
            tx_module_add_ref(module, type->tp_name + sizeof("tarnex.terrava"), reinterpret_cast<PyObject*>(type)) < 0)
            return -1;
    return 0;
}
