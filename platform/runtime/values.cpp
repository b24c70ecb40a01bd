// Boxed values crossing between the managed emulation and Python the way managed code moves them:
// read out of Python objects only through the read, buffer and collection tables the module handed
// over, made into Python objects only through the write table (strings through the str builder).
//
// A failing callback is collected with the module's error callback and thrown as a managed exception,
// as the real interop assembly does; entries without a failure result leave their error pending.
#include <cstring>
#include <string>
#include <vector>

#include "event_log.h"
#include "managed.h"
#include "objects.h"
#include "text.h"

namespace standin {
const StandinServices* services();
}

using namespace standin;

namespace {

/// The handed-over static table at `position`, found as the assembly finds it (scope.h).
void** table(int position) { return handed_table(handed_over("static_tables"), position); }

template <typename Fn>
PyFn<Fn> entry(int position, int index) {
    return table_fn<PythonCall, Fn>(table(position), index);
}

void* box(const char* type, const StandinValue& value, int64_t info = 0, bool has_info = false) {
    void* h = services()->box(type, &value);
    if (has_info) {
        StandinValue v{};
        v.kind = STANDIN_V_INT;
        v.i = info;
        services()->set_prop(h, "Info", &v);
    }
    return h;
}

StandinValue int_value(int kind, int64_t i) {
    StandinValue v{};
    v.kind = kind;
    v.i = i;
    v.u = static_cast<uint64_t>(i);
    return v;
}

StandinValue raw_value(const void* data, int length) {
    StandinValue v{};
    v.kind = STANDIN_V_RAW;
    v.length = length;
    std::memcpy(v.raw, data, static_cast<size_t>(length));
    return v;
}

StandinValue text_value(const std::u16string& text) {
    StandinValue v{};
    v.kind = STANDIN_V_TEXT;
    v.ptr = text.data();
    v.length = static_cast<int32_t>(text.size());
    return v;
}

/// The module reported failure: its pending Python error becomes a managed exception.
void* failed(const char* what) {
    log_line({"value", "failed", what});
    raise_callback_error();
    return nullptr;
}

void* read_bytes(PyObject* object) {
    auto size = entry<PyClbkBuf_GetSize>(PyStaticTable_Buffer, PyBufferEntry_GetSize);
    auto create = entry<PyClbkBuf_Create>(PyStaticTable_Buffer, PyBufferEntry_Create);
    auto read = entry<PyClbkBuf_ReadView>(PyStaticTable_Buffer, PyBufferEntry_ReadView);
    auto release = entry<PyClbkBuf_Release>(PyStaticTable_Buffer, PyBufferEntry_Release);
    std::vector<unsigned char> memory(static_cast<size_t>(size()));
    void* view = create(memory.data());
    PyBytesArg arg{0, -1, nullptr};
    int ok = read(object, view, &arg);
    // A byte[] box keeps one byte per UTF-16 unit.
    std::u16string bytes;
    if (ok && arg.length > 0)
        bytes.assign(static_cast<const unsigned char*>(arg.data), static_cast<const unsigned char*>(arg.data) + arg.length);
    int acquired = arg.acquired;
    if (acquired)
        release(view);  // released whatever the result
    if (!ok)
        return failed("bytes");
    return box("System.Byte[]", text_value(bytes), acquired, true);
}

void* read_utf16(PyObject* object) {
    auto view = entry<PyClbkUcol_GetUnicodeBytes>(PyStaticTable_Ucol, PyUcolEntry_GetUnicodeBytes);
    PyObject* owner = nullptr;
    int32_t count = -1;
    const char16_t* units = nullptr;
    if (!view(object, &owner, &count, &units))
        return failed("utf16");
    std::u16string text(units, static_cast<size_t>(count));
    drop_python_now(owner);
    return box("System.String", text_value(text), count, true);
}

void* read_value(const std::string& what, PyObject* object) {
    const int R = PyStaticTable_Read;
    if (what == "string") {
        PyStringArg arg{-1, 0, nullptr};
        if (!entry<PyClbkRead_String>(R, PyReadEntry_String)(object, &arg))
            return failed("string");
        StandinValue v{};
        v.kind = STANDIN_V_PYSTR;
        v.ptr = &arg;
        return box("System.String", v, arg.kind, true);
    }
    if (what == "bool")  // no failure result: an error stays pending for the caller to find
        return box("System.Boolean", int_value(STANDIN_V_BOOL, entry<PyClbkRead_Bool>(R, PyReadEntry_Bool)(object)));
    if (what == "integer") {
        int64_t x = 0;
        switch (entry<PyClbkRead_VersLong>(R, PyReadEntry_VersLong)(object, &x)) {
        case PyVersLong_Int32: return box("System.Int32", int_value(STANDIN_V_INT, x));
        case PyVersLong_Int64: return box("System.Int64", int_value(STANDIN_V_INT, x));
        case PyVersLong_UInt64: return box("System.UInt64", int_value(STANDIN_V_UINT, x));
        default: return failed("integer");
        }
    }
    if (what == "double") {
        StandinValue v{};
        v.kind = STANDIN_V_DOUBLE;
        if (!entry<PyClbkRead_Double>(R, PyReadEntry_Double)(object, &v.f))
            return failed("double");
        return box("System.Double", v);
    }
    if (what == "decimal" || what == "decimal_tuple") {
        uint32_t words[4] = {};
        int index = what == "decimal" ? PyReadEntry_Decimal : PyReadEntry_DecimalTuple;
        if (!entry<PyClbkRead_Decimal>(R, index)(object, words))
            return failed(what.c_str());
        return box("System.Decimal", raw_value(words, sizeof words));
    }
    if (what == "datetime" || what == "time") {
        int64_t pair[2] = {0, 0};
        int index = what == "datetime" ? PyReadEntry_VersDateTime : PyReadEntry_VersTime;
        int result = entry<PyClbkRead_VersDateTime>(R, index)(object, pair);
        if (result == PyVersDateTime_Failed)
            return failed(what.c_str());
        const char* type = result == PyVersDateTime_WithOffset ? "System.DateTimeOffset" : "System.DateTime";
        return box(type, raw_value(pair, sizeof pair));
    }
    if (what == "date" || what == "timespan") {
        int64_t pair[2] = {0, 0};
        int index = what == "date" ? PyReadEntry_VersDate : PyReadEntry_TimeDelta;
        if (!entry<PyClbkRead_Ticks>(R, index)(object, pair))
            return failed(what.c_str());
        return what == "date" ? box("System.DateTime", raw_value(pair, sizeof pair))
                              : box("System.TimeSpan", int_value(STANDIN_V_INT, pair[0]));
    }
    if (what == "guid") {  // no failure result, as for bool
        uint8_t bytes[16] = {};
        entry<PyClbkRead_Guid>(R, PyReadEntry_Guid)(object, bytes);
        return box("System.Guid", raw_value(bytes, sizeof bytes));
    }
    if (what == "bytes")
        return read_bytes(object);
    if (what == "utf16")
        return read_utf16(object);
    raise("NotSupportedException", ("no value kind '" + what + "'").c_str());
    return nullptr;
}

PyObject* write_value(void* handle) {
    StandinValue v{};
    const char* name = services()->type_name(handle);
    if (!name || !services()->unbox(handle, &v)) {
        raise("InvalidCastException", "the object holds no value");
        return nullptr;
    }
    const std::string type = name;
    const int W = PyStaticTable_Write;
    int64_t pair[2] = {0, 0};
    std::memcpy(pair, v.raw, sizeof pair);
    PyObject* result = nullptr;
    if (type == "System.Boolean")
        result = entry<PyClbkWrite_Bool>(W, PyWriteEntry_Bool)(static_cast<uint32_t>(v.i));
    else if (type == "System.Int32")
        result = entry<PyClbkWrite_Long>(W, PyWriteEntry_Long)(static_cast<int32_t>(v.i));
    else if (type == "System.UInt32")
        result = entry<PyClbkWrite_ULong>(W, PyWriteEntry_ULong)(static_cast<uint32_t>(v.u));
    else if (type == "System.Int64")
        result = entry<PyClbkWrite_LongLong>(W, PyWriteEntry_LongLong)(v.i);
    else if (type == "System.UInt64")
        result = entry<PyClbkWrite_ULongLong>(W, PyWriteEntry_ULongLong)(v.u);
    else if (type == "System.Double")
        result = entry<PyClbkWrite_Double>(W, PyWriteEntry_Double)(v.f);
    else if (type == "System.Decimal")
        result = entry<PyClbkWrite_Decimal>(W, PyWriteEntry_Decimal)(reinterpret_cast<const uint32_t*>(v.raw));
    else if (type == "System.DateTime")
        result = entry<PyClbkWrite_DateTime>(W, PyWriteEntry_DateTime)(pair);
    else if (type == "System.DateTimeOffset")
        result = entry<PyClbkWrite_DateTime>(W, PyWriteEntry_DateTimeOffset)(pair);
    else if (type == "System.TimeSpan")
        result = entry<PyClbkWrite_TimeDelta>(W, PyWriteEntry_TimeDelta)(v.i);
    else if (type == "System.TimeZoneInfo") {
        StandinValue zone_name{};
        services()->get_prop(handle, "Name", &zone_name);
        bool named = zone_name.kind == STANDIN_V_TEXT && zone_name.ptr;
        result = entry<PyClbkWrite_TimeZone>(W, PyWriteEntry_TimeZone)(
            named ? static_cast<const char16_t*>(zone_name.ptr) : nullptr, named ? zone_name.length : -1, pair[0]);
    } else if (type == "System.Guid")
        result = entry<PyClbkWrite_Guid>(W, PyWriteEntry_Guid)(v.raw);
    else if (type == "System.Char")
        result = entry<PyClbkWrite_Char>(W, PyWriteEntry_Char)(static_cast<uint32_t>(v.u));
    else if (type == "System.String" && v.kind == STANDIN_V_TEXT)
        result = services()->str_utf16(static_cast<const char16_t*>(v.ptr), v.length);
    else {
        raise("NotSupportedException", ("no Python form for " + type).c_str());
        return nullptr;
    }
    log_line({"value", "write", type});
    if (!result)
        failed(type.c_str());
    return result;
}

}  // namespace

extern "C" {

void* standin_read_value(const char* what, PyObject* object) {
    if (!table(PyStaticTable_Read)) {
        log_line({"error", "no static tables"});
        return nullptr;
    }
    log_line({"value", "read", what ? what : ""});
    return read_value(what ? what : "", object);
}

PyObject* standin_write_value(void* handle) {
    if (!table(PyStaticTable_Write)) {
        log_line({"error", "no static tables"});
        return nullptr;
    }
    return write_value(handle);
}

}  // extern "C"
