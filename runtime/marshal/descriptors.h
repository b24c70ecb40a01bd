/* Member descriptors and method objects that generated class post-initialisations and enumeration
 * builders store in type dictionaries: static fields read anew on every access, names that are static
 * methods through the class and instance methods through an instance, and static and instance methods of
 * the enumeration classes built at run time.
 *
 * Each `PyShDescr_New*` readies the descriptor types it needs; the root module adds `_FieldDescrType` and
 * `_MixMethodDescrType` as attributes. The records passed in are static data of the generated code and
 * must outlive the descriptors. */
#ifndef TARNEX_MARSHAL_DESCRIPTORS_H
#define TARNEX_MARSHAL_DESCRIPTORS_H

#include "runtime/host/py_compat.h"

extern PyTypeObject PyShFieldDescr_Type;          ///< "tarnex.terrava._FieldDescrType"
extern PyTypeObject PyShMixMethodDescr_Type;      ///< "tarnex.terrava._MixMethodDescrType"
extern PyTypeObject PyShInstanceMethodDescr_Type; ///< "tarnex.terrava._InstanceMethodDescrType"
extern PyTypeObject PyShStaticMethodDescr_Type;   ///< "tarnex.terrava._StaticMethodDescrType"
extern PyTypeObject PyShCMethod_Type;            ///< "tarnex.terrava._MethodObjectType"

/// A static field or property: the record's getter is called with a NULL instance and its closure on
/// every access, through the class and through an instance. NULL on failure.
PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, PyGetSetDef* definition);
/// The static definition through the class, the instance definition through an instance.
PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, PyMethodDef* static_definition,
                                   PyMethodDef* instance_definition);
/// A method bound through an instance; through the class bound to nothing (METH_STATIC) or unbound.
PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, PyMethodDef* definition);
/// The same prebuilt callable through the class and through an instance.
PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, PyMethodDef* definition);
/// A method object: bound when `instance` is given or the definition is METH_STATIC, unbound otherwise.
PyObject* PyShCMethod_New(PyTypeObject* owner, PyMethodDef* definition, PyObject* instance);

#endif
