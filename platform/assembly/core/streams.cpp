// Streams of the stand-in: Tarnex.WrpGen.Interop.SiApiStream over emulated managed streams, the managed
// side of a Python file object passed as a Stream (driven through the module's raw I/O table), and the
// test entries of Tarnex.Standin.Streams that the probe binds to make streams and run managed copies.
//
// Managed streams: kind 0 System.IO.MemoryStream; 1 Tarnex.Standin.ForwardOnlyStream (not seekable);
// 2 Tarnex.Standin.FaultySeekStream (CanSeek throws). Cast outcomes are steered per object with the
// behaviours cast_throw, cast_code=<n> and cast_null.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <mutex>
#include <type_traits>
#include <vector>

#include "core/entry.h"
#include "core/held.h"
#include "core/python_file.h"
#include "core/python_tables.h"
#include "core/streams.h"

using standin::rt;
using standin::streams::Source;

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

/// A stream's content is native data of its object, freed with it.
void drop_stream(void* stream) { delete static_cast<ManagedStream*>(stream); }

ManagedStream* content_of(void* handle) { return static_cast<ManagedStream*>(rt->native(handle, drop_stream)); }

void define_types() {
    static std::once_flag once;
    std::call_once(once, [] {
        rt->define_type(STREAM, 0, nullptr, "System.IDisposable", STANDIN_REFERENCE);
        for (const char* name : type_names)
            rt->define_type(name, 0, STREAM, nullptr, STANDIN_REFERENCE);
        rt->define_type("System.IO.FileStream", 0, STREAM, nullptr, STANDIN_REFERENCE);  // a local AbstractPath's
    });
}

/// A new stream object of `type` (a stream type) with content of `kind`.
void* new_stream(const char* type, int kind, const void* data, size_t length) {
    define_types();
    void* handle = rt->new_object(type);
    auto* s = new ManagedStream();
    s->kind = kind;
    if (length)
        s->data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
    rt->keep_native(handle, drop_stream, s);
    return handle;
}

/// The stream behind a handle, or null with a managed exception raised.
ManagedStream* stream_of(void* handle) {
    if (rt->check(handle))
        return nullptr;
    if (ManagedStream* s = content_of(handle))
        return s;
    rt->raise("InvalidCastException", "Unable to cast object to type 'System.IO.Stream'.");
    return nullptr;
}

/// Whether `owner` still keeps `source`: a stream open and made over it, or any other object with it
/// attached. Once it does not, the file or stream it kept may be gone: the call using it must end.
bool keeps(void* owner, const Source* source);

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

/// Closes a stream: one made over something else closes that and lets go of what it keeps.
void close_stream(void* h) {
    ManagedStream* s = stream_of(h);
    if (!s || s->closed)
        return;
    s->closed = true;
    standin::streams::release(h, true);
}

/* ---- Tarnex.WrpGen.Interop.SiApiStream ------------------------------------------------------------ */

// Each entry's work, answering false after raising: a stream made over another stream drives it through
// these, so that it knows when the stream under it raised.

bool can_read(void* h, int* out) {
    *out = 0;
    if (rt->call(CLS, "CanRead", "h", h))
        return false;
    if (auto src = standin::streams::over_of(h))
        return (*out = src.can_read()), true;
    ManagedStream* s = stream_of(h);
    *out = s && !s->closed ? 1 : 0;
    return s != nullptr;
}

bool can_write(void* h, int* out) {
    *out = 0;
    if (rt->call(CLS, "CanWrite", "h", h))
        return false;
    if (auto src = standin::streams::over_of(h))
        return (*out = src.can_write()), true;
    ManagedStream* s = stream_of(h);
    *out = s && !s->closed ? 1 : 0;
    return s != nullptr;
}

bool can_seek(void* h, int* out) {
    *out = 0;
    if (rt->call(CLS, "CanSeek", "h", h))
        return false;
    if (auto src = standin::streams::over_of(h))
        return (*out = src.can_seek()), true;
    ManagedStream* s = stream_of(h);
    if (s && s->kind == FaultySeek) {
        rt->raise("IOException", "The device cannot tell whether it can seek.");
        return false;
    }
    *out = s && !s->closed && s->kind == Memory ? 1 : 0;
    return s != nullptr;
}

bool length_of(void* h, int64_t* out) {
    *out = 0;
    if (rt->call(CLS, "Length", "h", h))
        return false;
    if (auto src = standin::streams::over_of(h))
        return src.length(out) || (*out = 0, false);
    ManagedStream* s = seekable_stream(h);
    if (s)
        *out = static_cast<int64_t>(s->data.size());
    return s != nullptr;
}

bool position_of(void* h, int64_t* out) {
    *out = 0;
    if (rt->call(CLS, "Position", "h", h))
        return false;
    if (auto src = standin::streams::over_of(h))
        return src.position(out) || (*out = 0, false);
    ManagedStream* s = seekable_stream(h);
    if (s)
        *out = static_cast<int64_t>(s->position);
    return s != nullptr;
}

bool close_of(void* h) {
    if (rt->call(CLS, "Close", "h", h))
        return false;
    close_stream(h);
    return true;
}

bool flush_of(void* h) {
    if (rt->call(CLS, "Flush", "h", h))
        return false;
    if (auto src = standin::streams::over_of(h))
        return src.flush();
    return open_stream(h) != nullptr;
}

bool read_of(void* h, void* buffer, int32_t count, int32_t* out) {
    *out = 0;
    if (rt->call(CLS, "Read", "hpi", h, buffer, count))
        return false;
    if (auto src = standin::streams::over_of(h)) {
        int32_t n = src.read(static_cast<uint8_t*>(buffer), count);
        *out = n < 0 ? 0 : n;
        return n >= 0;
    }
    ManagedStream* s = open_stream(h);
    if (!s)
        return false;
    if (count < 0) {
        rt->raise("ArgumentOutOfRangeException", "Non-negative number required. (Parameter 'count')");
        return false;
    }
    size_t available = s->position < s->data.size() ? s->data.size() - s->position : 0;
    size_t n = static_cast<size_t>(count) < available ? static_cast<size_t>(count) : available;
    if (n)
        std::memcpy(buffer, s->data.data() + s->position, n);
    s->position += n;
    *out = static_cast<int32_t>(n);
    return true;
}

bool seek_of(void* h, int64_t offset, int32_t origin, int64_t* out) {
    *out = 0;
    if (rt->call(CLS, "Seek", "hli", h, offset, origin))
        return false;
    if (auto src = standin::streams::over_of(h))
        return src.seek(offset, origin, out) || (*out = 0, false);
    ManagedStream* s = seekable_stream(h);
    if (!s)
        return false;
    if (origin < 0 || origin > 2) {
        rt->raise("ArgumentException", "Invalid seek origin. (Parameter 'origin')");
        return false;
    }
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(s->position) : static_cast<int64_t>(s->data.size());
    int64_t target = base + offset;
    if (target < 0) {
        rt->raise("IOException", "An attempt was made to move the position before the beginning of the stream.");
        return false;
    }
    s->position = static_cast<size_t>(target);
    *out = target;
    return true;
}

bool set_length_of(void* h, int32_t use_current_position, int64_t length, int64_t* out) {
    *out = 0;
    if (rt->call(CLS, "SetLength", "hil", h, use_current_position, length))
        return false;
    if (auto src = standin::streams::over_of(h)) {
        if ((use_current_position && !src.position(&length)) || !src.set_length(length))
            return false;
        *out = length;
        return true;
    }
    ManagedStream* s = seekable_stream(h);
    if (!s)
        return false;
    if (use_current_position)
        length = static_cast<int64_t>(s->position);
    if (length < 0 || length > INT32_MAX) {
        rt->raise("ArgumentOutOfRangeException", "Stream length must be non-negative and less than 2^31 - 1 - origin. "
                                                 "(Parameter 'value')");
        return false;
    }
    s->data.resize(static_cast<size_t>(length));
    if (s->position > s->data.size())
        s->position = s->data.size();
    *out = length;
    return true;
}

bool write_of(void* h, const void* buffer, int32_t count) {
    if (rt->call(CLS, "Write", "hpi", h, buffer, count))
        return false;
    if (auto src = standin::streams::over_of(h))
        return src.write(static_cast<const uint8_t*>(buffer), count);
    ManagedStream* s = open_stream(h);
    if (!s)
        return false;
    if (count <= 0)
        return true;
    size_t end = s->position + static_cast<size_t>(count);
    if (end > s->data.size())
        s->data.resize(end);
    std::memcpy(s->data.data() + s->position, buffer, static_cast<size_t>(count));
    s->position = end;
    return true;
}

int CanRead(void* h) {
    int answer;
    can_read(h, &answer);
    return answer;
}

int CanWrite(void* h) {
    int answer;
    can_write(h, &answer);
    return answer;
}

int CanSeek(void* h) {
    int answer;
    can_seek(h, &answer);
    return answer;
}

int64_t Length(void* h) {
    int64_t n;
    length_of(h, &n);
    return n;
}

int64_t Position(void* h) {
    int64_t n;
    position_of(h, &n);
    return n;
}

void Close(void* h) { close_of(h); }

void Flush(void* h) { flush_of(h); }

int32_t Read(void* h, void* buffer, int32_t count) {
    int32_t n;
    read_of(h, buffer, count, &n);
    return n;
}

int64_t Seek(void* h, int64_t offset, int32_t origin) {
    int64_t moved;
    seek_of(h, offset, origin, &moved);
    return moved;
}

int64_t SetLength(void* h, int32_t use_current_position, int64_t length) {
    int64_t n;
    set_length_of(h, use_current_position, length, &n);
    return n;
}

void Write(void* h, const void* buffer, int32_t count) { write_of(h, buffer, count); }

int btp_IsAssignable(void* h) {
    if (rt->call(CLS, "btp_IsAssignable", "h", h) || rt->check(h))
        return 0;
    return rt->is_a(h, STREAM);
}

int btp_TypeOf(void** out) {
    if (rt->call(CLS, "btp_TypeOf", ""))
        return 0;
    define_types();
    standin::Held sample(rt->new_object(STREAM));
    *out = rt->type_object(sample.borrow());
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

using standin::streams::Use;

/// The managed stream over a Python file object that crossed as a Stream argument. Every failure code
/// of the raw I/O table becomes a managed exception carrying the Python error's text.
///
/// It holds a reference of its own to the file for as long as it lives: the file's methods are Python code,
/// which may let go of every other reference to the file (closing the stream that keeps it, say). Every call
/// into the file goes through `call`, which looks again at the thread's uses afterwards (Use): a stream or
/// reader closed or disposed meanwhile ends the call as a closed or disposed one does.
class PythonFileStream {
public:
    PythonFileStream() = default;
    PythonFileStream(const PythonFileStream&) = delete;
    PythonFileStream& operator=(const PythonFileStream&) = delete;
    // Dropped through the runtime: at the end of the entry's scope, and never on a thread that may no longer
    // use Python (a stream freed with a loop of garbage at exit).
    ~PythonFileStream() { rt->drop_python(file_); }

    /// False, with a managed exception raised, when the argument is no file object or no table was handed
    /// over.
    static bool open(const VariantArg* arg, PythonFileStream& out) {
        void** table = standin::static_table(PyStaticTable_RawIo);
        auto incref = standin::object_api<PyClbk_XRef>(PyObjApi_XIncRef);
        if (!arg || arg->kind != PyStreamArg_PyFile || !arg->value) {
            rt->raise("ArgumentException", "A Python file object was expected.");
            return false;
        }
        if (!table || !incref) {
            rt->raise("InvalidOperationException", "The raw I/O callbacks were not handed over.");
            return false;
        }
        rt->drop_python(out.file_);
        out.file_ = static_cast<PyObject*>(arg->value);
        incref(out.file_);
        out.table_ = table;
        return true;
    }

    /// Readable, Writable, Seekable as the file answers; -1 after raising.
    int32_t query(PyRawIoEntry entry) {
        int32_t answer = 0;
        return call([&] { return (answer = fn<PyClbkRawIo_Query>(entry)(file_)) >= 0 || failed(); }) ? answer : -1;
    }

    /// CanRead, CanWrite, CanSeek; false with an exception when the file refuses.
    bool require(PyRawIoEntry entry, const char* refusal) {
        int32_t answer = query(entry);
        if (answer < 0)
            return false;
        if (answer == 0) {
            rt->raise("NotSupportedException", refusal);
            return false;
        }
        return true;
    }

    bool length(int64_t* out) {
        return call([&] {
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
        });
    }

    bool tell(int64_t* out) {
        return call([&] { return (*out = fn<PyClbkRawIo_Position>(PyRawIoEntry_Tell)(file_)) >= 0 || failed(); });
    }

    bool seek(int64_t offset, int32_t whence) {
        return call([&] { return fn<PyClbkRawIo_Seek>(PyRawIoEntry_Seek)(file_, offset, whence) >= 0 || failed(); });
    }

    /// Reads up to `count` bytes into managed memory lent to the file; the count, or -1 after raising.
    /// A count beyond the loan is never used: what lies past the buffer is not the file's.
    int32_t read(uint8_t* buffer, int32_t count) {
        int32_t n = 0;
        return call([&] {
            n = fn<PyClbkRawIo_Read>(PyRawIoEntry_Read)(file_, buffer, count);
            return n < 0 ? failed() : n <= count || beyond_the_loan();
        }) ? n : -1;
    }

    /// One byte, -1 at the end, -2 after raising.
    int32_t read_byte() {
        int32_t b = 0;
        return call([&] {
            b = fn<PyClbkRawIo_ReadByte>(PyRawIoEntry_ReadByte)(file_);
            return b == -2 ? failed() : (b >= -1 && b <= 255) || beyond_the_loan();
        }) ? b : -2;
    }

    /// Writes all of `data`. A file that takes nothing would be asked forever, and one that claims more
    /// than it was given would move past the data: both are failures.
    bool write(const uint8_t* data, size_t size) {
        while (size) {
            int32_t chunk = size < 4096 ? static_cast<int32_t>(size) : 4096;
            int32_t n = 0;
            bool ok = call([&] {
                n = fn<PyClbkRawIo_Write>(PyRawIoEntry_Write)(file_, data, chunk);
                return n < 0 ? failed() : n == 0 ? accepted_nothing() : n <= chunk || beyond_the_loan();
            });
            if (!ok)
                return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    bool write_byte(uint8_t value) {
        return call([&] {
            int32_t n = fn<PyClbkRawIo_WriteByte>(PyRawIoEntry_WriteByte)(file_, value);
            return n < 0 ? failed() : n == 0 ? accepted_nothing() : n == 1 || beyond_the_loan();
        });
    }

    bool truncate(int64_t size) {
        return call([&] { return fn<PyClbkRawIo_Truncate>(PyRawIoEntry_Truncate)(file_, size) == 0 || failed(); });
    }
    bool flush() { return call([&] { return fn<PyClbkRawIo_Flush>(PyRawIoEntry_Flush)(file_) == 0 || failed(); }); }
    /// The last call a file is given: nothing uses it afterwards, so nothing looks again.
    void close() { Use::around_python([&] { fn<PyClbkRawIo_Close>(PyRawIoEntry_Close)(file_); }); }

private:
    /// Every call into the file: `raw` calls it and answers whether it succeeded (raising when not); then
    /// the thread's uses are looked at again, whose answer overrides it.
    template <typename Raw>
    static bool call(Raw raw) {
        bool ok = false;
        bool kept = Use::around_python([&] { ok = raw(); });
        return ok && kept;
    }
    template <typename F>
    standin::PyFn<F> fn(PyRawIoEntry entry) const {
        return standin::entry<F>(table_, entry);
    }
    static bool failed() {
        rt->raise_callback_error();
        return false;
    }
    static bool accepted_nothing() {
        rt->raise("IOException", "The Python file object accepted no bytes.");
        return false;
    }
    static bool beyond_the_loan() {
        rt->raise("IOException", "The Python file object reported more bytes than the buffer it was given.");
        return false;
    }

    PyObject* file_ = nullptr;  ///< a reference of this object's own
    void** table_ = nullptr;
};

/* ---- sources of streams, readers and writers made over something else ------------------------------ */

/// A Python file object the owner keeps (a counted reference of the owner), through the raw I/O table.
class FileObjectSource : public Source {
public:
    bool can_read(void* owner) override { return query(owner, PyRawIoEntry_Readable); }
    bool can_write(void* owner) override { return query(owner, PyRawIoEntry_Writable); }
    bool can_seek(void* owner) override { return query(owner, PyRawIoEntry_Seekable); }
    int32_t read(void* owner, uint8_t* buffer, int32_t count) override {
        PythonFileStream f;
        return file(owner, f) ? f.read(buffer, count) : -1;
    }
    bool write(void* owner, const uint8_t* data, int32_t count) override {
        PythonFileStream f;
        return file(owner, f) && f.write(data, static_cast<size_t>(count < 0 ? 0 : count));
    }
    bool seek(void* owner, int64_t offset, int32_t origin, int64_t* position) override {
        PythonFileStream f;
        return file(owner, f) && f.seek(offset, origin) && f.tell(position);
    }
    bool length(void* owner, int64_t* out) override {
        PythonFileStream f;
        return file(owner, f) && f.length(out);
    }
    bool position(void* owner, int64_t* out) override {
        PythonFileStream f;
        return file(owner, f) && f.tell(out);
    }
    bool set_length(void* owner, int64_t length) override {
        PythonFileStream f;
        return file(owner, f) && f.truncate(length);
    }
    bool flush(void* owner) override {
        PythonFileStream f;
        return file(owner, f) && f.flush();
    }
    void close(void* owner) override {
        PythonFileStream f;
        if (rt->held_python(owner) && file(owner, f))
            f.close();
    }

private:
    /// The file the owner keeps, or false with ObjectDisposedException once the owner released it.
    static bool file(void* owner, PythonFileStream& out) {
        PyObject* held = rt->held_python(owner);
        if (!held) {
            rt->raise("ObjectDisposedException", "Cannot access a disposed object.");
            return false;
        }
        VariantArg arg{PyStreamArg_PyFile, held};
        return PythonFileStream::open(&arg, out);
    }
    /// A query answered false also when it raised: the managed properties answer so.
    static bool query(void* owner, PyRawIoEntry entry) {
        PythonFileStream f;
        return file(owner, f) && f.query(entry) > 0;
    }
};

/// Another managed stream, kept as the owner's property "BaseStream", driven through the adapter's entries.
class ManagedSource : public Source {
public:
    bool can_read(void* owner) override { return query(owner, ::can_read); }
    bool can_write(void* owner) override { return query(owner, ::can_write); }
    bool can_seek(void* owner) override { return query(owner, ::can_seek); }
    int32_t read(void* owner, uint8_t* buffer, int32_t count) override {
        int32_t n = -1;
        return with(owner, [&](void* h) { return read_of(h, buffer, count, &n); }) ? n : -1;
    }
    bool write(void* owner, const uint8_t* data, int32_t count) override {
        return with(owner, [&](void* h) { return write_of(h, data, count); });
    }
    bool seek(void* owner, int64_t offset, int32_t origin, int64_t* position) override {
        return with(owner, [&](void* h) { return seek_of(h, offset, origin, position); });
    }
    bool length(void* owner, int64_t* out) override { return with(owner, [&](void* h) { return length_of(h, out); }); }
    bool position(void* owner, int64_t* out) override {
        return with(owner, [&](void* h) { return position_of(h, out); });
    }
    bool set_length(void* owner, int64_t length) override {
        int64_t ignored;
        return with(owner, [&](void* h) { return set_length_of(h, 0, length, &ignored); });
    }
    bool flush(void* owner) override { return with(owner, flush_of); }
    void close(void* owner) override { with(owner, close_of); }

private:
    /// CanRead, CanWrite, CanSeek: false also when the stream under it raised.
    static bool query(void* owner, bool (*ask)(void*, int*)) {
        int answer = 0;
        return with(owner, [&](void* h) { return ask(h, &answer); }) && answer;
    }
    /// Runs `fn` on a new handle to the stream the owner keeps; false when it or the managed call raised. A
    /// stream made over a stream over ... is driven by one nested call per level: deeper than a managed stack
    /// holds, the call is refused as the managed runtime refuses it, never followed as deep as the chain goes.
    template <typename F>
    static bool with(void* owner, F fn) {
        static thread_local int depth = 0;
        constexpr int MAX_DEPTH = 1000;
        if (depth >= MAX_DEPTH) {
            rt->raise("InsufficientExecutionStackException",
                      "Insufficient stack to continue executing the program safely. This can happen from having "
                      "too many functions on the call stack or function using too much stack space.");
            return false;
        }
        struct Level {
            Level() { ++depth; }
            ~Level() { --depth; }
        } level;
        StandinValue v;
        if (!rt->get_prop(owner, "BaseStream", &v) || v.kind != STANDIN_V_HANDLE) {
            rt->raise("ObjectDisposedException", "Cannot access a disposed object.");
            return false;
        }
        standin::Held h(const_cast<void*>(v.ptr));
        return fn(h.borrow());
    }
};

/// A file of the local file system. One that has no position (a FIFO, a terminal) cannot seek: asking for
/// its position or length, or seeking it, raises as for any stream that cannot seek.
class DiskSource : public Source {
public:
    DiskSource(std::FILE* f, int32_t access) : f_(f), access_(access), seekable_(lseek(fileno(f), 0, SEEK_CUR) >= 0) {}
    ~DiskSource() override { close(nullptr); }
    bool can_read(void*) override { return f_ && (access_ & 1); }
    bool can_write(void*) override { return f_ && (access_ & 2); }
    bool can_seek(void*) override { return f_ && seekable_; }
    int32_t read(void*, uint8_t* buffer, int32_t count) override {
        if (!ready(1))
            return -1;
        size_t n = std::fread(buffer, 1, static_cast<size_t>(count < 0 ? 0 : count), f_);
        if (n == 0 && std::ferror(f_))
            return (io_error(), -1);
        return static_cast<int32_t>(n);
    }
    bool write(void*, const uint8_t* data, int32_t count) override {
        if (!ready(2))
            return false;
        if (count > 0 && std::fwrite(data, 1, static_cast<size_t>(count), f_) != static_cast<size_t>(count))
            return io_error();
        return true;
    }
    bool seek(void*, int64_t offset, int32_t origin, int64_t* position) override {
        if (!positioned())
            return false;
        if (std::fseek(f_, static_cast<long>(offset), origin) != 0)
            return io_error();
        *position = std::ftell(f_);
        return true;
    }
    bool length(void*, int64_t* out) override {
        if (!positioned())
            return false;
        long here = std::ftell(f_);
        std::fseek(f_, 0, SEEK_END);
        *out = std::ftell(f_);
        std::fseek(f_, here, SEEK_SET);
        return true;
    }
    bool position(void*, int64_t* out) override {
        if (!positioned())
            return false;
        *out = std::ftell(f_);
        return true;
    }
    bool set_length(void*, int64_t) override {
        rt->raise("NotSupportedException", "Setting the length of a local file is not supported.");
        return false;
    }
    bool flush(void*) override { return ready(0) && (std::fflush(f_) == 0 || io_error()); }
    void close(void*) override {
        if (f_)
            std::fclose(f_);
        f_ = nullptr;
    }

private:
    bool ready(int need) {
        if (!f_) {
            rt->raise("ObjectDisposedException", "Cannot access a closed file.");
            return false;
        }
        if (need && !(access_ & need)) {
            rt->raise("NotSupportedException", need == 1 ? "Stream does not support reading."
                                                         : "Stream does not support writing.");
            return false;
        }
        return true;
    }
    bool positioned() {
        if (!ready(0))
            return false;
        if (!seekable_) {
            rt->raise("NotSupportedException", "Stream does not support seeking.");
            return false;
        }
        return true;
    }
    static bool io_error() {
        rt->raise("IOException", std::strerror(errno));
        return false;
    }
    std::FILE* f_;
    int32_t access_;
    bool seekable_;
};

/// A local file read to its end by a reader.
struct LocalFile {
    std::FILE* f;
    int32_t read(uint8_t* buffer, int32_t count) {
        size_t n = std::fread(buffer, 1, static_cast<size_t>(count), f);
        if (n == 0 && std::ferror(f)) {
            rt->raise("IOException", std::strerror(errno));
            return -1;
        }
        return static_cast<int32_t>(n);
    }
};

template <typename Out>
bool read_local_file(const std::string& name, Out& out) {
    std::FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), "rb");
    if (!f) {
        rt->raise("FileNotFoundException", ("Could not find file '" + name + "'.").c_str());
        return false;
    }
    struct stat st {};
    bool sized = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    bool done = false;
    if (!sized || standin::allocatable(static_cast<int64_t>(out.size()) + st.st_size, 1)) {
        if (sized)
            out.reserve(out.size() + static_cast<size_t>(st.st_size));
        LocalFile file{f};
        done = standin::streams::read_rest(file, out);
    }
    std::fclose(f);
    return done;
}

/// The source of an owner (a stream made over something else, a reader, a writer) is native data of the
/// owner, freed with it: kept there alone, let go by `release` alone.
void drop_source(void* source) { delete static_cast<std::shared_ptr<Source>*>(source); }

std::vector<std::pair<std::string, void (*)(void*)>>& disposers() {
    static auto* list = new std::vector<std::pair<std::string, void (*)(void*)>>();
    return *list;
}

/* ---- Tarnex.Standin.Streams: test entries ----------------------------------------------------------- */

void* New(int32_t kind, const void* data, int32_t length) {
    if (rt->call(TOOLS, "New", "ipi", kind, data, length))
        return nullptr;
    if (kind < 0 || kind >= KindCount || length < 0) {
        rt->raise("ArgumentException", "Unknown stream kind or negative length.");
        return nullptr;
    }
    return new_stream(type_names[kind], kind, data, static_cast<size_t>(length));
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
    if (!standin::streams::read_rest(f, content))
        return nullptr;
    return new_stream(type_names[Memory], Memory, content.data(), content.size());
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
    return new_stream(type_names[Memory], Memory, content.data(), content.size());
}

}  // namespace

namespace standin {
namespace streams {

namespace {
/// The innermost use of the thread since the outermost entry, or since the Python code that made this call.
thread_local Use* innermost = nullptr;
}  // namespace

Use::Use(void* owner, std::shared_ptr<Source> source) : owner_(owner), source_(std::move(source)) {
    if (!source_)
        return;
    outer_ = innermost;
    innermost = this;
    linked_ = true;
}

Use::~Use() {
    if (linked_)
        innermost = outer_;
}

Use::Apart::Apart() : saved(innermost) { innermost = nullptr; }

void Use::Apart::restore() {
    if (!restored)
        innermost = saved;
    restored = true;
}

bool Use::still_kept() {
    for (Use* u = innermost; u; u = u->outer_)
        if (u->owner_ && !keeps(u->owner_, u->source_.get())) {
            rt->raise("ObjectDisposedException", rt->is_a(u->owner_, STREAM) ? "Cannot access a closed Stream."
                                                                             : "Cannot access a disposed object.");
            return false;
        }
    return true;
}

bool read_local(const std::string& name, std::vector<uint8_t>& out) { return read_local_file(name, out); }
bool read_local(const std::string& name, std::string& out) { return read_local_file(name, out); }

std::shared_ptr<Source> keep_source(void* owner, const VariantArg* arg) {
    if (!arg || !arg->value) {
        rt->raise("ArgumentNullException", "Value cannot be null. (Parameter 'stream')");
        return nullptr;
    }
    if (arg->kind == PyStreamArg_PyFile) {
        rt->hold_python(owner, static_cast<PyObject*>(arg->value));
        return std::make_shared<FileObjectSource>();
    }
    if (rt->check(arg->value) || !stream_of(arg->value))
        return nullptr;
    StandinValue v{};
    v.kind = STANDIN_V_HANDLE;
    v.ptr = arg->value;
    rt->set_prop(owner, "BaseStream", &v);
    return std::make_shared<ManagedSource>();
}

std::shared_ptr<Source> open_file(const char* path, int32_t access) {
    if (access < 1 || access > 3) {
        rt->raise("ArgumentOutOfRangeException", "Enum value was out of legal range. (Parameter 'access')");
        return nullptr;
    }
    std::FILE* f = access == 1 ? std::fopen(path, "rb") : std::fopen(path, "r+b");
    if (!f && access != 1 && errno == ENOENT)
        f = std::fopen(path, "w+b");
    if (!f) {
        int err = errno;
        rt->raise(err == ENOENT ? "FileNotFoundException" : err == EACCES ? "UnauthorizedAccessException" : "IOException",
                  (std::string(std::strerror(err)) + ": '" + path + "'").c_str());
        return nullptr;
    }
    return std::make_shared<DiskSource>(f, access);
}

void attach(void* owner, std::shared_ptr<Source> source) {
    rt->keep_native(owner, drop_source, new std::shared_ptr<Source>(std::move(source)));
}

void* new_keeping(const char* type, const VariantArg* stream) {
    Held made(rt->new_object(type));
    void* h = made.get();
    std::shared_ptr<Source> source = keep_source(h, stream);
    if (!source)
        return nullptr;
    attach(h, source);
    return made.release();
}

Use attached(void* owner) {
    if (rt->check(owner))
        return Use();
    auto* source = static_cast<std::shared_ptr<Source>*>(rt->native(owner, drop_source));
    if (source && *source)
        return Use(owner, *source);
    rt->raise("ObjectDisposedException", "Cannot access a disposed object.");
    return Use();
}

void release(void* owner, bool close_source) {
    auto* kept = static_cast<std::shared_ptr<Source>*>(rt->native(owner, drop_source));
    if (!kept || !*kept)
        return;
    std::shared_ptr<Source> source = std::move(*kept);
    rt->keep_native(owner, drop_source, nullptr);
    if (close_source)
        source->close(owner);
    // What the source was over goes with it: the Python file, or the managed stream.
    rt->hold_python(owner, nullptr);
    StandinValue empty{};
    rt->set_prop(owner, "BaseStream", &empty);
}

void* new_stream_object(const char* type) {
    // Only its run-time type differs from a plain memory stream.
    return new_stream(type, Memory, nullptr, 0);
}

Use over_of(void* stream) {
    ManagedStream* s = stream ? content_of(stream) : nullptr;
    if (!s || s->closed)
        return Use();
    auto* source = static_cast<std::shared_ptr<Source>*>(rt->native(stream, drop_source));
    return source && *source ? Use(stream, *source) : Use();
}

void on_dispose(const char* type, void (*fn)(void* handle)) { disposers().emplace_back(type, fn); }

void disposed(void* handle) {
    for (auto& d : disposers())
        if (rt->is_a(handle, d.first.c_str()))
            d.second(handle);
}

}  // namespace streams
}  // namespace standin

namespace {

bool keeps(void* owner, const Source* source) {
    auto* kept = static_cast<std::shared_ptr<Source>*>(rt->native(owner, drop_source));
    return kept && kept->get() == source;
}

/// Disposing a stream made over something else closes it (and what it was made over).
void close_on_dispose() {
    standin::streams::on_dispose(STREAM, [](void* h) {
        ManagedStream* s = content_of(h);
        if (s && !s->closed && standin::streams::over_of(h))
            close_stream(h);
    });
}

}  // namespace

STANDIN_HAND_INIT(streams, close_on_dispose);
bool standin::read_python_file(PyObject* file, std::vector<uint8_t>& out) {
    VariantArg arg{PyStreamArg_PyFile, file};
    PythonFileStream stream;
    return PythonFileStream::open(&arg, stream) && streams::read_rest(stream, out);
}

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
