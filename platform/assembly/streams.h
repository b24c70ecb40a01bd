// What a managed stream, reader or writer of the stand-in reads from and writes to when it is made over
// something else: another managed stream, a Python file object (through the module's raw I/O table) or a
// file of the local file system. streams.cpp makes the SiApiStream adapter forward to it.
#pragma once

#include <cstdint>
#include <memory>

#include "entry.h"
#include "refusals.h"

namespace standin {
namespace streams {

/// Every operation answers false (or -1) after raising a managed exception.
class Source {
public:
    virtual ~Source() = default;
    virtual bool can_read() = 0;
    virtual bool can_write() = 0;
    virtual bool can_seek() = 0;
    virtual int32_t read(uint8_t* buffer, int32_t count) = 0; ///< bytes read, 0 at the end, -1 after raising
    virtual bool write(const uint8_t* data, int32_t count) = 0;
    virtual bool seek(int64_t offset, int32_t origin, int64_t* position) = 0;
    virtual bool length(int64_t* out) = 0;
    virtual bool position(int64_t* out) = 0;
    virtual bool set_length(int64_t length) = 0;
    virtual bool flush() = 0;
    virtual void close() = 0;
    /// The handle through which the owner is used now: what the owner keeps is found through it, since the
    /// handle it was made with may be released while the owner lives on. Lookups below call it.
    virtual void rebind(void* owner) { (void)owner; }
};

/// Appends what is left of `source` (a Source, or anything read as one) to `out` (a std::string or a byte
/// vector): true at its end, false after raising. A source that never ends is refused as any request above
/// the memory one request is given (OutOfMemoryException), before the bytes beyond it are kept.
template <typename From, typename Out>
bool read_rest(From& source, Out& out) {
    uint8_t buffer[4096] = {};  // zeroed as a managed buffer is: what a file leaves unwritten reads as 0
    for (int32_t n; (n = source.read(buffer, sizeof buffer)) != 0;) {
        if (n < 0 || !allocatable(static_cast<int64_t>(out.size()) + n, 1))
            return false;
        out.insert(out.end(), buffer, buffer + n);
    }
    return true;
}

/// The source a Stream argument stands for, kept by the managed object `owner` as long as it lives or until
/// it is released: a Python file object as a counted reference of `owner`, a managed stream through a new
/// handle kept as the owner's property "BaseStream". Null with a managed exception for a null argument.
std::shared_ptr<Source> keep_source(void* owner, const VariantArg* arg);

/// A source over a file of the local file system, opened for FileAccess `access` (1 read, 2 write, 3 both;
/// writing creates the file). Null with a managed exception (FileNotFoundException, IOException, ...).
std::shared_ptr<Source> open_file(const char* path, int32_t access);

/// Attaches a source to a managed object (a reader, a writer), which keeps it until `release` or until it
/// is freed; `attached` finds it again, or raises ObjectDisposedException once `release` dropped it (and
/// the Python file the owner kept, if any).
void attach(void* owner, std::shared_ptr<Source> source);
std::shared_ptr<Source> attached(void* owner);
/// A new object of `type` with the stream argument kept and attached as its source; null after raising.
void* new_keeping(const char* type, const VariantArg* stream);
void release(void* owner, bool close_source);

/// A new managed stream object of `type` (derived from System.IO.Stream), and the source it is made over
/// (set after the stream exists, since the stream is what keeps it): the stream adapter's entries reach
/// the source; closing or disposing the stream closes the source and releases what it keeps.
void* new_stream_object(const char* type);
void set_source(void* stream, std::shared_ptr<Source> source);

/// Runs `fn` when an object of `type` (or a derived type) is disposed through the object host.
void on_dispose(const char* type, void (*fn)(void* handle));
/// Called by the object host's Dispose: the disposers of the object's type.
void disposed(void* handle);

}  // namespace streams
}  // namespace standin
