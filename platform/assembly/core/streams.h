// What a managed stream, reader or writer of the stand-in reads from and writes to when it is made over
// something else: another managed stream, a Python file object (through the module's raw I/O table) or a
// file of the local file system (stream_sources.cpp). The SiApiStream adapter forwards to it (managed_streams.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"
#include "core/refusals.h"
#include "text.h"

namespace standin {
namespace streams {

/// The one way a file is opened by its name (UTF-16 units, as the program passed it): by the bytes
/// os_bytes_of gives for it, as Python's open opens the same name. Null with errno set when it does not open.
std::FILE* open_named(std::u16string_view name, const char* mode);

/// Every operation is given its owner: the handle, valid for the call, of the object whose source this is
/// (what the owner keeps, a Python file or the stream it was made over, is found through it). A source
/// remembers no handle, since every handle of its owner may be released while the owner lives on. Every
/// operation answers false (or -1) after raising a managed exception.
class Source {
public:
    virtual ~Source() = default;
    virtual bool can_read(void* owner) = 0;
    virtual bool can_write(void* owner) = 0;
    virtual bool can_seek(void* owner) = 0;
    virtual int32_t read(void* owner, uint8_t* buffer, int32_t count) = 0; ///< read, 0 at the end, -1 after raising
    virtual bool write(void* owner, const uint8_t* data, int32_t count) = 0;
    virtual bool seek(void* owner, int64_t offset, int32_t origin, int64_t* position) = 0;
    virtual bool length(void* owner, int64_t* out) = 0;
    virtual bool position(void* owner, int64_t* out) = 0;
    virtual bool set_length(void* owner, int64_t length) = 0;
    virtual bool flush(void* owner) = 0;
    virtual void close(void* owner) = 0;
};

/// A source in use by its owner for one call, the only way an entry reaches a source it keeps. While it
/// lives it is one of the thread's uses, and every call into a Python file made meanwhile looks again at
/// all of them afterwards (the file's method is Python code, which may close or dispose any of them): a use
/// whose owner no longer keeps its source fails the call with ObjectDisposedException, "Cannot access a
/// closed Stream." for a stream, "Cannot access a disposed object." for a reader or writer. Python code
/// that calls back into the stand-in starts uses of its own, which its callers do not look at.
class Use {
public:
    Use() = default;
    /// `owner` null: a source nothing keeps but this call.
    Use(void* owner, std::shared_ptr<Source> source);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    explicit operator bool() const { return source_ != nullptr; }
    void* owner() const { return owner_; }
    Source* source() const { return source_.get(); }

    bool can_read() { return source_->can_read(owner_); }
    bool can_write() { return source_->can_write(owner_); }
    bool can_seek() { return source_->can_seek(owner_); }
    int32_t read(uint8_t* buffer, int32_t count) { return source_->read(owner_, buffer, count); }
    bool write(const uint8_t* data, int32_t count) { return source_->write(owner_, data, count); }
    bool seek(int64_t offset, int32_t origin, int64_t* position) { return source_->seek(owner_, offset, origin, position); }
    bool length(int64_t* out) { return source_->length(owner_, out); }
    bool position(int64_t* out) { return source_->position(owner_, out); }
    bool set_length(int64_t length) { return source_->set_length(owner_, length); }
    bool flush() { return source_->flush(owner_); }

    /// Runs `call` (a call into Python code) apart from the thread's uses, then looks again at them: false,
    /// with ObjectDisposedException raised, when one's owner let its source go meanwhile.
    template <typename Call>
    static bool around_python(Call call) {
        Apart apart;
        call();
        apart.restore();
        return still_kept();
    }

private:
    struct Apart {
        Apart();
        ~Apart() { restore(); }
        void restore();
        Use* saved;
        bool restored = false;
    };
    static bool still_kept();

    void* owner_ = nullptr;
    std::shared_ptr<Source> source_;
    Use* outer_ = nullptr;
    bool linked_ = false;
};

/// Appends what `from` (anything with `int32_t read(uint8_t*, int32_t)`) gives until its end to `out` (a
/// charged text or byte vector): true at its end, false after raising. Every reader reads through it: a
/// source that never ends is refused as any request above the memory one request is given
/// (OutOfMemoryException), as its container grows past the bound.
template <typename From, typename Out>
bool read_rest(From& from, Out& out) {
    static_assert(std::is_same_v<typename Out::allocator_type, Charged<typename Out::value_type>>,
                  "what a reader keeps is charged where it is allocated");
    uint8_t buffer[4096] = {};  // zeroed as a managed buffer is: what a file leaves unwritten reads as 0
    for (int32_t n; (n = from.read(buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            return false;
        // Grown, then copied whole: an insert through an allocator of its own copies a byte at a time.
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(n));
        std::memcpy(&out[at], buffer, static_cast<size_t>(n));
        rt->count_steps(static_cast<uint64_t>(n));  // each byte kept is a step: a reader that reads again shows
    }
    return true;
}

/// A text read in place as an input stream (a grid's values, an index's entries): no copy of it is made.
struct InPlace : std::streambuf {
    explicit InPlace(std::string_view text) {
        char* p = const_cast<char*>(text.data());  // only read
        setg(p, p, p + text.size());
    }
};

/// Appends the whole content of the local file `name` to `out`, bounded as read_rest is (a regular file
/// larger than the bound is refused before it is read); FileNotFoundException "Could not find file '...'."
/// when it does not open, IOException when reading fails.
bool read_local(std::u16string_view name, ChargedVector<uint8_t>& out);
bool read_local(std::u16string_view name, ChargedString& out);

/// The source a Stream argument stands for, kept by the managed object `owner` as long as it lives or until
/// it is released: a Python file object as a counted reference of `owner`, a managed stream through a new
/// handle kept as the owner's property "BaseStream". Null with a managed exception for a null argument.
std::shared_ptr<Source> keep_source(void* owner, const VariantArg* arg);

/// A source over a file of the local file system, opened for FileAccess `access` (1 read, 2 write, 3 both;
/// writing creates the file). Null with a managed exception (FileNotFoundException, IOException, ...).
std::shared_ptr<Source> open_file(std::u16string_view name, int32_t access);

/// Attaches a source to a managed object (a stream made over something else, a reader, a writer), which
/// keeps it as its native data, in that one place, until `release` or until it is freed; `attached` is it
/// in use by `owner`, or none with ObjectDisposedException once `release` let it go.
void attach(void* owner, std::shared_ptr<Source> source);
Use attached(void* owner);
/// A new object of `type` with the stream argument kept and attached as its source; null after raising.
void* new_keeping(const char* type, const VariantArg* stream);
/// The one way an owner lets its source go (a stream closed or disposed, a reader or writer disposed, a
/// lent source's call done): closes it when asked, then drops what it was over (the Python file the owner
/// holds, the managed stream of its "BaseStream"). Once let go, nothing is let go again.
void release(void* owner, bool close_source);

/// Runs `fn(Use&)` over the source of a Stream argument that is used for this call only, kept meanwhile by
/// a new object of `type`; what `fn` answers, false after raising.
template <typename F>
bool lend(const char* type, const VariantArg* stream, F fn) {
    Held owner(new_keeping(type, stream));
    if (!owner)
        return false;
    bool done = false;
    if (Use use = attached(owner.get()))
        done = fn(use);
    release(owner.get(), false);
    return done;
}

/// A new managed stream object of `type` (derived from System.IO.Stream), to be made over a source
/// (attached after the stream exists, since the stream is what keeps it): the stream adapter's entries
/// reach the source; closing or disposing the stream closes the source and releases what it keeps.
void* new_stream_object(const char* type);
/// The source of an open stream made over something else in use by the stream; none (nothing raised) for
/// any other handle.
Use over_of(void* stream);

/// Runs `fn` when an object of `type` (or a derived type) is disposed through the object host.
void on_dispose(const char* type, void (*fn)(void* handle));
/// Called by the object host's Dispose: the disposers of the object's type.
void disposed(void* handle);

}  // namespace streams
}  // namespace standin
