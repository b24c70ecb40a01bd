/* Host stubs of the predefined interop adapters ("Tarnex.WrpGen.Interop.SiApi..."), and the pattern that
 * every predefined wrapper type shares: validity state and query, object creation, the "O&" converter and
 * the six cast methods.
 *
 * A stub is declared from one entry list (X-macro rows `X(Entry, member, Signature)`, in binding order):
 * the list gives the slot enumeration, the entry names bound by name, and one forwarding member per entry.
 * A wrapper type is described by a `PyPhKind` record; the engine functions below interpret it, and the
 * per-kind functions with their fixed names (TX_PH_KIND_FUNCTIONS) are one-line forwards to them.
 *
 * Stubs and validity states are function-local statics: built once, on first use, under the one-time
 * initialisation guard, read-only afterwards. Everything runs with the interpreter lock held. */
#ifndef TARNEX_INTEROP_PREDEFINED_STUBS_H
#define TARNEX_INTEROP_PREDEFINED_STUBS_H

#include <mutex>
#include <string>

#include "runtime/host/host_stub.h"
#include "runtime/host/py_compat.h"
#include "runtime/marshal/abi.h"
#include "runtime/marshal/arg_tests.h"
#include "runtime/marshal/binding_engine.h"

/* ---- stub declaration ----------------------------------------------------------------------------- */

/// The btp rows that end the entry list of an interface kind (btp_IsAssignable takes a VariantArg).
#define TX_PH_BTP_INTERFACE(X)                                  \
    X(btp_IsAssignable, btp_IsAssignable, Btp_IsAssignableVar) \
    X(btp_TypeOf, btp_TypeOf, Btp_TypeOf)                       \
    X(btp_CastTo, btp_CastTo, Btp_CastTo)                       \
    X(btp_CastAs, btp_CastAs, Btp_CastAsVar)

/// The btp rows of a class kind: the handle alone for btp_IsAssignable, and btp_ReInterpretObj.
#define TX_PH_BTP_CLASS(X)                                      \
    X(btp_IsAssignable, btp_IsAssignable, Btp_IsAssignableObj) \
    X(btp_TypeOf, btp_TypeOf, Btp_TypeOf)                       \
    X(btp_CastTo, btp_CastTo, Btp_CastTo)                       \
    X(btp_ReInterpretObj, btp_ReInterpretObj, Btp_ReInterpretObj) \
    X(btp_CastAs, btp_CastAs, Btp_CastAsVar)

#define TX_PH_SLOT_ENUM(entry, member, Fn) slot_##member,
#define TX_PH_SLOT_NAME(entry, member, Fn) #entry,
#define TX_PH_SLOT_CALL(entry, member, Fn)                         \
    template <class... A>                                          \
    auto member(A... a) const                                      \
    {                                                              \
        return reinterpret_cast<Fn>(slots[slot_##member])(a...);   \
    }

/// Declares the stub class `Name` over the managed adapter class `adapter` with the rows of ENTRIES.
#define TX_PH_DEFINE_STUB(Name, adapter, ENTRIES)                                                        \
    struct Name : PyHostStubBase {                                                                      \
        enum : int { ENTRIES(TX_PH_SLOT_ENUM) slot_count };                                             \
        static constexpr const char* adapter_class = adapter;                                           \
        static constexpr const char* entry_names[slot_count] = {ENTRIES(TX_PH_SLOT_NAME)};              \
        void* slots[slot_count] = {}; /* native entries, in binding order; null after a failure */       \
                                                                                                         \
        /** The process-wide stub, bound on first use. */                                                \
        static Name& get_instance()                                                                      \
        {                                                                                                \
            static Name stub;                                                                            \
            return stub;                                                                                 \
        }                                                                                                \
        /** Binds one more entry into `slot`; true when bound (the message is replaced otherwise). */    \
        bool set_method_ptr(const char* entry, void** slot)                                              \
        {                                                                                                \
            return PyPhStub_set_method_ptr(*this, adapter_class, entry, slot);                           \
        }                                                                                                \
        ENTRIES(TX_PH_SLOT_CALL)                                                                         \
        Name(const Name&) = delete;                                                                      \
        Name& operator=(const Name&) = delete;                                                           \
                                                                                                         \
    private:                                                                                             \
        Name() { PyHostStub_bind(*this, adapter_class, entry_names, slots, slot_count); }                \
    };

/// Binds one entry of `adapter` into `slot`: true when bound; otherwise the stub turns invalid with the
/// missing-method text. Never raises.
bool PyPhStub_set_method_ptr(PyHostStubBase& stub, const char* adapter, const char* entry, void** slot);

/* ---- the wrapper-type pattern --------------------------------------------------------------------- */

/// Which plain Python objects a converter lets through as themselves, and as what kind of argument.
enum PyPhPassThrough {
    PyPhPass_Iterable = 0,   ///< kind 2: an iterator slot, or the sequence check
    PyPhPass_Sequence = 1,   ///< kind 2: the sequence check and a sequence length slot
    PyPhPass_Collection = 2, ///< kind 2 for a list (or subclass); kind 4 for another sized object that is iterable
    PyPhPass_ListLike = 3,   ///< kind 2 for a list (or subclass); kind 3 for a sequence with a length slot
    PyPhPass_Sized = 4,      ///< kind 2: a length, and an iterator slot or the sequence check
    PyPhPass_None = 5,       ///< none: the kind's TypeError
};

/// One predefined wrapper type as the pattern sees it. The validity state is built once from the own
/// stub and then the dependency queries, in order.
struct PyPhKind {
    PyHostStubBase& (*stub)();      ///< the own stub, built on first use
    PyBndValidityQuery deps[3];     ///< validity queries of the stubs its operations also call
    int dep_count;
    bool class_kind;                ///< btp_IsAssignable takes a handle; btp_ReInterpretObj is bound
    bool query_reports_state;       ///< the validity query reports the whole state, not the own stub
    int btp_first;                  ///< position of btp_IsAssignable in the stub's entries
    const char* managed_name;       ///< what the converter's refusal names (PyShlErr_CannotBuild, a value)
    PyPhPassThrough pass_through;   ///< the converter's last step
    std::once_flag once = {};       ///< guards the one construction of `state`
    PyHostState state = {};
};

/// What the validity check, the constructor and the converter read of a wrapper type's record, a predefined
/// kind's or a generic stub's: the record's own fields, by address where they are built once.
struct PyPhPattern {
    PyHostStubBase& (*stub)();
    const PyBndValidityQuery* deps; ///< consulted after the own stub, in order
    int dep_count;
    std::once_flag* once;           ///< guards the one construction of `*state`
    PyHostState* state;
    PyTypeObject* own;              ///< the type the converter takes as itself, or null
    bool class_kind;                ///< btp_IsAssignable takes a bare handle; subtypes of `own` pass as it
    int is_assignable;              ///< position of btp_IsAssignable in the stub's entries
    const char* managed_name;       ///< what the converter's refusal names (PyShlErr_CannotBuild, a value)
    int pass;                       ///< PyPhPassThrough
};

/// The pattern of a predefined kind whose own type is `own` (null where the converter is not asked).
PyPhPattern PyPh_pattern(PyPhKind& kind, PyTypeObject* own = nullptr);

/// The stub getter of a kind record: `&PyPh_stub_of<PyHost_ph_Iter>`.
template <class Stub>
PyHostStubBase& PyPh_stub_of()
{
    return Stub::get_instance();
}

/// The validity check: true with TypeError set (chained under the dependency text when the failure lies
/// in a dependency) when the type cannot be used.
bool PyPh_invalidate(const PyPhPattern& p);
/// The validity query, of the whole state or of the own stub alone: true when invalid, with the message
/// copied; never raises.
bool PyPh_is_not_valid(const PyPhPattern& p, std::string& message, bool whole_state);
/// tp_new: the validity check, then an object with a null handle.
PyObject* PyPh_tp_new(const PyPhPattern& p, PyTypeObject* type);
/// The "O&" converter: None, the own type (subtypes for class kinds), wrappers listing the own type as an
/// additional interface (interface kinds), assignable wrappers, then the pass-through: 1 with `out` filled,
/// 0 with the error. Borrows.
int PyPh_convert(const PyPhPattern& p, PyObject* value, VariantArg* out);
/// The converter's answer without converting (see arg_tests.h): never raises, calls no managed code.
PyBndAccept PyPh_test(const PyPhPattern& p, PyObject* value);

/// `_type_of`, `_cast_to` / `_cast_as`, `_cast_from`, `_is_assignable`, `_reinterpret_obj`.
PyObject* PyPh_type_of(PyPhKind& kind);
PyObject* PyPh_cast(PyPhKind& kind, PyTypeObject* own, PyObject* value, bool as);
PyObject* PyPh_cast_from();
PyObject* PyPh_is_assignable(PyPhKind& kind, PyObject* value);
PyObject* PyPh_reinterpret_obj(PyPhKind& kind, PyTypeObject* own, PyObject* value);

/// A new object of `type` (through its tp_new, no arguments) owning `handle`; on failure the handle is
/// released and NULL returned. None for a null handle.
PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type);

/// True when the object's type has an iterator slot or the object passes the sequence check.
bool PyShlObject_HasIter(PyObject* object);
/// True when the object's type has a sequence or a mapping length slot.
bool PyShlObject_HasLength(PyObject* object);

/// What differs between the predefined type objects; everything else is the pattern's: basic size of
/// PyClrObject, default flags, the reference family's deallocator, hash, comparison and constructor fault.
struct PyPhTypeSpec {
    const char* name;             ///< full name, "tarnex.terrava._wrpgen._interop._..."
    newfunc tp_new;
    PyMethodDef* methods;
    PyGetSetDef* getset;          ///< may be null
    PySequenceMethods* sequence;  ///< may be null
    PyMappingMethods* mapping;    ///< may be null
    getiterfunc iter;             ///< may be null
    iternextfunc iternext;        ///< may be null
};

/// A type object filled from `spec` (not readied); used as the dynamic initialiser of the static types, so
/// a type is complete before any module readies it (the typed array wrappers ready `_ArrayWrapper` as
/// their base, possibly first).
PyTypeObject PyPh_make_type(const PyPhTypeSpec& spec);

/* ---- the functions of one kind, under their fixed names ------------------------------------------- */

/// Declares (TX_PH_DECLARE_KIND) or defines (TX_PH_KIND_FUNCTIONS) the validity check, validity query,
/// tp_new, converter and cast methods of a kind: `tok` names the check, tp_new and casts, `qtok` the
/// query and the converter (they differ for the collection: icol / icollection).
#define TX_PH_DECLARE_KIND(tok, qtok)                                                           \
    bool wrpPye_uafn_##tok##_invalidate();                                                      \
    bool wrpPye_bltp_##qtok##_is_not_valid(std::string& message);                               \
    PyObject* wrpPye_tpsb_##tok##_tp_new(PyTypeObject* type, PyObject* args, PyObject* kwargs); \
    int wrpPye_conv_py_to_clr_##qtok(PyObject* object, VariantArg* out);                        \
    PyObject* wrpPye_bltp_##tok##_type_of(PyObject* self, PyObject* unused);                    \
    PyObject* wrpPye_bltp_##tok##_cast_to(PyObject* self, PyObject* value);                     \
    PyObject* wrpPye_bltp_##tok##_cast_from(PyObject* self, PyObject* value);                   \
    PyObject* wrpPygn_bltp_##tok##_is_assignable(PyObject* self, PyObject* value);              \
    PyObject* wrpPye_bltp_##tok##_reinterpret_obj(PyObject* self, PyObject* value);             \
    PyObject* wrpPye_bltp_##tok##_cast_as(PyObject* self, PyObject* value);

#define TX_PH_KIND_FUNCTIONS(kind, type, tok, qtok)                                                   \
    bool wrpPye_uafn_##tok##_invalidate() { return PyPh_invalidate(PyPh_pattern(kind)); }             \
    bool wrpPye_bltp_##qtok##_is_not_valid(std::string& message)                                      \
    {                                                                                                 \
        return PyPh_is_not_valid(PyPh_pattern(kind), message, kind.query_reports_state);              \
    }                                                                                                 \
    PyObject* wrpPye_tpsb_##tok##_tp_new(PyTypeObject* t, PyObject*, PyObject*)                       \
    {                                                                                                 \
        return PyPh_tp_new(PyPh_pattern(kind), t);                                                    \
    }                                                                                                 \
    int wrpPye_conv_py_to_clr_##qtok(PyObject* object, VariantArg* out)                               \
    {                                                                                                 \
        return PyPh_convert(PyPh_pattern(kind, &type), object, out);                                  \
    }                                                                                                 \
    PyObject* wrpPye_bltp_##tok##_type_of(PyObject*, PyObject*) { return PyPh_type_of(kind); }       \
    PyObject* wrpPye_bltp_##tok##_cast_to(PyObject*, PyObject* v) { return PyPh_cast(kind, &type, v, false); } \
    PyObject* wrpPye_bltp_##tok##_cast_from(PyObject*, PyObject*) { return PyPh_cast_from(); }       \
    PyObject* wrpPygn_bltp_##tok##_is_assignable(PyObject*, PyObject* v) { return PyPh_is_assignable(kind, v); } \
    PyObject* wrpPye_bltp_##tok##_reinterpret_obj(PyObject*, PyObject* v)                             \
    {                                                                                                 \
        return PyPh_reinterpret_obj(kind, &type, v);                                                  \
    }                                                                                                 \
    PyObject* wrpPye_bltp_##tok##_cast_as(PyObject*, PyObject* v) { return PyPh_cast(kind, &type, v, true); }

/// The shared tail of every predefined method table: `get_type` and the six cast methods.
#define TX_PH_CAST_METHODS(tok)                                                                          \
    {"get_type", (PyCFunction)wrapClrObject_get_type, METH_NOARGS, nullptr},                             \
    {"_type_of", (PyCFunction)wrpPye_bltp_##tok##_type_of, METH_NOARGS | METH_STATIC, nullptr},          \
    {"_cast_to", (PyCFunction)wrpPye_bltp_##tok##_cast_to, METH_O | METH_STATIC, nullptr},               \
    {"_cast_from", (PyCFunction)wrpPye_bltp_##tok##_cast_from, METH_O, nullptr},                         \
    {"_is_assignable", (PyCFunction)wrpPygn_bltp_##tok##_is_assignable, METH_O | METH_STATIC, nullptr},  \
    {"_reinterpret_obj", (PyCFunction)wrpPye_bltp_##tok##_reinterpret_obj, METH_O | METH_STATIC, nullptr}, \
    {"_cast_as", (PyCFunction)wrpPye_bltp_##tok##_cast_as, METH_O | METH_STATIC, nullptr}

#endif
