/* The stand-in runtime's interface: the service table handed to every interop assembly at load, the
 * test-control functions exported from libcoreclr.so, and the private entries the shim calls.
 *
 * Assemblies never link against libcoreclr.so; they get a `StandinServices` pointer in their
 * registration function and reach the runtime only through it. Companions and tests use the exported
 * `standin_*` functions (through dlsym or ctypes).
 */
#ifndef TARNEX_STANDIN_API_H
#define TARNEX_STANDIN_API_H

#include "runtime/marshal/abi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define STANDIN_EXPORT __attribute__((visibility("default")))

/// Kinds of managed types.
enum { STANDIN_REFERENCE = 0, STANDIN_VALUE = 1, STANDIN_INTERFACE = 2 };

/// Kinds of StandinValue.
enum {
    STANDIN_V_EMPTY = 0,  ///< no value (a property never set)
    STANDIN_V_BOOL = 1,   ///< i
    STANDIN_V_INT = 2,    ///< i
    STANDIN_V_UINT = 3,   ///< u
    STANDIN_V_DOUBLE = 4, ///< f
    STANDIN_V_TEXT = 5,   ///< ptr = UTF-16 code units, length = count; ptr null = null string
    STANDIN_V_PYSTR = 6,  ///< ptr = const PyStringArg* (input only: stored as TEXT)
    STANDIN_V_HANDLE = 7, ///< ptr = handle (stored as a reference to the object; read back as a new handle)
    STANDIN_V_RAW = 8     ///< raw[0..length) (decimal, GUID, offset ticks, ...)
};

/// A managed value as properties and boxes keep it.
typedef struct StandinValue {
    int32_t kind;
    int32_t length;
    int64_t i;
    uint64_t u;
    double f;
    const void* ptr;
    uint8_t raw[16];
} StandinValue;

/// The part of a thread's work that every entry opens and ends (scope.h): reached by an assembly through a
/// pointer it keeps per thread (StandinServices::thread_scope), so that a scope with nothing to drop costs a
/// few instructions and no call. The runtime owns it and keeps `due` set whenever something may wait for the
/// end of the outermost scope (drops, a pass over loops, an account to close); it may be set when nothing
/// does.
typedef struct StandinScopeHead {
    int32_t depth;    ///< scopes open
    int32_t due;      ///< nonzero: the end of the outermost scope calls StandinServices::end_scope
    int64_t spent;    ///< the account of the call under way: zero at rest, closed when the outermost scope ends
    int32_t refused;  ///< bits: 1 a charge of the call was refused, 2 OutOfMemoryException was raised for it
    int64_t held;     ///< what the call held when its bound was first reached, which its refusal says
    const struct StandinEntrySite* site;  ///< the entry the outermost scope runs; null for a service's own
} StandinScopeHead;

/// Where an entry is listed, filled in when its assembly registers it: the class and entry its call line
/// names, and the short name of the managed type that class stands for, by which a refusal names the member.
typedef struct StandinEntrySite {
    const char* cls;
    const char* entry;
    const char* type;
} StandinEntrySite;

/// What a call into Python sets apart of the thread's work (StandinServices::enter_python), kept by the
/// caller until the call returns; opaque to the assemblies.
typedef struct StandinPythonCall {
    int32_t depth;
    int32_t refused;
    void* dead;
    size_t natives;
    size_t python;
    int64_t spent;
    uint64_t call;
    uint64_t claimer;
    int64_t held;
    const StandinEntrySite* site;
} StandinPythonCall;

/// Services of the runtime, handed to an assembly's registration function.
typedef struct StandinServices {
    uint32_t size; ///< sizeof(StandinServices) of the runtime: append only

    /* registration: entries of the assembly being loaded */
    void (*add_entry)(const char* cls, const char* entry, void* fn);

    /* log. `call` writes one call line; `sig` has one letter per argument, the signature letters of
     * gen/entry_letters.h (tools/gen/values.py): i int32, u uint32, y uint8, l int64, q uint64, d double,
     * f float (as double), b bool, w UTF-16 unit, S const PyStringArg*, B const PyBytesArg*,
     * v const VariantArg*, h a handle and every other letter a pointer (written as its address).
     * It returns non-zero when the entry is armed to throw: the managed exception is then already raised
     * and the entry returns its failure result. Entries write it through their head (core/entry.h). */
    int (*call)(const char* cls, const char* entry, const char* sig, ...);
    void (*event)(const char* kind, const char* text); ///< a further line: kind \t text

    /* types. `interfaces` is a comma-separated list or NULL; id 0 derives a stable id from the name;
     * base NULL means System.Object (System.ValueType for value types). Returns the type id. */
    int64_t (*define_type)(const char* full_name, int64_t id, const char* base, const char* interfaces, int kind);
    int64_t (*type_id_of)(const char* full_name); ///< 0 when unknown

    /* objects and handles */
    void* (*new_object)(const char* type_full_name); ///< new handle; unknown types are defined on the fly
    void* (*box)(const char* type_full_name, const StandinValue* value); ///< new handle to a boxed value
    int (*unbox)(void* handle, StandinValue* out); ///< 0 when the object holds no value
    void* (*dup_handle)(void* handle);
    void (*free_handle)(void* handle);
    int (*check)(void* handle); ///< 0 when valid; otherwise raises (null: NullReferenceException) and returns -1
    const char* (*type_name)(void* handle);
    int64_t (*type_id)(void* handle);
    int (*is_a)(void* handle, const char* type_full_name); ///< the type, a base or an interface
    int (*same_object)(void* a, void* b);
    int (*equals)(void* a, void* b); ///< managed Equals: same object, a type's own, or value types with equal content
    int32_t (*hash)(void* handle);   ///< managed GetHashCode (behaviours aside)
    void (*set_prop)(void* handle, const char* name, const StandinValue* value);
    int (*get_prop)(void* handle, const char* name, StandinValue* out); ///< 0 when never set
    void* (*type_object)(void* handle); ///< new handle to the System.Type object of the object's type
    const char* (*represented_type)(void* type_handle); ///< NULL when not a type object
    const char* (*behaviour)(void* handle, const char* key); ///< set by tests on the object or its type
    void (*count_dispose)(void* handle);

    /* managed exceptions and callbacks */
    void (*raise)(const char* first, const char* second); ///< UTF-8 texts, either may be NULL
    void (*raise_callback_error)(void); ///< collect the pending Python error and throw it as managed
    void (*hand_over)(const char* name, void* pointer);
    void* (*handed_over)(const char* name);
    PyObject* (*str_utf8)(const char* text); ///< through the handed-over str builder
    PyObject* (*str_utf16)(const char16_t* data, int length);
    void* (*u16_buffer)(const char* text); ///< through the handed-over UTF-16 builder

    /* the managed ToString default: a boxed value's text, a type object's type name, else the type's
     * full name; valid until the next call on the thread */
    const char* (*default_text)(void* handle);

    /* the items of a collection object (list, array, collection base, ...), kept with the object and
     * released with it; HANDLE items are kept as references and read back as new handles */
    int32_t (*item_count)(void* handle);                                  ///< -1 for a bad handle
    int (*item_get)(void* handle, int32_t index, StandinValue* out);     ///< 0 when out of range
    int (*item_set)(void* handle, int32_t index, const StandinValue* value);    ///< 0 when out of range
    int (*item_insert)(void* handle, int32_t index, const StandinValue* value); ///< 0 <= index <= count
    int (*item_erase)(void* handle, int32_t index);                      ///< 0 when out of range

    /* a Python object the managed object keeps: a counted reference taken through the module's object
     * API table, dropped when the managed object dies (a later call replaces it); `held_python` borrows */
    void (*hold_python)(void* handle, PyObject* object);
    PyObject* (*held_python)(void* handle);

    /* a behaviour of one object, as standin_set_behaviour sets it ("tostring=<text>", ...) */
    void (*set_behaviour)(void* handle, const char* what);

    /* a type's own Equals and GetHashCode, for it and the types derived from it: `equals` gets the two
     * live objects (never the same one), `hash` one; both are called without the runtime's lock */
    void (*override_equality)(const char* type_full_name, int (*equals)(void* self, void* other),
                              int32_t (*hash)(void* self));

    /* native data an object keeps, one per `drop` function (which names its kind): `drop(data)` runs when
     * the object dies or when a later call replaces the data (NULL keeps none); `native` borrows it, NULL
     * when none */
    void (*keep_native)(void* handle, void (*drop)(void* data), void* data);
    void* (*native)(void* handle, void (*drop)(void* data));

    /* an entry's guard caught a C++ exception, a fault of the stand-in: logs "error guard <class> <entry>
     * <what>" */
    void (*guard_caught)(const char* cls, const char* entry, const char* what);

    /* 1 when `to` is the object of `from` or is held along a chain of the stored references there are
     * (properties, items, box content) from it: what a container
     * asks before it takes in a member that would then hold the container itself */
    int (*reaches)(void* from, void* to);

    /* drops a counted Python reference through the module's object API table: now when the thread has no
     * scope open, else when its outermost scope ends; on a thread that may no longer use Python (the
     * interpreter has ended or is ending it) the reference is left instead */
    void (*drop_python)(PyObject* object);

    /* the thread's unit of work, as the entries' barrier opens it around every entry (scope.h): what
     * entries and services drop meanwhile (Python references, native data, dead objects) is collected and
     * dropped when the outermost scope ends; one ended by an unwinding (a thread the interpreter ends)
     * leaves it all to the next scope to end. `thread_scope` gives the calling thread's head, valid while
     * the thread lives; `end_scope` is called once the outermost scope ended with `due` set */
    StandinScopeHead* (*thread_scope)(void);
    void (*end_scope)(void);

    /* around every call into Python code (a converter, an item read, a file's method, a decref): the code
     * runs as if no entry were under way, its own calls into the stand-in outermost, so that what they drop
     * runs as they return; `leave_python` gives the thread's work back as `enter_python` found it */
    void (*enter_python)(StandinPythonCall* saved);
    void (*leave_python)(const StandinPythonCall* saved);

    /* adds `n` to the calling thread's count of elementary steps (items visited, compared, moved, copied):
     * what a maker's own loops count beside the services, which count theirs */
    void (*count_steps)(uint64_t n);

    /* the account of the call under way, which the runtime charges every object, property, item and text it
     * makes (costs.h); native memory a maker keeps is charged where it is allocated (core/charged.h).
     * `charge` adds `bytes` (above 0) and answers the call's mark, nonzero, or 0 past the bound, with
     * OutOfMemoryException raised once for the call; `give_back` takes `bytes` off again when `mark` is the
     * call under way, and nothing otherwise, so that memory made in one call and freed in another never
     * raises the second call's bound; `affordable` answers whether `bytes` more fit, as a maker asks before it
     * makes what it counted, raising as `charge` does when they do not. A charge the runtime refuses while it
     * makes something throws standin::Exhausted (a std::bad_alloc); `refuse` raises OutOfMemoryException for
     * it where it is caught, unless the call raised it already */
    uint64_t (*charge)(int64_t bytes);
    int (*affordable)(int64_t bytes);
    void (*refuse)(void);
    void (*give_back)(int64_t bytes, uint64_t mark);

    /* a behaviour of one object as `set_behaviour` sets it, its text given apart from its key: `length` bytes
     * read where they lie, so that a text as long as a file's record is copied once, into the one copy kept */
    void (*set_behaviour_text)(void* handle, const char* key, const char* text, size_t length);

    /* `raise` with the message given with its length (UTF-8, `length` bytes read where they lie): a NUL that a
     * name in the message holds crosses to the module's exception callback with the rest */
    void (*raise_text)(const char* first, const char* second, size_t length);

    /* what tests reach as standin_dispose_count, standin_read_value and standin_write_value: how often an
     * object was disposed (-1 for a bad handle), a Python value read into a new handle of the managed type
     * `what` names, and an object written as a new Python value (NULL with the error raised) */
    int (*dispose_count)(void* handle);
    void* (*read_value)(const char* what, PyObject* object);
    PyObject* (*write_value)(void* handle);
} StandinServices;

/// Exported by each interop assembly; called once when the runtime loads it.
typedef void (*StandinAssemblyRegister)(const StandinServices* services);
#define STANDIN_ASSEMBLY_REGISTER "standin_assembly_register"

/* ---- test control, exported from libcoreclr.so -------------------------------------------------- */

STANDIN_EXPORT void* standin_new_object(const char* type_full_name);
STANDIN_EXPORT void* standin_new_value(const char* type_full_name);
STANDIN_EXPORT int64_t standin_define_type(const char* full_name, int64_t id, const char* base,
                                           const char* interfaces, int kind);
STANDIN_EXPORT void* standin_dup_handle(void* handle);
STANDIN_EXPORT void standin_free_handle(void* handle);
STANDIN_EXPORT const char* standin_type_name(void* handle);
STANDIN_EXPORT int64_t standin_type_id(void* handle);
STANDIN_EXPORT int64_t standin_type_id_of(const char* type_full_name);
STANDIN_EXPORT void* standin_type_object_of(void* handle);
STANDIN_EXPORT const char* standin_represented_type_name(void* type_handle);
STANDIN_EXPORT int standin_live_handles(void);
/// Objects alive now, with or without a handle (the type objects and what static members keep among them).
STANDIN_EXPORT int standin_live_objects(void);
/// Objects alive this moment, with no loop looked for and no drop run first: what the thread's work keeps.
STANDIN_EXPORT int standin_objects_now(void);
STANDIN_EXPORT int standin_is_live(void* handle);
STANDIN_EXPORT int standin_same_object(void* a, void* b);
STANDIN_EXPORT void standin_throw_on(const char* cls, const char* entry, const char* first, const char* second);
/// Arms an entry's call line to throw a C++ exception instead of a managed one: `what` "bad_alloc",
/// "length_error", "int" (no std::exception), else a std::runtime_error with that text.
STANDIN_EXPORT void standin_throw_native_on(const char* cls, const char* entry, const char* what);
STANDIN_EXPORT void standin_throw_clear(void);
/// Arms the calling thread's account to refuse the k-th charge of some bytes its calls make from now on, as a
/// charge past the bound is refused (k 0 disarms); answers the charges its calls made since the last arming.
STANDIN_EXPORT int64_t standin_refuse_charge(int64_t k);
STANDIN_EXPORT void standin_set_behaviour(void* handle, const char* what);
STANDIN_EXPORT void standin_set_type_behaviour(const char* type_full_name, const char* what);
STANDIN_EXPORT int standin_dispose_count(void* handle);
STANDIN_EXPORT void standin_set_text(void* handle, const char* name, const char* utf8);
STANDIN_EXPORT const char* standin_get_text(void* handle, const char* name);
STANDIN_EXPORT void standin_set_int(void* handle, const char* name, int64_t value);
STANDIN_EXPORT int64_t standin_get_int(void* handle, const char* name);
STANDIN_EXPORT void* standin_handed_over(const char* name);
/// Appends a reference to `item` (null: None) to the elements of `handle`; 1, or 0 for a bad handle.
STANDIN_EXPORT int standin_add_item(void* handle, void* item);
STANDIN_EXPORT int standin_item_count(void* handle);
STANDIN_EXPORT void standin_raise(const char* first, const char* second);
STANDIN_EXPORT void standin_log_event(const char* kind, const char* text);
STANDIN_EXPORT const StandinServices* standin_services(void);
/// The elementary steps the calling thread took (objects made, properties and items read and stored, items
/// moved, compared, and what the assemblies' makers count): a growth per item shows a cost beyond linear.
STANDIN_EXPORT uint64_t standin_steps(void);

/* Boxed values moved through the module's value tables (values.cpp). `what` names the reader:
 * string, bool, integer, double, decimal, decimal_tuple, datetime, date, time, timespan, guid (read
 * table), bytes (buffer table), utf16 (collection table entry 10). Read gives a new handle to a box
 * (System.String, System.Int32, ..., System.Byte[]); write makes a Python object of a box. A failing
 * callback is thrown as a managed exception and NULL returned. */
STANDIN_EXPORT void* standin_read_value(const char* what, PyObject* object);
STANDIN_EXPORT PyObject* standin_write_value(void* handle);

/* ---- private entries of the shim ------------------------------------------------------------------ */

STANDIN_EXPORT int standin_runtime_initialize(const char* exe_path, const char* domain_name, int property_count,
                                              const char** keys, const char** values);
STANDIN_EXPORT int standin_runtime_create_delegate(const char* assembly, const char* cls, const char* method,
                                                   void** delegate);
STANDIN_EXPORT int standin_runtime_shutdown(void);
STANDIN_EXPORT int standin_runtime_domain_exists(void);

/* Statuses the runtime answers with (HRESULTs as signed 32-bit values). */
#define STANDIN_E_UNEXPECTED (-2147418113)     /* 0x8000FFFF: no runtime or no domain */
#define STANDIN_E_FAIL (-2147467259)           /* 0x80004005: a domain exists already */
#define STANDIN_E_FILE_NOT_FOUND (-2147024894) /* 0x80070002: unknown assembly */
#define STANDIN_E_TYPE_LOAD (-2146233054)      /* 0x80131522: unknown class */
#define STANDIN_E_MISSING_METHOD (-2146233069) /* 0x80131513: unknown method */
#define STANDIN_E_OUTOFMEMORY (-2147024882)    /* 0x8007000E: the runtime could not allocate */

#ifdef __cplusplus
}
#endif

#endif
