// Sources of streams, readers and writers made over something else (streams.h): a Python file object,
// another managed stream, a file of the local file system.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/properties.h"
#include "core/refusals.h"
#include "core/held.h"
#include "core/managed_streams.h"
#include "core/python_file_stream.h"
#include "core/streams.h"

using standin::rt;
using standin::streams::PythonFileStream;
using standin::streams::Source;
using standin::streams::close_of;
using standin::streams::flush_of;
using standin::streams::length_of;
using standin::streams::position_of;
using standin::streams::read_of;
using standin::streams::seek_of;
using standin::streams::set_length_of;
using standin::streams::stream_of;
using standin::streams::write_of;

namespace {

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
            standin::streams::disposed_object();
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
    bool can_read(void* owner) override { return query(owner, standin::streams::can_read); }
    bool can_write(void* owner) override { return query(owner, standin::streams::can_write); }
    bool can_seek(void* owner) override { return query(owner, standin::streams::can_seek); }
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
            standin::refuse(standin::refusal::STACK_EXHAUSTED);
            return false;
        }
        struct Level {
            Level() { ++depth; }
            ~Level() { --depth; }
        } level;
        StandinValue v;
        if (!rt->get_prop(owner, "BaseStream", &v) || v.kind != STANDIN_V_HANDLE) {
            standin::streams::disposed_object();
            return false;
        }
        standin::Held h(const_cast<void*>(v.ptr));
        return fn(h.get());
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
        standin::refuse(standin::refusal::LOCAL_FILE_LENGTH_NOT_SETTABLE);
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
            standin::streams::closed_file();
            return false;
        }
        if (need && !(access_ & need)) {
            standin::streams::unsupported(need == 1 ? standin::streams::NOT_READABLE : standin::streams::NOT_WRITABLE);
            return false;
        }
        return true;
    }
    bool positioned() {
        if (!ready(0))
            return false;
        if (!seekable_) {
            standin::streams::unsupported(standin::streams::NOT_SEEKABLE);
            return false;
        }
        return true;
    }
    static bool io_error() {
        standin::io_error(errno);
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
            standin::io_error(errno);
            return -1;
        }
        return static_cast<int32_t>(n);
    }
};

template <typename Out>
bool read_local_file(std::u16string_view name, Out& out) {
    if (!standin::nameable(name))
        return false;
    std::FILE* f = name.empty() ? nullptr : standin::streams::open_named(name, "rb");
    if (!f) {
        standin::streams::file_not_found(name);
        return false;
    }
    struct stat st {};
    bool sized = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
    struct Closing {
        std::FILE* f;
        ~Closing() { std::fclose(f); }
    } closing{f};
    // A regular file is kept at its size, refused before it is read when that passes the bound.
    if (sized && st.st_size > 0)
        out.reserve(out.size() + static_cast<size_t>(std::min<int64_t>(st.st_size, standin::MOST_BYTES + 1)));
    LocalFile file{f};
    return standin::streams::read_rest(file, out);
}

}  // namespace

namespace standin {
namespace streams {

std::FILE* open_named(std::u16string_view name, const char* mode) {
    return std::fopen(os_bytes_of(name).c_str(), mode);
}

bool read_local(std::u16string_view name, ChargedVector<uint8_t>& out) { return read_local_file(name, out); }
bool read_local(std::u16string_view name, ChargedString& out) { return read_local_file(name, out); }

std::shared_ptr<Source> keep_source(void* owner, const VariantArg* arg) {
    if (!arg || !arg->value) {
        standin::null_argument("stream");
        return nullptr;
    }
    if (arg->kind == PyStreamArg_PyFile) {
        rt->hold_python(owner, static_cast<PyObject*>(arg->value));
        return std::make_shared<FileObjectSource>();
    }
    if (rt->check(arg->value) || !stream_of(arg->value))
        return nullptr;
    standin::set_reference(owner, "BaseStream", arg->value);
    return std::make_shared<ManagedSource>();
}

std::shared_ptr<Source> open_file(std::u16string_view path, int32_t access) {
    if (access < 1 || access > 3) {
        standin::enum_value_out_of_range("access");
        return nullptr;
    }
    if (!nameable(path))
        return nullptr;
    std::FILE* f = open_named(path, access == 1 ? "rb" : "r+b");
    if (!f && access != 1 && errno == ENOENT)
        f = open_named(path, "w+b");
    if (!f) {
        int err = errno;
        standin::file_refused(err, utf8_of(path));
        return nullptr;
    }
    return std::make_shared<DiskSource>(f, access);
}

}  // namespace streams
}  // namespace standin
