// The stand-in's managed streams (System.IO.Stream and the kinds the tests make) and the work of the
// SiApiStream adapter's entries, which a stream made over another stream drives as well.
//
// Managed streams: kind 0 System.IO.MemoryStream; 1 Tarnex.Standin.ForwardOnlyStream (not seekable);
// 2 Tarnex.Standin.FaultySeekStream (CanSeek throws). Cast outcomes are steered per object with the
// behaviours cast_throw, cast_code=<n> and cast_null.
#pragma once

#include <cstddef>
#include <cstdint>
#include "core/charged.h"

namespace standin {
namespace streams {

constexpr const char* ADAPTER = "Tarnex.WrpGen.Interop.SiApiStream";
constexpr const char* STREAM = "System.IO.Stream";

enum Kind { Memory = 0, ForwardOnly = 1, FaultySeek = 2, KindCount = 3 };
extern const char* const type_names[KindCount];

struct ManagedStream {
    int kind = Memory;
    ChargedVector<uint8_t> data;
    size_t position = 0;
    bool closed = false;
};

ManagedStream* content_of(void* handle);
void define_types();
/// A new stream object of `type` (a stream type) with content of `kind`.
void* new_stream(const char* type, int kind, const void* data, size_t length);
/// The stream behind a handle, or null with a managed exception raised.
ManagedStream* stream_of(void* handle);
/// As stream_of, for operations a closed stream refuses.
ManagedStream* open_stream(void* handle);
/// As open_stream, for operations that need a seekable stream.
ManagedStream* seekable_stream(void* handle);
/// Closes a stream: one made over something else closes that and lets go of what it keeps.
void close_stream(void* h);

// Each entry's work, answering false after raising: a stream made over another stream drives it through
// these, so that it knows when the stream under it raised.
bool can_read(void* h, int* out);
bool can_write(void* h, int* out);
bool can_seek(void* h, int* out);
bool length_of(void* h, int64_t* out);
bool position_of(void* h, int64_t* out);
bool close_of(void* h);
bool flush_of(void* h);
bool read_of(void* h, void* buffer, int32_t count, int32_t* out);
bool seek_of(void* h, int64_t offset, int32_t origin, int64_t* out);
bool set_length_of(void* h, int32_t use_current_position, int64_t length, int64_t* out);
bool write_of(void* h, const void* buffer, int32_t count);

}  // namespace streams
}  // namespace standin
