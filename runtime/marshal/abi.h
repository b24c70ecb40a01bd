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

/* ---- fixed helper entries of generated wrapper classes (btp_*) --------------------------------- */

/* Classes, value types, interfaces and static classes. Statuses are 32-bit ints. The class forms of
 * CastAs and IsAssignable take a handle, the value-type and interface forms a VariantArg. */
typedef int (*Btp_TypeOf)(void** type_out);
typedef int (*Btp_CastTo)(const VariantArg* object, void** out);
typedef int (*Btp_ReInterpretObj)(void* object, void** out);
typedef int (*Btp_CastAsObj)(void* object, void** out);
typedef int (*Btp_CastAsVar)(const VariantArg* object, void** out);
typedef int (*Btp_IsAssignableObj)(void* object);
typedef int (*Btp_IsAssignableVar)(const VariantArg* object);

/* Enumerations, per value type V (int32_t, uint32_t, uint8_t). */
#define TARNEX_BTP_ENUM_SIGNATURES(suffix, V)                                  \
    typedef int (*BtpEnum_CastTo_##suffix)(const VariantArg* object, V* out); \
    typedef int (*BtpEnum_ReInterpretObj_##suffix)(void* object, V* out);     \
    typedef int (*BtpEnum_AsUniEnum_##suffix)(V value, void** out);           \
    typedef int (*BtpEnum_CastAs_##suffix)(void* object, V* out);             \
    typedef int (*BtpEnum_GetType_##suffix)(V value, void** out);
TARNEX_BTP_ENUM_SIGNATURES(i32, int32_t)
TARNEX_BTP_ENUM_SIGNATURES(u32, uint32_t)
TARNEX_BTP_ENUM_SIGNATURES(u8, uint8_t)

/* ---- the native shim -------------------------------------------------------------------------- */

typedef int (*coreclr_wrap_load_fn)(const char* libcoreclr_path);
typedef int (*coreclr_wrap_initialize_fn)(const char* exe_path, const char* domain_name, int property_count,
                                          const char** property_keys, const char** property_values);
typedef int (*coreclr_wrap_create_delegate_fn)(const char* assembly_name, const char* type_name,
                                               const char* method_name, void** delegate);
typedef int (*coreclr_wrap_shutdown_fn)(void);
typedef int (*coreclr_wrap_is_domain_initialized_fn)(void);

/* ---- value tables: the managed side reads Python values, makes Python values, lends buffers ----- */

/// Positions in the read table.
enum PyReadEntry {
    PyReadEntry_String = 0,
    PyReadEntry_Bool = 1,
    PyReadEntry_VersLong = 2,
    PyReadEntry_Double = 3,
    PyReadEntry_Decimal = 4,
    PyReadEntry_DecimalTuple = 5,
    PyReadEntry_VersDateTime = 6,
    PyReadEntry_VersDate = 7,
    PyReadEntry_VersTime = 8,
    PyReadEntry_TimeDelta = 9,
    PyReadEntry_Guid = 10
};

/// Results of the integer reader: the narrowest form the value fits.
enum { PyVersLong_Failed = 0, PyVersLong_Int32 = 1, PyVersLong_Int64 = 2, PyVersLong_UInt64 = 3 };
/// Results of the datetime and time readers: a plain value, or clock ticks plus offset ticks.
enum { PyVersDateTime_Failed = 0, PyVersDateTime_Plain = 1, PyVersDateTime_WithOffset = 2 };

typedef int (*PyClbkRead_String)(PyObject* text, PyStringArg* out);              /* 1 or 0 */
typedef int (*PyClbkRead_Bool)(PyObject* object);                                /* 0 or 1; error pending */
typedef int (*PyClbkRead_VersLong)(PyObject* value, int64_t* out);               /* PyVersLong_* */
typedef int (*PyClbkRead_Double)(PyObject* value, double* out);                  /* 1 or 0 */
typedef int (*PyClbkRead_Decimal)(PyObject* value, uint32_t* words);             /* words[4]; 1 or 0 */
typedef int (*PyClbkRead_VersDateTime)(PyObject* value, int64_t* pair);          /* pair[2]; PyVersDateTime_* */
typedef int (*PyClbkRead_Ticks)(PyObject* value, int64_t* ticks);                /* date, timedelta; 1 or 0 */
typedef void (*PyClbkRead_Guid)(PyObject* uuid, uint8_t* bytes_le);              /* bytes[16]; error pending */

/// Positions in the write table. Each entry returns a new reference, or NULL with an error set.
enum PyWriteEntry {
    PyWriteEntry_Tpo = 0,
    PyWriteEntry_Bool = 1,
    PyWriteEntry_Long = 2,
    PyWriteEntry_ULong = 3,
    PyWriteEntry_LongLong = 4,
    PyWriteEntry_ULongLong = 5,
    PyWriteEntry_Double = 6,
    PyWriteEntry_Decimal = 7,
    PyWriteEntry_DateTime = 8,
    PyWriteEntry_DateTimeOffset = 9,
    PyWriteEntry_TimeDelta = 10,
    PyWriteEntry_TimeZone = 11,
    PyWriteEntry_Guid = 12,
    PyWriteEntry_Char = 13
};

typedef PyObject* (*PyClbkWrite_Bool)(uint32_t value);
typedef PyObject* (*PyClbkWrite_Long)(int32_t value);
typedef PyObject* (*PyClbkWrite_ULong)(uint32_t value);
typedef PyObject* (*PyClbkWrite_LongLong)(int64_t value);
typedef PyObject* (*PyClbkWrite_ULongLong)(uint64_t value);
typedef PyObject* (*PyClbkWrite_Double)(double value);
typedef PyObject* (*PyClbkWrite_Decimal)(const uint32_t* words);                 /* words[4], left unchanged */
typedef PyObject* (*PyClbkWrite_DateTime)(const int64_t* pair);                  /* {DateTime, offset ticks} */
typedef PyObject* (*PyClbkWrite_TimeDelta)(int64_t ticks);
typedef PyObject* (*PyClbkWrite_TimeZone)(const char16_t* name, int32_t length, int64_t offset_ticks);
typedef PyObject* (*PyClbkWrite_Guid)(const uint8_t* bytes_le);                  /* bytes[16] */
typedef PyObject* (*PyClbkWrite_Char)(uint32_t unit);                            /* low 16 bits count */

/// Positions in the buffer table: the managed side keeps the view record in its own memory.
enum PyBufferEntry {
    PyBufferEntry_GetSize = 0,
    PyBufferEntry_Create = 1,
    PyBufferEntry_ReadView = 2,
    PyBufferEntry_Release = 3
};

typedef int (*PyClbkBuf_GetSize)(void);                                          /* bytes of a view record */
typedef void* (*PyClbkBuf_Create)(void* memory);                                 /* zeroes it, returns it */
typedef int (*PyClbkBuf_ReadView)(PyObject* object, void* view, PyBytesArg* out); /* 1 or 0 */
typedef void (*PyClbkBuf_Release)(void* view);

/// Entry 10 of the collection table: a str as UTF-16 code units. The owner is a new reference that
/// keeps the units alive; the managed side drops it through the object API table. 1 or 0.
enum { PyUcolEntry_GetUnicodeBytes = 10 };
typedef int (*PyClbkUcol_GetUnicodeBytes)(PyObject* text, PyObject** owner, int32_t* count,
                                          const char16_t** units);

/* ---- object tables: wrappers of managed results, Python collections passed through ------------- */

/// Write table entry 0 and tpo table entry 0: a wrapper of the type recorded for a run-time type id.
typedef PyObject* (*PyClbkWrite_Tpo)(void* handle, int64_t type_id);               /* NULL: TypeError */
typedef int (*PyClbkTpo_TryWrite)(void* handle, int64_t type_id, PyObject** out);  /* 1, 0 unknown, -1 */

/// The iterator table: 0 item (new reference) and its variant, 1 exhausted, 2 failure.
typedef int (*PyClbkIter_Next)(PyObject* iterator, PyObject** item, VariantArg* out);

/// Positions 0 to 9 of the collection table (10 is PyUcolEntry_GetUnicodeBytes).
enum PyUcolEntry {
    PyUcolEntry_ListLength = 0,
    PyUcolEntry_ListLongLength = 1,
    PyUcolEntry_RemoveAt = 2,
    PyUcolEntry_Clear = 3,
    PyUcolEntry_SequenceLength = 4,
    PyUcolEntry_SequenceLongLength = 5,
    PyUcolEntry_GetEnumerator = 6,
    PyUcolEntry_ObjectLength = 7,
    PyUcolEntry_CreateFastList = 8,
    PyUcolEntry_CreateFastLongList = 9
};
typedef int32_t (*PyClbkUcol_Length)(PyObject* object);
typedef int64_t (*PyClbkUcol_LongLength)(PyObject* object);
typedef int (*PyClbkUcol_RemoveAt)(PyObject* list, int32_t index);
typedef int (*PyClbkUcol_Clear)(PyObject* list);
typedef PyObject* (*PyClbkUcol_GetEnumerator)(PyObject* object);
typedef PyObject** (*PyClbkUcol_CreateFastList)(int32_t count, PyObject** list);
typedef PyObject** (*PyClbkUcol_CreateFastLongList)(int64_t count, PyObject** list);

/// Positions 0 to 7 of the list table (8 to 10 are the list writers).
enum PyOlistEntry {
    PyOlistEntry_GetItem = 0,
    PyOlistEntry_SetItem = 1,
    PyOlistEntry_Add = 2,
    PyOlistEntry_Insert = 3,
    PyOlistEntry_Remove = 4,
    PyOlistEntry_Contains = 5,
    PyOlistEntry_IndexOf = 6,
    PyOlistEntry_SetFastItem = 7
};
typedef int (*PyClbkOlist_GetItem)(PyObject* list, int32_t index, VariantArg* out);
typedef int (*PyClbkOlist_SetItem)(PyObject* list, int32_t index, PyObject* value); /* consumes value */
typedef int64_t (*PyClbkOlist_Add)(PyObject* list, PyObject* value);
typedef int (*PyClbkOlist_Search)(PyObject* list, PyObject* value);                /* remove, contains */
typedef int32_t (*PyClbkOlist_IndexOf)(PyObject* list, PyObject* value);
typedef void (*PyClbkOlist_SetFastItem)(PyObject** items, int32_t index, PyObject* value);

/// The sequence table.
enum PyOseqEntry { PyOseqEntry_GetItem = 0, PyOseqEntry_Contains = 1, PyOseqEntry_IndexOf = 2 };
typedef int (*PyClbkOseq_GetItem)(PyObject* sequence, int32_t index, VariantArg* out);
typedef int (*PyClbkOseq_Contains)(PyObject* sequence, PyObject* value);
typedef int32_t (*PyClbkOseq_IndexOf)(PyObject* sequence, PyObject* value);

/* ---- streams: managed streams used from Python, Python file objects used from managed code ------- */

/// Kinds of a Stream argument (VariantArg.kind): a managed stream handle (or null), or the Python file
/// object itself, borrowed for the call and read through the raw I/O table.
enum { PyStreamArg_Handle = 0, PyStreamArg_PyFile = 2 };

/// Tarnex.WrpGen.Interop.SiApiStream (besides the five btp entries of a class kind).
typedef int (*SiStream_Query)(void* stream);                 /* CanRead, CanSeek, CanWrite: bool */
typedef int64_t (*SiStream_Size)(void* stream);              /* Length, Position */
typedef void (*SiStream_Action)(void* stream);               /* Close, Flush */
typedef int32_t (*SiStream_Read)(void* stream, void* buffer, int32_t count); /* 0 at the end */
typedef int64_t (*SiStream_Seek)(void* stream, int64_t offset, int32_t origin); /* 0 begin, 1 current, 2 end */
typedef int64_t (*SiStream_SetLength)(void* stream, int32_t use_current_position, int64_t length);
typedef void (*SiStream_Write)(void* stream, const void* buffer, int32_t count);

/// Positions in the raw I/O table; `file` is the Python object that crossed as PyStreamArg_PyFile.
/// Every error result leaves a Python exception pending for the managed side to collect.
enum PyRawIoEntry {
    PyRawIoEntry_Write = 0,     /* bytes written; -1 error */
    PyRawIoEntry_WriteByte = 1, /* as Write, for the low 8 bits of value */
    PyRawIoEntry_Read = 2,      /* bytes read (0: none available now); -1 error */
    PyRawIoEntry_ReadByte = 3,  /* 0 to 255; -1 end of stream; -2 error */
    PyRawIoEntry_Seek = 4,      /* new position; -1 error */
    PyRawIoEntry_Truncate = 5,  /* 0; -1 error */
    PyRawIoEntry_Flush = 6,     /* 0; -1 error */
    PyRawIoEntry_Close = 7,     /* failures reported as unraisable */
    PyRawIoEntry_Readable = 8,  /* 1 or 0 (0 when closed); -1 error */
    PyRawIoEntry_Writable = 9,
    PyRawIoEntry_Seekable = 10,
    PyRawIoEntry_Tell = 11,     /* position; -1 error */
    PyRawIoEntry_Length = 12    /* length; -3 closed; -2 not seekable; -1 error */
};
typedef int32_t (*PyClbkRawIo_Write)(PyObject* file, const void* buffer, int32_t count);
typedef int32_t (*PyClbkRawIo_WriteByte)(PyObject* file, int32_t value);
typedef int32_t (*PyClbkRawIo_Read)(PyObject* file, void* buffer, int32_t count);
typedef int32_t (*PyClbkRawIo_ReadByte)(PyObject* file);
typedef int64_t (*PyClbkRawIo_Seek)(PyObject* file, int64_t offset, int32_t whence);
typedef int32_t (*PyClbkRawIo_Truncate)(PyObject* file, int64_t size);
typedef int32_t (*PyClbkRawIo_Flush)(PyObject* file);
typedef void (*PyClbkRawIo_Close)(PyObject* file);
typedef int32_t (*PyClbkRawIo_Query)(PyObject* file);        /* Readable, Writable, Seekable */
typedef int64_t (*PyClbkRawIo_Position)(PyObject* file);     /* Tell, Length */

/* ---- predefined adapters: Tarnex.WrpGen.Interop.SiApi* over disposables, enumerators, enumerables,
 * collections, lists, arrays, array lists and collection bases (besides their btp entries) ---------- */

/// Tarnex.WrpGen.Interop.SiApiEnumerator.MoveNext: 0 advanced (*item a new reference), 1 end, else failure.
typedef int (*SiIter_MoveNext)(void* enumerator, PyObject** item);
/// Tarnex.WrpGen.Interop.SiApiEnumerable.GetEnumerator: negative on failure; else the enumerator in *out.
typedef int (*SiIterable_GetEnumerator)(void* enumerable, PyObjectOutArg* out);
/// The CreateInstanceFrom* entries: bound, never called by the module.
typedef void* (*SiCol_CreateInstance)(void* source);

typedef int32_t (*SiCol_Length)(void* collection);                         /* SqLength: negative on failure */
typedef int32_t (*SiCol_Search)(void* collection, VariantArg* value);      /* SqContains, CountOf */
typedef int32_t (*SiList_GetItem)(void* list, int32_t index, PyObject** out); /* 0; 2 out of range */
typedef PyObject* (*SiList_GetItemNoCheck)(void* list, int32_t index);
typedef int32_t (*SiList_SetItem)(void* list, int32_t index, VariantArg* value); /* 0; 2 out of range */
typedef void (*SiList_SetItemNoCheck)(void* list, int32_t index, VariantArg* value);
typedef void (*SiList_Add)(void* list, VariantArg* value);
typedef void (*SiList_Insert)(void* list, int32_t index, VariantArg* value);
typedef int32_t (*SiList_Remove)(void* list, VariantArg* value);           /* 0 when not found */
typedef int32_t (*SiList_RemoveAt)(void* list, int32_t index);             /* 0; 2 out of range */
typedef int32_t (*SiList_Pop)(void* list, int32_t nargs, int32_t index, PyObject** out); /* 0; 1 empty; 2 range */
typedef void (*SiList_Action)(void* list);                                 /* Clear, Reverse */
typedef int32_t (*SiList_InplaceConcat)(void* list, VariantArg* source);   /* 1 when done by the managed side */
typedef void (*SiList_Count)(void* list, int32_t count);                   /* SqInplaceRepeat, EnsureCapacity */
typedef int32_t (*SiList_SetItems)(void* list, VariantArg* source, int32_t start, int32_t length, int32_t step);
typedef void (*SiList_RemoveItems)(void* list, int32_t start, int32_t length, int32_t step); /* step <= 0 */
typedef void (*SiList_Sort)(void* list, int32_t reverse);
typedef int32_t (*SiList_IndexBy)(void* list, int32_t start_given, int32_t start, int32_t stop_given, int32_t stop,
                                  VariantArg* value); /* negative when absent */

/// The list writers of the list table (positions 8 to 10): a new wrapper owning the handle, or NULL.
enum { PyOlistEntry_WriteIList = 8, PyOlistEntry_WriteArrList = 9, PyOlistEntry_WriteArray = 10 };
typedef PyObject* (*PyClbkOlist_WriteClr)(void* handle);

/// A drawing colour as it crosses between the bindings, the drawing companion's converters and the
/// managed side; only the companion and the managed side read its fields.
typedef struct ShlColorObject {
    uint32_t argb;
    uint32_t known_color; ///< 0: not a known colour
} ShlColorObject;

/// A drawing point as the managed side gives it to the drawing companion's converter (the bindings only
/// reserve it and hand its address over): two single-precision coordinates.
typedef struct ShlPointFObject {
    float x;
    float y;
} ShlPointFObject;

#ifdef __cplusplus
}

static_assert(sizeof(PyStringArg) == 16 && offsetof(PyStringArg, data) == 8, "PyStringArg layout");
static_assert(sizeof(PyBytesArg) == 16 && offsetof(PyBytesArg, data) == 8, "PyBytesArg layout");
static_assert(sizeof(VariantArg) == 16 && offsetof(VariantArg, value) == 8, "VariantArg layout");
static_assert(sizeof(PyObjectOutArg) == 16 && offsetof(PyObjectOutArg, type_id) == 8, "PyObjectOutArg layout");
static_assert(sizeof(PyCollectionArg) == 24 && offsetof(PyCollectionArg, object) == 8, "PyCollectionArg layout");
static_assert(sizeof(PySysVersionArg) == 20, "PySysVersionArg layout");
static_assert(sizeof(ShlColorObject) == 8, "ShlColorObject layout");
static_assert(sizeof(ShlPointFObject) == 8 && offsetof(ShlPointFObject, y) == 4, "ShlPointFObject layout");
#endif

#endif
