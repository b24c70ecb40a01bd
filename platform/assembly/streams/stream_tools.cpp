// Tarnex.Standin.Streams: test entries that the probe binds to make streams and run managed copies.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/entry.h"
#include "core/managed_streams.h"
#include "core/python_file_stream.h"
#include "core/refusals.h"
#include "core/streams.h"

using standin::rt;
using namespace standin::streams;

namespace {

constexpr const char* TOOLS = "Tarnex.Standin.Streams";

void* New(int32_t kind, const void* data, int32_t length) {
    if (kind < 0 || kind >= KindCount || length < 0) {
        standin::refuse(standin::refusal::UNKNOWN_STREAM_KIND_NEGATIVE_LENGTH);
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
    if (!PythonFileStream::open(file, f) ||
        !f.require(PyRawIoEntry_Readable, standin::streams::NOT_READABLE))
        return nullptr;
    standin::ChargedVector<uint8_t> content;
    if (!standin::streams::read_rest(f, content))
        return nullptr;
    return new_stream(type_names[Memory], Memory, content.data(), content.size());
}

/// Writes the whole content of a managed stream to the writable file and flushes it; bytes written.
int64_t WriteAll(const VariantArg* file, void* h) {
    PythonFileStream f;
    if (!PythonFileStream::open(file, f))
        return -1;
    ManagedStream* s = stream_of(h);
    if (!s || !f.require(PyRawIoEntry_Writable, standin::streams::NOT_WRITABLE))
        return -1;
    standin::ChargedVector<uint8_t> content = s->data;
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
    if (!PythonFileStream::open(file, f) ||
        !f.require(PyRawIoEntry_Readable, standin::streams::NOT_READABLE) ||
        !f.require(PyRawIoEntry_Writable, standin::streams::NOT_WRITABLE) ||
        !f.require(PyRawIoEntry_Seekable, standin::streams::NOT_SEEKABLE) || !f.length(&size) ||
        !f.tell(&start) || !f.seek(0, 0))
        return nullptr;
    standin::ChargedVector<uint8_t> content(static_cast<size_t>(size));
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

STANDIN_ENTRIES(stream_tools,
    {TOOLS, "New", STANDIN_CALL(New)},
    {TOOLS, "Content", STANDIN_FN(Content)},
    {TOOLS, "State", STANDIN_FN(State)},
    {TOOLS, "ReadAll", STANDIN_CALL(ReadAll)},
    {TOOLS, "WriteAll", STANDIN_CALL_FAILING(-1, WriteAll)},
    {TOOLS, "RoundTrip", STANDIN_CALL(RoundTrip)});
