// Tarnex.WrpGen.Interop.SiApiStream: the stream adapter's entries over the stand-in's managed streams
// (core/managed_streams.h).
#include <type_traits>

#include "core/entry.h"
#include "core/held.h"
#include "core/managed_streams.h"
#include "core/refusals.h"
#include "numbers.h"

using standin::rt;
using namespace standin::streams;

namespace {

// The entry answers by value while the shared helper answers through a pointer, so a local carries
// the result across. The other queries below, and Read, Seek and SetLength, bridge the same way.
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

// The count asked for is passed on unchecked; what comes back is the count read_of reports, which
// callers must use instead of their own.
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

// The flag and the length both go to set_length_of, which chooses between them; the entry answers
// the number it reports.
int64_t SetLength(void* h, int32_t use_current_position, int64_t length) {
    int64_t n;
    set_length_of(h, use_current_position, length, &n);
    return n;
}

void Write(void* h, const void* buffer, int32_t count) { write_of(h, buffer, count); }

int btp_IsAssignable(void* h) {
    return rt->is_a(h, STREAM);
}

// The type is taken from a throwaway instance, which Held releases on return. define_types runs
// first, ahead of making an object of STREAM.
int btp_TypeOf(void** out) {
    define_types();
    standin::Held sample(rt->new_object(STREAM));
    *out = rt->type_object(sample.get());
    return 1;
}

/// CastTo and CastAs: null crosses as null; a stream as a new handle; anything else cannot be cast.
int cast(const VariantArg* source, void** out) {
    *out = nullptr;
    void* h = source ? source->value : nullptr;
    if (!h)
        return 1;
    // A failed check answers -1, the value the table declares as failing for both casts; 0 is kept
    // for an object that is no stream.
    if (rt->check(h))
        return -1;
    // Tested before the type, so an object with this behaviour refuses the cast even when it is a
    // stream.
    if (rt->behaviour(h, "cast_throw")) {
        standin::refuse(standin::refusal::SPECIFIED_CAST_VALID);
        return -1;
    }
    // When set, the code replaces the answer of both outcomes but not the handle: with "7" a
    // stream answers 7 and still gets its handle, a non-stream answers 7 with a null out.
    const char* code = rt->behaviour(h, "cast_code");
    if (!rt->is_a(h, STREAM))
        return code ? standin::numbers::leading_integer(code) : 0;
    // With cast_null the answer still reports success while out stays null. Otherwise release
    // gives the caller the duplicate, separate from the source's handle.
    if (!rt->behaviour(h, "cast_null"))
        *out = standin::Held::dup(h).release();
    return code ? standin::numbers::leading_integer(code) : 1;
}

int btp_CastTo(const VariantArg* source, void** out) {
    return cast(source, out);
}

int btp_CastAs(const VariantArg* source, void** out) {
    return cast(source, out);
}

// Unlike cast, this takes a bare handle, consults no behaviours, and leaves out unwritten when it
// answers 0.
int btp_ReInterpretObj(void* h, void** out) {
    if (!rt->is_a(h, STREAM)) {
        standin::no_stream();
        return 0;
    }
    *out = standin::Held::dup(h).release();
    return 1;
}

// CanRead also stands for CanWrite and CanSeek, Length for Position, and Close for Flush, which
// share their signatures. A mismatch stops the build.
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

}  // namespace

// In the headed entries, the number given to first matches the zero-based position of the out
// parameter, so reordering parameters means changing it too.
STANDIN_ENTRIES(stream_adapter,
    {ADAPTER, "CanRead", STANDIN_FN(CanRead)},
    {ADAPTER, "CanSeek", STANDIN_FN(CanSeek)},
    {ADAPTER, "CanWrite", STANDIN_FN(CanWrite)},
    {ADAPTER, "Length", STANDIN_FN(Length)},
    {ADAPTER, "Position", STANDIN_FN(Position)},
    {ADAPTER, "Close", STANDIN_FN(Close)},
    {ADAPTER, "Flush", STANDIN_FN(Flush)},
    {ADAPTER, "Read", STANDIN_FN(Read)},
    {ADAPTER, "Seek", STANDIN_FN(Seek)},
    {ADAPTER, "SetLength", STANDIN_FN(SetLength)},
    {ADAPTER, "Write", STANDIN_FN(Write)},
    {ADAPTER, "btp_IsAssignable", STANDIN_METHOD(btp_IsAssignable)},
    {ADAPTER, "btp_TypeOf", STANDIN_HEADED(call.first(0), btp_TypeOf)},
    {ADAPTER, "btp_CastTo", STANDIN_HEADED(call.first(1).failing(-1), btp_CastTo)},
    {ADAPTER, "btp_ReInterpretObj", STANDIN_HEADED(method.first(1), btp_ReInterpretObj)},
    {ADAPTER, "btp_CastAs", STANDIN_HEADED(call.first(1).failing(-1), btp_CastAs)});
