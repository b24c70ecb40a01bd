// Streams of the stand-in: Tarnex.WrpGen.Interop.SiApiStream over emulated managed streams, the managed
// side of a Python file object passed as a Stream (driven through the module's raw I/O table), and the
// test entries of Tarnex.Standin.Streams that the probe binds to make streams and run managed copies.
//
// Managed streams: kind 0 System.IO.MemoryStream; 1 Tarnex.Standin.ForwardOnlyStream (not seekable);
// 2 Tarnex.Standin.FaultySeekStream (CanSeek throws). Cast outcomes are steered per object with the
// behaviours cast_throw, cast_code=<n> and cast_null.
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <type_traits>
#include <vector>

#include "entry.h"

using standin::rt;

namespace {

constexpr const char* CLS = "Tarnex.WrpGen.Interop.SiApiStream";
constexpr const char* TOOLS = "Tarnex.Standin.Streams";
constexpr const char* STREAM = "System.IO.Stream";

enum Kind { Memory = 0, ForwardOnly = 1, FaultySeek = 2, KindCount = 3 };
const char* const type_names[KindCount] = {"System.IO.MemoryStream", "Tarnex.Standin.ForwardOnlyStream",
                                           "Tarnex.Standin.FaultySeekStream"};

struct ManagedStream {
    int kind = Memory;
    std::vector<uint8_t> data;
    size_t position = 0;
    bool closed = false;
};

/// Stream content by id (the object's "StreamId" property); entries live as long as the process.
std::map<int64_t, ManagedStream>& streams() {
    static auto* map = new std::map<int64_t, ManagedStream>();
    return *map;
}

std::mutex& streams_lock() {
    static auto* m = new std::mutex();
    return *m;
}

void define_types() {
    static std::once_flag once;
    std::call_once(once, [] {
        rt->define_type(STREAM, 0, nullptr, "System.IDisposable", STANDIN_REFERENCE);
        for (const char* name : type_names)
            rt->define_type(name, 0, STREAM, nullptr, STANDIN_REFERENCE);
    });
}

void* new_stream(int kind, const void* data, size_t length) {
    define_types();
    void* handle = rt->new_object(type_names[kind]);
    int64_t id;
    {
        std::lock_guard<std::mutex> guard(streams_lock());
        id = static_cast<int64_t>(streams().size()) + 1;
        ManagedStream& s = streams()[id];
        s.kind = kind;
        if (length)
            s.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
    }
    StandinValue v{};
    v.kind = STANDIN_V_INT;
    v.i = id;
    rt->set_prop(handle, "StreamId", &v);
    return handle;
}

/// The stream behind a handle, or null with a managed exception raised.
ManagedStream* stream_of(void* handle) {
    if (rt->check(handle))
        return nullptr;
    StandinValue v;
    if (rt->get_prop(handle, "StreamId", &v) && v.kind == STANDIN_V_INT) {
        std::lock_guard<std::mutex> guard(streams_lock());
        auto it = streams().find(v.i);
        if (it != streams().end())
            return &it->second;
    }
    rt->raise("InvalidCastException", "Unable to cast object to type 'System.IO.Stream'.");
    return nullptr;
}

/// As stream_of, for operations a closed stream refuses.
ManagedStream* open_stream(void* handle) {
    ManagedStream* s = stream_of(handle);
    if (s && s->closed) {
        rt->raise("ObjectDisposedException", "Cannot access a closed Stream.");
        return nullptr;
    }
    return s;
}

/// As open_stream, for operations that need a seekable stream.
ManagedStream* seekable_stream(void* handle) {
    ManagedStream* s = open_stream(handle);
    if (s && s->kind != Memory) {
        rt->raise("NotSupportedException", "Stream does not support seeking.");
        return nullptr;
    }
    return s;
}

/* ---- Tarnex.WrpGen.Interop.SiApiStream ------------------------------------------------------------ */

int CanRead(void* h) {
    if (rt->call(CLS, "CanRead", "h", h))
        return 0;
    ManagedStream* s = stream_of(h);
    return s && !s->closed ? 1 : 0;
}

int CanWrite(void* h) {
    if (rt->call(CLS, "CanWrite", "h", h))
        return 0;
    ManagedStream* s = stream_of(h);
    return s && !s->closed ? 1 : 0;
}

int CanSeek(void* h) {
    if (rt->call(CLS, "CanSeek", "h", h))
        return 0;
    ManagedStream* s = stream_of(h);
    if (s && s->kind == FaultySeek) {
        rt->raise("IOException", "The device cannot tell whether it can seek.");
        return 0;
    }
    return s && !s->closed && s->kind == Memory ? 1 : 0;
}

int64_t Length(void* h) {
    if (rt->call(CLS, "Length", "h", h))
        return 0;
    ManagedStream* s = seekable_stream(h);
    return s ? static_cast<int64_t>(s->data.size()) : 0;
}

int64_t Position(void* h) {
    if (rt->call(CLS, "Position", "h", h))
        return 0;
    ManagedStream* s = seekable_stream(h);
    return s ? static_cast<int64_t>(s->position) : 0;
}

void Close(void* h) {
    if (rt->call(CLS, "Close", "h", h))
        return;
    if (ManagedStream* s = stream_of(h))
        s->closed = true;
}

void Flush(void* h) {
    if (!rt->call(CLS, "Flush", "h", h))
        open_stream(h);
}

int32_t Read(void* h, void* buffer, int32_t count) {
    if (rt->call(CLS, "Read", "hpi", h, buffer, count))
        return 0;
    ManagedStream* s = open_stream(h);
    if (!s)
        return 0;
    if (count < 0) {
        rt->raise("ArgumentOutOfRangeException", "Non-negative number required. (Parameter 'count')");
        return 0;
    }
    size_t available = s->position < s->data.size() ? s->data.size() - s->position : 0;
    size_t n = static_cast<size_t>(count) < available ? static_cast<size_t>(count) : available;
    if (n)
        std::memcpy(buffer, s->data.data() + s->position, n);
    s->position += n;
    return static_cast<int32_t>(n);
}

int64_t Seek(void* h, int64_t offset, int32_t origin) {
    if (rt->call(CLS, "Seek", "hli", h, offset, origin))
        return 0;
    ManagedStream* s = seekable_stream(h);
    if (!s)
        return 0;
    if (origin < 0 || origin > 2) {
        rt->raise("ArgumentException", "Invalid seek origin. (Parameter 'origin')");
        return 0;
    }
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(s->position) : static_cast<int64_t>(s->data.size());
    int64_t target = base + offset;
    if (target < 0) {
        rt->raise("IOException", "An attempt was made to move the position before the beginning of the stream.");
        return 0;
    }
    s->position = static_cast<size_t>(target);
    return target;
}

int64_t SetLength(void* h, int32_t use_current_position, int64_t length) {
    if (rt->call(CLS, "SetLength", "hil", h, use_current_position, length))
        return 0;
    ManagedStream* s = seekable_stream(h);
    if (!s)
        return 0;
    if (use_current_position)
        length = static_cast<int64_t>(s->position);
    if (length < 0 || length > INT32_MAX) {
        rt->raise("ArgumentOutOfRangeException", "Stream length must be non-negative and less than 2^31 - 1 - origin. "
                                                 "(Parameter 'value')");
        return 0;
    }
    s->data.resize(static_cast<size_t>(length));
    if (s->position > s->data.size())
        s->position = s->data.size();
    return length;
}

void Write(void* h, const void* buffer, int32_t count) {
    if (rt->call(CLS, "Write", "hpi", h, buffer, count))
        return;
    ManagedStream* s = open_stream(h);
    if (!s || count <= 0)
        return;
    size_t end = s->position + static_cast<size_t>(count);
    if (end > s->data.size())
        s->data.resize(end);
    std::memcpy(s->data.data() + s->position, buffer, static_cast<size_t>(count));
    s->position = end;
}

int btp_IsAssignable(void* h) {
    if (rt->call(CLS, "btp_IsAssignable", "h", h) || rt->check(h))
        return 0;
    return rt->is_a(h, STREAM);
}

int btp_TypeOf(void** out) {
    if (rt->call(CLS, "btp_TypeOf", ""))
        return 0;
    define_types();
    void* sample = rt->new_object(STREAM);
    *out = rt->type_object(sample);
    rt->free_handle(sample);
    return 1;
}

/// CastTo and CastAs: null crosses as null; a stream as a new handle; anything else cannot be cast.
int cast(const VariantArg* source, void** out) {
    *out = nullptr;
    void* h = source ? source->value : nullptr;
    if (!h)
        return 1;
    if (rt->check(h))
        return -1;
    if (rt->behaviour(h, "cast_throw")) {
        rt->raise("InvalidCastException", "Specified cast is not valid.");
        return -1;
    }
    const char* code = rt->behaviour(h, "cast_code");
    if (!rt->is_a(h, STREAM))
        return code ? std::atoi(code) : 0;
    if (!rt->behaviour(h, "cast_null"))
        *out = rt->dup_handle(h);
    return code ? std::atoi(code) : 1;
}

int btp_CastTo(const VariantArg* source, void** out) {
    return rt->call(CLS, "btp_CastTo", "v", source) ? -1 : cast(source, out);
}

int btp_CastAs(const VariantArg* source, void** out) {
    return rt->call(CLS, "btp_CastAs", "v", source) ? -1 : cast(source, out);
}

int btp_ReInterpretObj(void* h, void** out) {
    if (rt->call(CLS, "btp_ReInterpretObj", "h", h) || rt->check(h))
        return 0;
    if (!rt->is_a(h, STREAM)) {
        rt->raise("InvalidCastException", "Unable to cast object to type 'System.IO.Stream'.");
        return 0;
    }
    *out = rt->dup_handle(h);
    return 1;
}

static_assert(std::is_same_v<decltype(&CanRead), SiStream_Query>);
static_assert(std::is_same_v<decltype(&Length), SiStream_Size>);
static_assert(std::is_same_v<decltype(&Close), SiStream_Action>);
static_assert(std::is_same_v<decltype(&Read), SiStream_Read>);
static_assert(std::is_same_v<decltype(&Seek), SiStream_Seek>);
static_assert(std::is_same_v<decltype(&SetLength), SiStream_SetLength>);
static_assert(std::is_same_v<decltype(&Write), SiStream_Write>);
static_assert(std::is_same_v<decltype(&btp_IsAssignable), Btp_IsAssignableObj>);
static_assert(std::is_same_v<decltype(&btp_TypeOf), Btp_TypeOf>);
static_assert(std::is_same_v<decltype(&btp_CastTo), Btp_CastTo>);
static_assert(std::is_same_v<decltype(&btp_ReInterpretObj), Btp_ReInterpretObj>);
static_assert(std::is_same_v<decltype(&btp_CastAs), Btp_CastAsVar>);

/* ---- a Python file object as a managed stream ----------------------------------------------------- */

/// The managed stream over a Python file object that crossed as a Stream argument. Every failure code
/// of the raw I/O table becomes a managed exception carrying the Python error's text.
class PythonFileStream {
public:
    /// False, with a managed exception raised, when the argument is no file object or no table was handed over.
    static bool open(const VariantArg* arg, PythonFileStream& out) {
        auto list = static_cast<void***>(rt->handed_over("static_tables"));
        if (!arg || arg->kind != PyStreamArg_PyFile || !arg->value) {
            rt->raise("ArgumentException", "A Python file object was expected.");
            return false;
        }
        if (!list || !list[PyStaticTable_RawIo]) {
            rt->raise("InvalidOperationException", "The raw I/O callbacks were not handed over.");
            return false;
        }
        out.file_ = static_cast<PyObject*>(arg->value);
        out.table_ = list[PyStaticTable_RawIo];
        return true;
    }

    /// CanRead, CanWrite, CanSeek; false with an exception when the file refuses.
    bool require(PyRawIoEntry entry, const char* refusal) {
        int32_t answer = fn<PyClbkRawIo_Query>(entry)(file_);
        if (answer < 0)
            return failed();
        if (answer == 0) {
            rt->raise("NotSupportedException", refusal);
            return false;
        }
        return true;
    }

    bool length(int64_t* out) {
        *out = fn<PyClbkRawIo_Position>(PyRawIoEntry_Length)(file_);
        if (*out == -3) {
            rt->raise("ObjectDisposedException", "Cannot access a closed file.");
            return false;
        }
        if (*out == -2) {
            rt->raise("NotSupportedException", "Stream does not support seeking.");
            return false;
        }
        return *out >= 0 || failed();
    }

    bool tell(int64_t* out) {
        *out = fn<PyClbkRawIo_Position>(PyRawIoEntry_Tell)(file_);
        return *out >= 0 || failed();
    }

    bool seek(int64_t offset, int32_t whence) {
        return fn<PyClbkRawIo_Seek>(PyRawIoEntry_Seek)(file_, offset, whence) >= 0 || failed();
    }

    /// Reads up to `count` bytes into managed memory lent to the file; the count, or -1 after raising.
    int32_t read(uint8_t* buffer, int32_t count) {
        int32_t n = fn<PyClbkRawIo_Read>(PyRawIoEntry_Read)(file_, buffer, count);
        return n >= 0 ? n : (failed(), -1);
    }

    /// One byte, -1 at the end, -2 after raising.
    int32_t read_byte() {
        int32_t b = fn<PyClbkRawIo_ReadByte>(PyRawIoEntry_ReadByte)(file_);
        return b == -2 ? (failed(), -2) : b;
    }

    /// Writes all of `data`. A file that takes nothing would be asked forever: that is a failure.
    bool write(const uint8_t* data, size_t size) {
        while (size) {
            int32_t chunk = size < 4096 ? static_cast<int32_t>(size) : 4096;
            int32_t n = fn<PyClbkRawIo_Write>(PyRawIoEntry_Write)(file_, data, chunk);
            if (n < 0)
                return failed();
            if (n == 0) {
                rt->raise("IOException", "The Python file object accepted no bytes.");
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    bool write_byte(uint8_t value) {
        int32_t n = fn<PyClbkRawIo_WriteByte>(PyRawIoEntry_WriteByte)(file_, value);
        if (n < 0)
            return failed();
        if (n == 0) {
            rt->raise("IOException", "The Python file object accepted no bytes.");
            return false;
        }
        return true;
    }

    bool truncate(int64_t size) { return fn<PyClbkRawIo_Truncate>(PyRawIoEntry_Truncate)(file_, size) == 0 || failed(); }
    bool flush() { return fn<PyClbkRawIo_Flush>(PyRawIoEntry_Flush)(file_) == 0 || failed(); }
    void close() { fn<PyClbkRawIo_Close>(PyRawIoEntry_Close)(file_); }

private:
    template <typename F>
    F fn(PyRawIoEntry entry) const {
        return reinterpret_cast<F>(table_[entry]);
    }
    static bool failed() {
        rt->raise_callback_error();
        return false;
    }

    PyObject* file_ = nullptr;
    void** table_ = nullptr;
};

/// Reads the file from its position to the end into `out` through blocks of lent managed memory.
bool read_to_end(PythonFileStream& file, std::vector<uint8_t>& out) {
    std::vector<uint8_t> block(4096);
    for (;;) {
        int32_t n = file.read(block.data(), static_cast<int32_t>(block.size()));
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.insert(out.end(), block.begin(), block.begin() + n);
    }
}

/* ---- Tarnex.Standin.Streams: test entries ----------------------------------------------------------- */

void* New(int32_t kind, const void* data, int32_t length) {
    if (rt->call(TOOLS, "New", "ipi", kind, data, length))
        return nullptr;
    if (kind < 0 || kind >= KindCount || length < 0) {
        rt->raise("ArgumentException", "Unknown stream kind or negative length.");
        return nullptr;
    }
    return new_stream(kind, data, static_cast<size_t>(length));
}

/// Copies up to `capacity` bytes of the content; the content's length, or -1 after raising.
int32_t Content(void* h, void* out, int32_t capacity) {
    ManagedStream* s = stream_of(h);
    if (!s)
        return -1;
    size_t n = capacity < 0 ? 0 : static_cast<size_t>(capacity) < s->data.size() ? static_cast<size_t>(capacity) : s->data.size();
    if (n)
        std::memcpy(out, s->data.data(), n);
    return static_cast<int32_t>(s->data.size());
}

/// The position, and whether the stream was closed; -1 after raising.
int64_t State(void* h, int32_t* closed) {
    ManagedStream* s = stream_of(h);
    if (!s)
        return -1;
    *closed = s->closed ? 1 : 0;
    return static_cast<int64_t>(s->position);
}

/// A new memory stream holding what the readable file gives from its position on.
void* ReadAll(const VariantArg* file) {
    PythonFileStream f;
    if (rt->call(TOOLS, "ReadAll", "v", file) || !PythonFileStream::open(file, f) ||
        !f.require(PyRawIoEntry_Readable, "Stream does not support reading."))
        return nullptr;
    std::vector<uint8_t> content;
    if (!read_to_end(f, content))
        return nullptr;
    return new_stream(Memory, content.data(), content.size());
}

/// Writes the whole content of a managed stream to the writable file and flushes it; bytes written.
int64_t WriteAll(const VariantArg* file, void* h) {
    PythonFileStream f;
    if (rt->call(TOOLS, "WriteAll", "vh", file, h) || !PythonFileStream::open(file, f))
        return -1;
    ManagedStream* s = stream_of(h);
    if (!s || !f.require(PyRawIoEntry_Writable, "Stream does not support writing."))
        return -1;
    std::vector<uint8_t> content = s->data;
    if (!f.write(content.data(), content.size()) || !f.flush())
        return -1;
    return static_cast<int64_t>(content.size());
}

/// Copies the file's whole content into a new memory stream and back, using every raw I/O entry:
/// checks, measures, reads (the last byte alone), truncates, writes (the last byte alone), flushes,
/// restores the position and, when asked, closes the file.
void* RoundTrip(const VariantArg* file, int32_t close_after) {
    PythonFileStream f;
    int64_t size = 0, start = 0;
    if (rt->call(TOOLS, "RoundTrip", "vi", file, close_after) || !PythonFileStream::open(file, f) ||
        !f.require(PyRawIoEntry_Readable, "Stream does not support reading.") ||
        !f.require(PyRawIoEntry_Writable, "Stream does not support writing.") ||
        !f.require(PyRawIoEntry_Seekable, "Stream does not support seeking.") || !f.length(&size) ||
        !f.tell(&start) || !f.seek(0, 0))
        return nullptr;
    std::vector<uint8_t> content(static_cast<size_t>(size));
    size_t filled = 0;
    while (filled + 1 < content.size()) {
        int32_t n = f.read(content.data() + filled, static_cast<int32_t>(content.size() - filled - 1));
        if (n < 0)
            return nullptr;
        if (n == 0)
            break;
        filled += static_cast<size_t>(n);
    }
    for (;;) {
        int32_t b = f.read_byte();
        if (b == -2)
            return nullptr;
        if (b == -1)
            break;
        if (filled == content.size())
            content.push_back(static_cast<uint8_t>(b));
        else
            content[filled] = static_cast<uint8_t>(b);
        ++filled;
    }
    content.resize(filled);
    if (!f.truncate(0) || (content.size() > 1 && !f.write(content.data(), content.size() - 1)) ||
        (!content.empty() && !f.write_byte(content.back())) || !f.flush() || !f.seek(start, 0))
        return nullptr;
    if (close_after)
        f.close();
    return new_stream(Memory, content.data(), content.size());
}

}  // namespace

STANDIN_ENTRIES(streams,
    {CLS, "CanRead", STANDIN_FN(CanRead)},
    {CLS, "CanSeek", STANDIN_FN(CanSeek)},
    {CLS, "CanWrite", STANDIN_FN(CanWrite)},
    {CLS, "Length", STANDIN_FN(Length)},
    {CLS, "Position", STANDIN_FN(Position)},
    {CLS, "Close", STANDIN_FN(Close)},
    {CLS, "Flush", STANDIN_FN(Flush)},
    {CLS, "Read", STANDIN_FN(Read)},
    {CLS, "Seek", STANDIN_FN(Seek)},
    {CLS, "SetLength", STANDIN_FN(SetLength)},
    {CLS, "Write", STANDIN_FN(Write)},
    {CLS, "btp_IsAssignable", STANDIN_FN(btp_IsAssignable)},
    {CLS, "btp_TypeOf", STANDIN_FN(btp_TypeOf)},
    {CLS, "btp_CastTo", STANDIN_FN(btp_CastTo)},
    {CLS, "btp_ReInterpretObj", STANDIN_FN(btp_ReInterpretObj)},
    {CLS, "btp_CastAs", STANDIN_FN(btp_CastAs)},
    {TOOLS, "New", STANDIN_FN(New)},
    {TOOLS, "Content", STANDIN_FN(Content)},
    {TOOLS, "State", STANDIN_FN(State)},
    {TOOLS, "ReadAll", STANDIN_FN(ReadAll)},
    {TOOLS, "WriteAll", STANDIN_FN(WriteAll)},
    {TOOLS, "RoundTrip", STANDIN_FN(RoundTrip)});
