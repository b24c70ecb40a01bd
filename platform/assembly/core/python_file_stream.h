// The managed side of a Python file object that crossed as a Stream, driven through the module's raw I/O table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/entry.h"
#include "core/python_tables.h"
#include "core/streams.h"

namespace standin {
namespace streams {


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
        void** table = static_table(PyStaticTable_RawIo);
        auto incref = object_api<PyClbk_XRef>(PyObjApi_XIncRef);
        if (!arg || arg->kind != PyStreamArg_PyFile || !arg->value) {
            standin::streams::no_python_file();
            return false;
        }
        if (!table || !incref) {
            standin::streams::no_raw_io_table();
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
            standin::streams::unsupported(refusal);
            return false;
        }
        return true;
    }

    bool length(int64_t* out) {
        return call([&] {
            *out = fn<PyClbkRawIo_Position>(PyRawIoEntry_Length)(file_);
            if (*out == -3) {
                standin::streams::closed_file();
                return false;
            }
            if (*out == -2) {
                standin::streams::unsupported(standin::streams::NOT_SEEKABLE);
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
    PyFn<F> fn(PyRawIoEntry entry) const {
        return standin::entry<F>(table_, entry);
    }
    static bool failed() {
        standin::fail_callback();
        return false;
    }
    static bool accepted_nothing() {
        standin::streams::python_file_took_nothing();
        return false;
    }
    static bool beyond_the_loan() {
        standin::streams::python_file_beyond_loan();
        return false;
    }

    PyObject* file_ = nullptr;  ///< a reference of this object's own
    void** table_ = nullptr;
};

}  // namespace streams
}  // namespace standin
