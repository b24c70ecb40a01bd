/* Records and entry signatures that cross the boundary between the module and the managed side.
 *
 * Both sides include this header: the module, and any implementation of the managed interop assembly
 * that talks to it. It needs no Python headers; Python objects cross as opaque pointers. Natural C
 * layout, C calling convention. Booleans returned by managed entries cross as 32-bit ints, Boolean
 * parameters as `bool`. Append only: positions and layouts are an interface.
 */
#ifndef TARNEX_MARSHAL_ABI_H
#define TARNEX_MARSHAL_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifndef Py_PYTHON_H
struct _object;
typedef struct _object PyObject;
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// A Python str lent to the managed side without copying. For a null string only `length` is written.
typedef struct PyStringArg {
    int32_t length;   ///< code points; -1 for a null string
    int32_t kind;     ///< bytes per code point of the canonical storage: 1, 2 or 4
    const void* data; ///< canonical character data of the str
} PyStringArg;

/// A C-contiguous Python buffer lent to the managed side.
typedef struct PyBytesArg {
    int32_t acquired; ///< 1 once a buffer view was acquired and must be released
    int32_t length;   ///< byte count; -1 for a null array; at most 2^31-1
    void* data;       ///< first byte
} PyBytesArg;

/// An argument crossing as a managed reference. The meaning of `kind` depends on the parameter:
/// handles (0 reference, 1 value) with pass-through shapes 2 and 3, or an object type code.
typedef struct VariantArg {
    int32_t kind;
    void* value;
} VariantArg;

/// A managed object handed to the Python side: its handle and the id of its run-time type.
typedef struct PyObjectOutArg {
    void* handle;
    int64_t type_id;
} PyObjectOutArg;

/// A returned collection item: 0 object, 1 value type to box, 2 pass-through.
typedef struct PyCollectionArg {
    uint32_t kind;
    PyObjectOutArg object;
} PyCollectionArg;

/// A managed version crossing as a tuple: part count (-1 null, 2 to 4) and four parts.
typedef struct PySysVersionArg {
    int32_t count;
    int32_t parts[4];
} PySysVersionArg;

/// Object type codes of parameters of the managed object type (VariantArg.kind).
enum PyObjectTypeCode {
    PyOTC_None = 0,
    PyOTC_RefWrapper = 1,
    PyOTC_ValWrapper = 2,
    PyOTC_Str = 3,
    PyOTC_Bytes = 4,
    PyOTC_Bool = 5,
    PyOTC_Int = 6,
    PyOTC_Float = 7,
    PyOTC_Decimal = 8,
    PyOTC_DecimalTuple = 9,
    PyOTC_DateTime = 10,
    PyOTC_Date = 11,
    PyOTC_Time = 12,
    PyOTC_TimeDelta = 13,
    PyOTC_Uuid = 14,
    PyOTC_List = 15,
    PyOTC_Tuple = 16
};

/* ---- callbacks the module hands to the managed side ------------------------------------------ */

typedef void (*PyClbk_ClrException)(PyObject* first, PyObject* second);
typedef int (*PyClbk_CatchAndClearError)(PyObject** text, PyStringArg* out);
typedef void* (*PyClbk_U16Builder)(const char16_t* data, int length);
typedef PyObject* (*PyClbk_StrBuilder)(const char16_t* data, int length);
typedef PyObject* (*PyClbk_BytesBuilder)(const void* data, int length);

/// The object API table: {get None (new reference), xincref, xdecref}.
typedef PyObject* (*PyClbk_GetNone)(void);
typedef void (*PyClbk_XRef)(PyObject* object);
enum { PyObjApi_GetNone = 0, PyObjApi_XIncRef = 1, PyObjApi_XDecRef = 2, PyObjApi_Count = 3 };

/// Positions in the static table list and the entry counts of its tables.
enum PyStaticTable {
    PyStaticTable_Read = 0,    /* 11 */
    PyStaticTable_Write = 1,   /* 14 */
    PyStaticTable_Buffer = 2,  /* 4 */
    PyStaticTable_Tpo = 3,     /* 1 */
    PyStaticTable_Iter = 4,    /* 1 */
    PyStaticTable_Ucol = 5,    /* 11 */
    PyStaticTable_Olist = 6,   /* 11 */
    PyStaticTable_Oseq = 7,    /* 3 */
    PyStaticTable_RawIo = 8,   /* 13 */
    PyStaticTable_Count = 9
};
enum { PyGenericTable_Count = 56 };

/* ---- Tarnex.WrpGen.Interop.ExchangeHost ------------------------------------------------------- */

typedef void* (*ExH_GetTypeName)(void* handle); /* a UTF-16 buffer made with the U16 builder */
typedef void (*ExH_SetExceptionCallback)(PyClbk_ClrException callback);
typedef void (*ExH_SetCatchAndClearErrorCallback)(PyClbk_CatchAndClearError callback);
typedef void (*ExH_SetU16StrBuilderCallback)(PyClbk_U16Builder callback);
typedef void (*ExH_SetPyStrBuilderCallback)(PyClbk_StrBuilder callback);
typedef void (*ExH_SetPyBytesBuilderCallback)(PyClbk_BytesBuilder callback);
typedef void (*ExH_SetPyObjApiCallbacks)(void** table);
typedef void (*ExH_SetPyTableList)(void*** list);
typedef void (*ExH_FreePendingArgs)(VariantArg* args, int count);
typedef void (*ExH_FreeInstance)(void* handle);
typedef void (*ExH_InitServices)(void);
typedef void* (*ExH_BoxStcTarget)(void* value_handle);

/* ---- Tarnex.WrpGen.Interop.ObjectHost --------------------------------------------------------- */

typedef int (*ObH_ToStringOf)(void* handle, PyObject** out);
typedef int (*ObH_GetHashOf)(void* handle);
typedef int (*ObH_IsEqualsOf)(void* handle, VariantArg* other);
typedef int (*ObH_IsTypeOf)(void* handle, VariantArg* type);
typedef int (*ObH_GetTypeName)(VariantArg* object, void** out);
typedef int (*ObH_GetType)(void* handle, void** out);
typedef void (*ObH_Dispose)(void* handle);

/* ---- the native shim -------------------------------------------------------------------------- */

typedef int (*coreclr_wrap_load_fn)(const char* libcoreclr_path);
typedef int (*coreclr_wrap_initialize_fn)(const char* exe_path, const char* domain_name, int property_count,
                                          const char** property_keys, const char** property_values);
typedef int (*coreclr_wrap_create_delegate_fn)(const char* assembly_name, const char* type_name,
                                               const char* method_name, void** delegate);
typedef int (*coreclr_wrap_shutdown_fn)(void);
typedef int (*coreclr_wrap_is_domain_initialized_fn)(void);

#ifdef __cplusplus
}

static_assert(sizeof(PyStringArg) == 16 && offsetof(PyStringArg, data) == 8, "PyStringArg layout");
static_assert(sizeof(PyBytesArg) == 16 && offsetof(PyBytesArg, data) == 8, "PyBytesArg layout");
static_assert(sizeof(VariantArg) == 16 && offsetof(VariantArg, value) == 8, "VariantArg layout");
static_assert(sizeof(PyObjectOutArg) == 16 && offsetof(PyObjectOutArg, type_id) == 8, "PyObjectOutArg layout");
static_assert(sizeof(PyCollectionArg) == 24 && offsetof(PyCollectionArg, object) == 8, "PyCollectionArg layout");
static_assert(sizeof(PySysVersionArg) == 20, "PySysVersionArg layout");
#endif

#endif
