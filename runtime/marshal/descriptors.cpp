/* Member descriptors and method objects. */
#include "runtime/marshal/descriptors.h"

#include <cstddef>
#include <cstdint>

namespace {

/// Chosen when a method object is made: how its definition's C function is called.
using CallFunction = PyObject* (*)(PyObject* self, PyObject* args, PyObject* kwargs);

// Both an unbound method and a static one have a NULL instance; `call` is what tells them apart.
// The definition is a plain pointer that is neither copied nor freed, so it must outlive every
// method object made from it.
struct PyShCMethodObject {
    PyObject_HEAD
    PyMethodDef* definition;
    PyObject* instance;     ///< owned; NULL when unbound or static
    // Head of the weak reference list, which the interpreter finds through tp_weaklistoffset. It
    // has to start as NULL.
    PyObject* weakreflist;
    PyTypeObject* owner;    ///< owned
    CallFunction call;
};

// The owner is an owned reference, while the definition is only pointed to and must outlive the
// descriptor. The same holds for the three descriptor structs below.
struct PyShFieldDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    PyGetSetDef* definition;
};

// One name with two definitions: access through the class gives the prebuilt callable, access
// through an instance makes a new method object from the instance definition.
struct PyShMixMethodDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    PyObject* class_callable; ///< a method object of the static definition
    PyMethodDef* definition;  ///< the instance definition
};

// Nothing is prebuilt here: each access through an instance or the class makes a new method
// object.
struct PyShInstanceMethodDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    PyMethodDef* definition;
};

struct PyShStaticMethodDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    PyMethodDef* definition;
    PyObject* callable;
};

// An unchecked cast. It is valid because PyObject_HEAD comes first in the struct and the callers
// are slots of the method type or receive their object from one.
PyShCMethodObject* as_method(PyObject* self)
{
    return reinterpret_cast<PyShCMethodObject*>(self);
}

// A call such as f(**{}) may arrive with an empty dict instead of NULL; both count as no keywords.
bool has_keywords(PyObject* kwargs)
{
    return kwargs && PyDict_Check(kwargs) && PyDict_GET_SIZE(kwargs) != 0;
}

PyObject* no_keywords_error(PyShCMethodObject* m)
{
    // PyErr_Format always returns NULL, so the error helpers can be returned directly as the
    // result of a failed call.
    return PyErr_Format(PyExc_TypeError, "%.200s() takes no keyword arguments", m->definition->ml_name);
}

PyObject* doesnt_apply(const char* name, PyTypeObject* owner, PyObject* object)
{
    return PyErr_Format(PyExc_TypeError, "descriptor '%s' for '%.100s' objects doesn't apply to a '%.100s' object",
                        name, owner->tp_name, Py_TYPE(object)->tp_name);
}

PyObject* needs_type(const char* name, PyObject* type)
{
    return PyErr_Format(PyExc_TypeError, "descriptor '%s' needs a type, not '%s', as arg 2", name,
                        Py_TYPE(type)->tp_name);
}

/* ---- the six call functions ------------------------------------------------------------------------ */

PyObject* call_noargs_bound(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyShCMethodObject* m = as_method(self);
    Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (given != 0)
        return PyErr_Format(PyExc_TypeError, "%.200s() takes no arguments (%zd given)", m->definition->ml_name,
                            given);
    if (has_keywords(kwargs))
        return no_keywords_error(m);
    // For a static definition m->instance is NULL, and the C function receives that as its self.
    return m->definition->ml_meth(m->instance, args);
}

PyObject* call_onearg_bound(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyShCMethodObject* m = as_method(self);
    Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (given != 1)
        return PyErr_Format(PyExc_TypeError, "%.200s() takes exactly one argument (%zd given)",
                            m->definition->ml_name, given);
    if (has_keywords(kwargs))
        return no_keywords_error(m);
    // The argument is a borrowed reference, kept alive by the args tuple for the length of the
    // call.
    return m->definition->ml_meth(m->instance, PyTuple_GET_ITEM(args, 0));
}

PyObject* call_keywords_bound(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyShCMethodObject* m = as_method(self);
    // ml_meth is declared with two parameters, but a keyword function takes three. It has to be
    // cast back to its true type before the call, as calling through the wrong type is undefined.
    // kwargs may be NULL and is passed on as it is.
    auto function = reinterpret_cast<PyCFunctionWithKeywords>(reinterpret_cast<void (*)()>(m->definition->ml_meth));
    return function(m->instance, args, kwargs);
}

/// The first positional argument as the instance of an unbound call; NULL with the error set.
PyObject* unbound_instance(PyShCMethodObject* m, PyObject* args)
{
    if (PyTuple_GET_SIZE(args) < 1)
        return PyErr_Format(PyExc_TypeError, "unbound method %.200s() needs a 'self' argument",
                            m->definition->ml_name);
    // The result is borrowed from args, so callers must not release it. The type test accepts
    // subclasses of the owner and stops Owner.method(other) with a TypeError before the C function
    // sees a foreign object.
    PyObject* instance = PyTuple_GET_ITEM(args, 0);
    if (!PyObject_TypeCheck(instance, m->owner))
        return doesnt_apply(m->definition->ml_name, m->owner, instance);
    return instance;
}

PyObject* call_noargs_unbound(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyShCMethodObject* m = as_method(self);
    PyObject* instance = unbound_instance(m, args);
    if (!instance)
        return nullptr;
    // The instance is not counted, so Owner.method(obj, 1) reports one argument given, just as
    // obj.method(1) does.
    Py_ssize_t given = PyTuple_GET_SIZE(args) - 1;
    if (given != 0)
        return PyErr_Format(PyExc_TypeError, "%.200s() takes no arguments (%zd given)", m->definition->ml_name,
                            given);
    if (has_keywords(kwargs))
        return no_keywords_error(m);
    return m->definition->ml_meth(instance, nullptr);
}

PyObject* call_onearg_unbound(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyShCMethodObject* m = as_method(self);
    PyObject* instance = unbound_instance(m, args);
    if (!instance)
        return nullptr;
    Py_ssize_t count = PyTuple_GET_SIZE(args);
    // Two entries are expected, the instance and the argument. The message subtracts the instance:
    // Owner.method(obj) reports 0 given.
    if (count != 2)
        return PyErr_Format(PyExc_TypeError, "%.200s() takes exactly one argument (%zd given)",
                            m->definition->ml_name, count - 1);
    if (has_keywords(kwargs))
        return no_keywords_error(m);
    return m->definition->ml_meth(instance, PyTuple_GET_ITEM(args, 1));
}

PyObject* call_keywords_unbound(PyObject* self, PyObject* args, PyObject* kwargs)
{
    PyShCMethodObject* m = as_method(self);
    PyObject* instance = unbound_instance(m, args);
    if (!instance)
        return nullptr;
    // The C function expects the arguments without the instance, as in a bound call. The slice is
    // a new tuple owned here and released once the function has returned.
    PyObject* rest = PyTuple_GetSlice(args, 1, PyTuple_GET_SIZE(args));
    if (!rest)
        return nullptr;
    auto function = reinterpret_cast<PyCFunctionWithKeywords>(reinterpret_cast<void (*)()>(m->definition->ml_meth));
    PyObject* result = function(instance, rest, kwargs);
    Py_DECREF(rest);
    return result;
}

// Any definition with neither METH_NOARGS nor METH_O is called with three parameters, so its C
// function must accept kwargs even if its flags do not include METH_KEYWORDS. Other bits,
// METH_STATIC among them, do not affect the choice; `bound` has to carry that.
CallFunction choose_call(int flags, bool bound)
{
    if (flags & METH_NOARGS)
        return bound ? call_noargs_bound : call_noargs_unbound;
    if (flags & METH_O)
        return bound ? call_onearg_bound : call_onearg_unbound;
    return bound ? call_keywords_bound : call_keywords_unbound;
}

/* ---- method object slots --------------------------------------------------------------------------- */

PyObject* method_call(PyObject* self, PyObject* args, PyObject* kwargs)
{
    return as_method(self)->call(self, args, kwargs);
}

PyObject* method_repr(PyObject* self)
{
    PyShCMethodObject* m = as_method(self);
    // A static method has no instance either, so it is shown in the second form, by its owner.
    if (m->instance)
        return PyUnicode_FromFormat("<extension method %s of %s object at %p>", m->definition->ml_name,
                                    Py_TYPE(m->instance)->tp_name, m->instance);
    return PyUnicode_FromFormat("<extension method %s of %s objects>", m->definition->ml_name, m->owner->tp_name);
}

Py_hash_t pointer_hash(const void* p)
{
    auto bits = reinterpret_cast<uintptr_t>(p);
    // Rotates right by four bits, since aligned addresses have little variety in their lowest
    // bits: 0x1230 becomes 0x123. No bit is lost.
    return static_cast<Py_hash_t>((bits >> 4) | (bits << (8 * sizeof(uintptr_t) - 4)));
}

Py_hash_t method_hash(PyObject* self)
{
    PyShCMethodObject* m = as_method(self);
    // Uses the same two pointers as method_richcompare, so methods that compare equal hash equal.
    // The instance is hashed by address, and its own __hash__ is never called, so methods of
    // unhashable objects can still be dict keys.
    Py_hash_t h = (m->instance ? pointer_hash(m->instance) : 0) ^
                  pointer_hash(reinterpret_cast<const void*>(m->definition->ml_meth));
    // -1 from a hash slot signals an error to the interpreter, so that value is replaced.
    return h == -1 ? -2 : h;
}

PyObject* method_richcompare(PyObject* self, PyObject* other, int op)
{
    if ((op != Py_EQ && op != Py_NE) || Py_TYPE(self) != &PyShCMethod_Type || Py_TYPE(other) != &PyShCMethod_Type)
        Py_RETURN_NOTIMPLEMENTED;
    PyShCMethodObject* a = as_method(self);
    PyShCMethodObject* b = as_method(other);
    // Each obj.method access makes a new object, so identity would call two of them different.
    // Comparing instance and C function makes obj.method == obj.method true, while methods of two
    // equal but distinct instances stay unequal.
    bool same = a->instance == b->instance && a->definition->ml_meth == b->definition->ml_meth;
    // Covers both operators: for Py_NE with differing methods, false == false gives True.
    return PyBool_FromLong(same == (op == Py_EQ));
}

// Lets the collector see cycles such as an instance that stores its own bound method. Every owned
// reference must be visited here, so a new owned field needs a line as well; weakreflist is not
// owned.
int method_traverse(PyObject* self, visitproc visit, void* arg)
{
    PyShCMethodObject* m = as_method(self);
    Py_VISIT(m->owner);
    Py_VISIT(m->instance);
    return 0;
}

void method_dealloc(PyObject* self)
{
    PyShCMethodObject* m = as_method(self);
    // Untracking comes first: releasing references can run other code and start a collection,
    // which must not traverse an object being taken apart. Weak references are cleared next, while
    // the fields are still valid.
    PyObject_GC_UnTrack(self);
    if (m->weakreflist)
        PyObject_ClearWeakRefs(self);
    Py_XDECREF(m->owner);
    Py_XDECREF(m->instance);
    PyObject_GC_Del(self);
}

PyObject* method_doc(PyObject* self, void*)
{
    const char* doc = as_method(self)->definition->ml_doc;
    if (doc && *doc)
        return PyUnicode_FromString(doc);
    Py_RETURN_NONE;
}

/// Readies the type on its first use; false with the error set.
bool ready(PyTypeObject* type)
{
    // The types are static objects filled in at start-up, and PyType_Ready must complete them
    // before the first object is allocated. It sets the flag tested here, so later calls cost one
    // test.
    return (type->tp_flags & Py_TPFLAGS_READY) || PyType_Ready(type) == 0;
}

// `bound` is separate from `instance` because a static method has no instance and yet must be
// called without taking one from its arguments.
PyObject* make_method(PyTypeObject* owner, PyMethodDef* definition, PyObject* instance, bool bound)
{
    if (!ready(&PyShCMethod_Type))
        return nullptr;
    auto* m = PyObject_GC_New(PyShCMethodObject, &PyShCMethod_Type);
    if (!m)
        return nullptr;
    // PyObject_GC_New does not clear the fields, so each one is set before tracking starts. From
    // then on a collection may call method_traverse at any moment.
    m->definition = definition;
    m->instance = instance ? Py_NewRef(instance) : nullptr;
    m->weakreflist = nullptr;
    m->owner = reinterpret_cast<PyTypeObject*>(Py_NewRef(owner));
    m->call = choose_call(definition->ml_flags, bound);
    PyObject_GC_Track(m);
    return reinterpret_cast<PyObject*>(m);
}

/// A method object of the definition with no instance: bound for METH_STATIC, unbound otherwise.
PyObject* make_classless_method(PyTypeObject* owner, PyMethodDef* definition)
{
    // An unbound call takes its first argument as the instance. A static function has none, so its
    // arguments must go through unchanged.
    return make_method(owner, definition, nullptr, (definition->ml_flags & METH_STATIC) != 0);
}

/* ---- descriptor slots -------------------------------------------------------------------------------- */

/// The type a descriptor is reached through: the type argument, else the instance's type; NULL when both
/// are missing (the descriptor itself is then the result).
PyObject* through_type(PyObject* instance, PyObject* type)
{
    if (type)
        return type;
    return instance ? reinterpret_cast<PyObject*>(Py_TYPE(instance)) : nullptr;
}

PyObject* doc_of(const char* doc)
{
    if (doc && *doc)
        return PyUnicode_FromString(doc);
    Py_RETURN_NONE;
}

template <typename Descr>
Descr* as(PyObject* self)
{
    return reinterpret_cast<Descr*>(self);
}

PyObject* field_get(PyObject* self, PyObject* instance, PyObject* type)
{
    auto* d = as<PyShFieldDescrObject>(self);
    PyObject* through = through_type(instance, type);
    if (!through)
        return Py_NewRef(self);
    if (!PyType_Check(through))
        return needs_type(d->definition->name, through);
    // The value is computed on every access: the getter runs with a NULL self and only its
    // closure, whether the access came through the class or an instance.
    return d->definition->get(nullptr, d->definition->closure);
}

/// `__get__` of the mixed and instance descriptors: through an instance a method bound to it (the
/// instance's type must be the owner or a subtype), through the class what `through_class` gives.
template <typename Descr>
PyObject* method_descr_get(PyObject* self, PyObject* instance, PyObject* type, PyObject* (*through_class)(Descr*))
{
    auto* d = as<Descr>(self);
    // The instance decides even when a type is passed too. The type test matters when __get__ is
    // called by hand with a foreign object, because the bound call functions do not test the
    // instance again.
    if (instance) {
        if (!PyObject_TypeCheck(instance, d->owner))
            return doesnt_apply(d->definition->ml_name, d->owner, instance);
        return make_method(d->owner, d->definition, instance, true);
    }
    if (!type)
        return Py_NewRef(self);
    if (!PyType_Check(type))
        return needs_type(d->definition->ml_name, type);
    return through_class(d);
}

PyObject* mixed_get(PyObject* self, PyObject* instance, PyObject* type)
{
    // The class callable is shared by every access, so each caller gets its own new reference. The
    // lambda captures nothing, which lets it convert to the plain function pointer that
    // method_descr_get takes.
    return method_descr_get<PyShMixMethodDescrObject>(
        self, instance, type, [](PyShMixMethodDescrObject* d) { return Py_NewRef(d->class_callable); });
}

PyObject* instance_get(PyObject* self, PyObject* instance, PyObject* type)
{
    // Through the class the result is normally unbound, so Owner.method(obj, x) checks obj and
    // passes it as self.
    return method_descr_get<PyShInstanceMethodDescrObject>(
        self, instance, type,
        [](PyShInstanceMethodDescrObject* d) { return make_classless_method(d->owner, d->definition); });
}

PyObject* static_get(PyObject* self, PyObject* instance, PyObject* type)
{
    auto* d = as<PyShStaticMethodDescrObject>(self);
    PyObject* through = through_type(instance, type);
    if (!through)
        return Py_NewRef(self);
    if (!PyType_Check(through))
        return needs_type(d->definition->ml_name, through);
    // Instance and class access give the same prebuilt callable. The instance serves only to find
    // a type and is never passed to the function.
    return Py_NewRef(d->callable);
}

PyObject* field_repr(PyObject* self)
{
    auto* d = as<PyShFieldDescrObject>(self);
    return PyUnicode_FromFormat("<attribute '%s' of '%s' objects>", d->definition->name, d->owner->tp_name);
}

template <typename Descr>
PyObject* method_descr_repr(PyObject* self)
{
    auto* d = as<Descr>(self);
    return PyUnicode_FromFormat("<method '%s' of '%s' objects>", d->definition->ml_name, d->owner->tp_name);
}

PyObject* field_doc(PyObject* self, void*)
{
    return doc_of(as<PyShFieldDescrObject>(self)->definition->doc);
}

template <typename Descr>
PyObject* method_descr_doc(PyObject* self, void*)
{
    return doc_of(as<Descr>(self)->definition->ml_doc);
}

/// Traversal and deallocation of the owner and, when the descriptor has one, its prebuilt callable.
template <typename Descr>
PyObject** prebuilt(Descr*)
{
    // The default for descriptors without a prebuilt callable. A new descriptor struct that owns
    // one needs its own specialization, or the reference is neither visited, set to NULL at
    // creation nor released.
    return nullptr;
}
template <>
PyObject** prebuilt(PyShMixMethodDescrObject* d)
{
    // The address of the field is returned, not its value, because new_descr writes through it.
    return &d->class_callable;
}
template <>
PyObject** prebuilt(PyShStaticMethodDescrObject* d)
{
    return &d->callable;
}

template <typename Descr>
int descr_traverse(PyObject* self, visitproc visit, void* arg)
{
    auto* d = as<Descr>(self);
    Py_VISIT(d->owner);
    if (PyObject** callable = prebuilt(d))
        Py_VISIT(*callable);
    return 0;
}

template <typename Descr>
void descr_dealloc(PyObject* self)
{
    auto* d = as<Descr>(self);
    PyObject_GC_UnTrack(self);
    Py_XDECREF(d->owner);
    // The callable is NULL when making it failed, so the release must accept NULL.
    if (PyObject** callable = prebuilt(d))
        Py_XDECREF(*callable);
    PyObject_GC_Del(self);
}

// Returns an untracked descriptor whose definition is still unset. The caller fills it and then
// hands it to track(), in that order.
template <typename Descr>
Descr* new_descr(PyTypeObject* type, PyTypeObject* owner)
{
    if (!ready(type))
        return nullptr;
    Descr* d = PyObject_GC_New(Descr, type);
    if (!d)
        return nullptr;
    d->owner = reinterpret_cast<PyTypeObject*>(Py_NewRef(owner));
    // Set to NULL at once, so that the descriptor can be traversed and released even if its
    // callable is never made.
    if (PyObject** callable = prebuilt(d))
        *callable = nullptr;
    return d;
}

/// Starts tracking a filled descriptor and gives it out.
PyObject* track(void* d)
{
    PyObject_GC_Track(d);
    return static_cast<PyObject*>(d);
}

// The types keep pointers to these tables, which therefore need static storage. The entry with a
// NULL name ends each table.
PyGetSetDef field_getset[] = {{"__doc__", field_doc, nullptr, nullptr, nullptr}, {nullptr}};
PyGetSetDef mixed_getset[] = {
    {"__doc__", method_descr_doc<PyShMixMethodDescrObject>, nullptr, nullptr, nullptr}, {nullptr}};
PyGetSetDef instance_getset[] = {
    {"__doc__", method_descr_doc<PyShInstanceMethodDescrObject>, nullptr, nullptr, nullptr}, {nullptr}};
PyGetSetDef static_getset[] = {
    {"__doc__", method_descr_doc<PyShStaticMethodDescrObject>, nullptr, nullptr, nullptr}, {nullptr}};
PyGetSetDef method_getset[] = {{"__doc__", method_doc, nullptr, nullptr, nullptr}, {nullptr}};

/// A descriptor type: static, default flags with garbage-collector support, not instantiable.
template <typename Descr>
PyTypeObject descr_type(const char* name, PyObject* (*repr)(PyObject*), descrgetfunc get, PyGetSetDef* getset)
{
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = name;
    type.tp_basicsize = sizeof(Descr);
    type.tp_dealloc = descr_dealloc<Descr>;
    type.tp_repr = repr;
    // Garbage-collector support goes together with tp_traverse, PyObject_GC_New and
    // PyObject_GC_Del; changing one of them means changing all. Without Py_TPFLAGS_BASETYPE,
    // Python code cannot subclass these types.
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC;
    type.tp_traverse = descr_traverse<Descr>;
    type.tp_getset = getset;
    // Only the get slot is filled, so these are non-data descriptors: an entry of the same name in
    // an instance's __dict__ takes precedence over them.
    type.tp_descr_get = get;
    return type;
}

PyTypeObject method_type()
{
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "tarnex.terrava._MethodObjectType";
    type.tp_basicsize = sizeof(PyShCMethodObject);
    type.tp_dealloc = method_dealloc;
    type.tp_repr = method_repr;
    type.tp_hash = method_hash;
    type.tp_call = method_call;
    // Subclassing is not allowed here either, which is why method_richcompare can compare the
    // exact type.
    type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC;
    type.tp_traverse = method_traverse;
    type.tp_richcompare = method_richcompare;
    type.tp_weaklistoffset = offsetof(PyShCMethodObject, weakreflist);
    type.tp_getset = method_getset;
    return type;
}

} // namespace

PyTypeObject PyShFieldDescr_Type =
    descr_type<PyShFieldDescrObject>("tarnex.terrava._FieldDescrType", field_repr, field_get, field_getset);
PyTypeObject PyShMixMethodDescr_Type = descr_type<PyShMixMethodDescrObject>(
    "tarnex.terrava._MixMethodDescrType", method_descr_repr<PyShMixMethodDescrObject>, mixed_get, mixed_getset);
PyTypeObject PyShInstanceMethodDescr_Type = descr_type<PyShInstanceMethodDescrObject>(
    "tarnex.terrava._InstanceMethodDescrType", method_descr_repr<PyShInstanceMethodDescrObject>, instance_get,
    instance_getset);
PyTypeObject PyShStaticMethodDescr_Type = descr_type<PyShStaticMethodDescrObject>(
    "tarnex.terrava._StaticMethodDescrType", method_descr_repr<PyShStaticMethodDescrObject>, static_get,
    static_getset);
PyTypeObject PyShCMethod_Type = method_type();

PyObject* PyShCMethod_New(PyTypeObject* owner, PyMethodDef* definition, PyObject* instance)
{
    // Without an instance, a non-static definition gives an unbound method that expects the
    // instance as its first argument.
    bool bound = instance || (definition->ml_flags & METH_STATIC);
    return make_method(owner, definition, instance, bound);
}

PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, PyGetSetDef* definition)
{
    auto* d = new_descr<PyShFieldDescrObject>(&PyShFieldDescr_Type, owner);
    if (!d)
        return nullptr;
    d->definition = definition;
    return track(d);
}

PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, PyMethodDef* static_definition,
                                   PyMethodDef* instance_definition)
{
    auto* d = new_descr<PyShMixMethodDescrObject>(&PyShMixMethodDescr_Type, owner);
    if (!d)
        return nullptr;
    d->definition = instance_definition;
    // The static definition must carry METH_STATIC. Without the flag, make_classless_method would
    // give an unbound method that demands an instance of the owner.
    d->class_callable = make_classless_method(owner, static_definition);
    // Tracked before the failure test so that both outcomes leave the same way: on failure the
    // release runs descr_dealloc, which gives back the owner and skips the NULL callable. The
    // error from make_method stays set.
    PyObject* descr = track(d);
    if (!d->class_callable) {
        Py_DECREF(descr);
        return nullptr;
    }
    return descr;
}

PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, PyMethodDef* definition)
{
    auto* d = new_descr<PyShInstanceMethodDescrObject>(&PyShInstanceMethodDescr_Type, owner);
    if (!d)
        return nullptr;
    d->definition = definition;
    return track(d);
}

PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, PyMethodDef* definition)
{
    auto* d = new_descr<PyShStaticMethodDescrObject>(&PyShStaticMethodDescr_Type, owner);
    if (!d)
        return nullptr;
    d->definition = definition;
    // Made once here and handed out by static_get on every access, so repeated lookups allocate
    // nothing and return the same object.
    d->callable = make_classless_method(owner, definition);
    PyObject* descr = track(d);
    if (!d->callable) {
        Py_DECREF(descr);
        return nullptr;
    }
    return descr;
}
