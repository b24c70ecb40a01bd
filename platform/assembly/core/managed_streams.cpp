// The stand-in's managed streams and the work of the SiApiStream adapter's entries (managed_streams.h).
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "core/entry.h"
#include "core/held.h"
#include "core/managed_streams.h"
#include "core/refusals.h"
#include "core/streams.h"

namespace standin {
namespace streams {

const char* const type_names[KindCount] = {"System.IO.MemoryStream", "Tarnex.Standin.ForwardOnlyStream",
                                           "Tarnex.Standin.FaultySeekStream"};

namespace {
/// A stream's content is native data of its object, freed with it.
void drop_stream(void* stream) { delete static_cast<ManagedStream*>(stream); }
}  // namespace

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

/// A new stream object of `type` (a stream type) with content of `kind`, its bytes a copy; null after raising.
void* new_stream(const char* type, int kind, const void* data, size_t length) {
    define_types();
    Held made(rt->new_object(type));
    auto s = std::make_unique<ManagedStream>();
    s->kind = kind;
    if (length)
        s->data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
    keep_native(made.get(), drop_stream, std::move(s));
    return made.release();
}

/// The stream behind a handle, or null with a managed exception raised.
ManagedStream* stream_of(void* handle) {
    if (rt->check(handle))
        return nullptr;
    if (ManagedStream* s = content_of(handle))
        return s;
    standin::no_stream();
    return nullptr;
}

/// As stream_of, for operations a closed stream refuses.
ManagedStream* open_stream(void* handle) {
    ManagedStream* s = stream_of(handle);
    if (s && s->closed) {
        standin::streams::closed_stream();
        return nullptr;
    }
    return s;
}

/// As open_stream, for operations that need a seekable stream.
ManagedStream* seekable_stream(void* handle) {
    ManagedStream* s = open_stream(handle);
    if (s && s->kind != Memory) {
        standin::streams::unsupported(standin::streams::NOT_SEEKABLE);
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
    release(h, true);
}

// Each entry's work, answering false after raising: a stream made over another stream drives it through
// these, so that it knows when the stream under it raised.

// What CanRead, CanWrite and CanSeek share: the call recorded, then a stream made over another asks that one
// (`over`), and one of the stand-in's own answers by its kind (`own`: 1, 0, or -1 after raising) while open.
template <typename Over, typename Own>
bool ability(void* h, const char* entry_name, int* out, Over over, Own own) {
    *out = 0;
    if (standin::head(ADAPTER, entry_name, h))
        return false;
    if (auto src = over_of(h))
        return (*out = over(src)), true;
    ManagedStream* s = stream_of(h);
    if (!s)
        return false;
    int answer = own(*s);
    if (answer < 0)
        return false;
    *out = !s->closed && answer ? 1 : 0;
    return true;
}

bool can_read(void* h, int* out) {
    return ability(h, "CanRead", out, [](auto& src) { return src.can_read(); }, [](ManagedStream&) { return 1; });
}

bool can_write(void* h, int* out) {
    return ability(h, "CanWrite", out, [](auto& src) { return src.can_write(); }, [](ManagedStream&) { return 1; });
}

bool can_seek(void* h, int* out) {
    return ability(h, "CanSeek", out, [](auto& src) { return src.can_seek(); }, [](ManagedStream& s) {
        if (s.kind == FaultySeek) {
            standin::refuse(standin::refusal::SEEK_UNKNOWN);
            return -1;
        }
        return s.kind == Memory ? 1 : 0;
    });
}

// What Length and Position share: the call recorded, then a stream made over another asks that one (`over`),
// and one of the stand-in's own answers `own` when it is open and seekable.
template <typename Over, typename Own>
bool measure(void* h, const char* entry_name, int64_t* out, Over over, Own own) {
    *out = 0;
    if (standin::head(ADAPTER, entry_name, h))
        return false;
    if (auto src = over_of(h))
        return over(src, out) || (*out = 0, false);
    ManagedStream* s = seekable_stream(h);
    if (s)
        *out = own(*s);
    return s != nullptr;
}

bool length_of(void* h, int64_t* out) {
    return measure(h, "Length", out, [](auto& src, int64_t* n) { return src.length(n); },
                   [](ManagedStream& s) { return static_cast<int64_t>(s.data.size()); });
}

bool position_of(void* h, int64_t* out) {
    return measure(h, "Position", out, [](auto& src, int64_t* n) { return src.position(n); },
                   [](ManagedStream& s) { return static_cast<int64_t>(s.position); });
}

bool close_of(void* h) {
    if (standin::head(ADAPTER, "Close", h))
        return false;
    close_stream(h);
    return true;
}

bool flush_of(void* h) {
    if (standin::head(ADAPTER, "Flush", h))
        return false;
    if (auto src = over_of(h))
        return src.flush();
    return open_stream(h) != nullptr;
}

bool read_of(void* h, void* buffer, int32_t count, int32_t* out) {
    *out = 0;
    if (standin::head(ADAPTER, "Read", h, buffer, count))
        return false;
    if (auto src = over_of(h)) {
        int32_t n = src.read(static_cast<uint8_t*>(buffer), count);
        *out = n < 0 ? 0 : n;
        return n >= 0;
    }
    ManagedStream* s = open_stream(h);
    if (!s)
        return false;
    if (count < 0) {
        standin::negative_number("count");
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
    if (standin::head(ADAPTER, "Seek", h, offset, origin))
        return false;
    if (auto src = over_of(h))
        return src.seek(offset, origin, out) || (*out = 0, false);
    ManagedStream* s = seekable_stream(h);
    if (!s)
        return false;
    if (origin < 0 || origin > 2) {
        standin::invalid_seek_origin("origin");
        return false;
    }
    int64_t base = origin == 0 ? 0 : origin == 1 ? static_cast<int64_t>(s->position) : static_cast<int64_t>(s->data.size());
    int64_t target = base + offset;
    if (target < 0) {
        standin::refuse(standin::refusal::SEEK_BEFORE_BEGINNING);
        return false;
    }
    s->position = static_cast<size_t>(target);
    *out = target;
    return true;
}

bool set_length_of(void* h, int32_t use_current_position, int64_t length, int64_t* out) {
    *out = 0;
    if (standin::head(ADAPTER, "SetLength", h, use_current_position, length))
        return false;
    if (auto src = over_of(h)) {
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
        standin::stream_length_out_of_range("value");
        return false;
    }
    s->data.resize(static_cast<size_t>(length));
    if (s->position > s->data.size())
        s->position = s->data.size();
    *out = length;
    return true;
}

bool write_of(void* h, const void* buffer, int32_t count) {
    if (standin::head(ADAPTER, "Write", h, buffer, count))
        return false;
    if (auto src = over_of(h))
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

}  // namespace streams
}  // namespace standin
