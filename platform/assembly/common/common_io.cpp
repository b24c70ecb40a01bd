// Tarnex.Terrava.Common.IO beyond the generic entries: binary readers and writers and the BOM and
// buffering streams over the stream they are made from, read and written for real (a Python file object
// through the raw I/O table, kept as a counted reference until the reader, writer or stream is freed,
// closed or disposed), the output buffer and the line index.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_order_marks.h"
#include "core/charged.h"
#include "core/entry.h"
#include "core/held.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "text.h"

using standin::rt;
namespace s = standin::streams;

namespace {

/* ---- readers and writers over a kept source ------------------------------------------------------- */

/// A new reader or writer of `type` over the stream argument; null after raising.
void* over_stream(const char* type, const VariantArg* stream, bool little_endian, bool leave_open) {
    standin::Held h(s::new_keeping(type, stream));
    if (!h)
        return nullptr;
    standin::set_bool(h.get(), "IsLittleEndian", little_endian);
    standin::set_bool(h.get(), "LeaveOpen", leave_open);
    return h.release();
}

template <const char* TYPE, bool LITTLE>
void* factory(const VariantArg* stream, bool leave_open) {
    return over_stream(TYPE, stream, LITTLE, leave_open);
}

void* Create(int32_t byte_order, const VariantArg* stream, bool leave_open) {
    if (byte_order != 0 && byte_order != 1) {
        standin::unknown_byte_order("byteOrder");
        return nullptr;
    }
    return over_stream(managed::Common_IO_BinaryDataReader, stream, byte_order == 0, leave_open);
}

void swap_unless_little(void* h, uint8_t* bytes, size_t size) {
    if (!standin::get_bool(h, "IsLittleEndian"))
        for (size_t i = 0; i < size / 2; ++i)
            std::swap(bytes[i], bytes[size - 1 - i]);
}

template <typename T>
T read_value(void* h) {
    T value{};
    s::Use source = s::attached(h);
    if (!source)
        return value;
    uint8_t bytes[sizeof(T)] = {};
    int32_t filled = 0;
    while (filled < static_cast<int32_t>(sizeof(T))) {
        int32_t n = source.read(bytes + filled, static_cast<int32_t>(sizeof(T)) - filled);
        if (n < 0)
            return value;
        if (n == 0) {
            standin::refuse(standin::refusal::END_OF_STREAM);
            return value;
        }
        filled += n;
    }
    swap_unless_little(h, bytes, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

int32_t ReadByte(void* h) { return read_value<uint8_t>(h); }
int32_t ReadSByte(void* h) { return read_value<int8_t>(h); }
int32_t ReadInt16(void* h) { return read_value<int16_t>(h); }
int32_t ReadInt32(void* h) { return read_value<int32_t>(h); }
long long ReadInt64(void* h) { return read_value<int64_t>(h); }
int32_t ReadUInt16(void* h) { return read_value<uint16_t>(h); }
uint32_t ReadUInt32(void* h) { return read_value<uint32_t>(h); }
unsigned long long ReadUInt64(void* h) { return read_value<uint64_t>(h); }
float ReadSingle(void* h) { return read_value<float>(h); }
double ReadDouble(void* h) { return read_value<double>(h); }

template <typename T>
void write_value(void* h, T value) {
    s::Use source = s::attached(h);
    if (!source)
        return;
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    swap_unless_little(h, bytes, sizeof(T));
    source.write(bytes, sizeof(T));
}

void WriteSByte(void* h, int32_t v) { write_value<int8_t>(h, static_cast<int8_t>(v)); }
void WriteBool(void* h, bool v) { write_value<uint8_t>(h, v ? 1 : 0); }
void WriteInt16(void* h, int32_t v) { write_value<int16_t>(h, static_cast<int16_t>(v)); }
void WriteInt32(void* h, int32_t v) { write_value<int32_t>(h, v); }
void WriteInt64(void* h, long long v) { write_value<int64_t>(h, v); }
void WriteSingle(void* h, float v) { write_value<float>(h, v); }
void WriteDouble(void* h, double v) { write_value<double>(h, v); }
void WriteByte(void* h, int32_t v) { write_value<uint8_t>(h, static_cast<uint8_t>(v)); }
void WriteUInt16(void* h, int32_t v) { write_value<uint16_t>(h, static_cast<uint16_t>(v)); }
void WriteUInt32(void* h, uint32_t v) { write_value<uint32_t>(h, v); }
void WriteUInt64(void* h, unsigned long long v) { write_value<uint64_t>(h, v); }

/// base_stream: the Python file object passed in (kind 2), or the managed stream kept.
void BaseStream(void* h, PyCollectionArg* out) {
    standin::hand_out(out, standin::Held());
    if (PyObject* file = rt->held_python(h))
        return standin::hand_out_python(out, file);
    standin::hand_out(out, standin::held_prop(h, "BaseStream"));
}

/// Disposal: a writer flushes; both close what they were made over unless asked to leave it open; the
/// Python file object is let go either way.
void dispose_reader_or_writer(void* h) {
    if (s::Use source = s::attached(h))
        source.flush();
    s::release(h, !standin::get_bool(h, "LeaveOpen"));
}

void dispose_source_owner(void* h) { s::release(h, true); }

/* ---- BomStream and BufferingReadStream ------------------------------------------------------------ */

/// The inner source with bytes read ahead of its position in front of it: a BOM stream's first bytes after
/// the mark, what a line reader's last buffer holds beyond the line.
class Ahead : public s::Source {
public:
    explicit Ahead(std::shared_ptr<s::Source> inner) : inner_(std::move(inner)) {}
    bool can_read(void* owner) override { return inner_->can_read(owner); }
    bool can_write(void*) override { return false; }
    bool can_seek(void* owner) override { return inner_->can_seek(owner); }
    int32_t read(void* owner, uint8_t* buffer, int32_t count) override {
        if (!pending() || count <= 0)
            return inner_->read(owner, buffer, count);
        int32_t n = count < static_cast<int32_t>(pending()) ? count : static_cast<int32_t>(pending());
        std::memcpy(buffer, ahead(), static_cast<size_t>(n));
        consume(static_cast<size_t>(n));
        return n;
    }
    bool write(void*, const uint8_t*, int32_t) override {
        standin::streams::unsupported(standin::streams::NOT_WRITABLE);
        return false;
    }
    bool seek(void* owner, int64_t offset, int32_t origin, int64_t* position) override {
        if (origin == 1)  // from where the reader is, not from where the inner source is
            offset -= static_cast<int64_t>(pending());
        if (!inner_->seek(owner, offset, origin, position))
            return false;  // a source that cannot seek stays where it was, and so do the bytes read ahead
        bytes_.clear();
        at_ = 0;
        return true;
    }
    bool length(void* owner, int64_t* out) override { return inner_->length(owner, out); }
    bool position(void* owner, int64_t* out) override {
        if (!inner_->position(owner, out))
            return false;
        *out -= static_cast<int64_t>(pending());
        return true;
    }
    bool set_length(void* owner, int64_t length) override { return inner_->set_length(owner, length); }
    bool flush(void* owner) override { return inner_->flush(owner); }
    void close(void* owner) override { inner_->close(owner); }

    /// Reads up to `size` bytes more ahead, in one read of the inner source; the count, 0 at its end, -1
    /// after raising. The inner source is given a buffer of its own: what is ahead may change meanwhile, since
    /// the read may run Python code that uses this source too.
    int32_t fill(void* owner, int32_t size) {
        standin::ChargedVector<uint8_t> buffer(static_cast<size_t>(size));
        int32_t n = inner_->read(owner, buffer.data(), size);
        if (n > 0) {
            bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
            at_ = 0;
            bytes_.insert(bytes_.end(), buffer.begin(), buffer.begin() + n);
        }
        return n;
    }
    const uint8_t* ahead() const { return bytes_.data() + at_; }
    size_t pending() const { return bytes_.size() - at_; }
    void consume(size_t n) { at_ += n; }

private:
    std::shared_ptr<s::Source> inner_;
    standin::ChargedVector<uint8_t> bytes_;
    size_t at_ = 0;  ///< where in bytes_ the reader is
};

void* stream_over(const char* type, const VariantArg* stream, bool bom) {
    standin::Held made(s::new_stream_object(type));
    void* h = made.get();
    std::shared_ptr<s::Source> source = s::keep_source(h, stream);
    if (!source)
        return nullptr;
    if (!bom) {
        s::attach(h, source);
        return made.release();
    }
    auto ahead = std::make_shared<Ahead>(source);
    s::attach(h, ahead);
    // Reads until the bytes that tell the mark are in: a mark may come a byte a read.
    size_t want = standin::marks::telling_length(nullptr, 0);
    int32_t got = 0;
    {
        s::Use use = s::over_of(h);
        while (ahead->pending() < want && (got = ahead->fill(h, static_cast<int32_t>(want - ahead->pending()))) > 0)
            want = standin::marks::telling_length(ahead->ahead(), ahead->pending());
    }
    if (got < 0)  // a failed read is no short stream
        return nullptr;
    int32_t skip = standin::marks::mark_of(ahead->ahead(), ahead->pending()).length;
    ahead->consume(static_cast<size_t>(skip));
    standin::set_int(h, "BomOffset", skip);
    return made.release();
}

void* BomStream(const VariantArg* stream) {
    return stream_over(managed::Common_IO_BomStream, stream, true);
}

void* BufferingReadStream(const VariantArg* stream) {
    return stream_over(managed::Common_IO_BufferingReadStream, stream, false);
}

/* ---- OutputBuffer: its bytes are native data of its object, freed with it ------------------------------ */

void drop_bytes(void* bytes) { delete static_cast<standin::ChargedVector<uint8_t>*>(bytes); }

/// The buffer's bytes; with `make`, an empty set is kept first where the object holds none. Null for none.
standin::ChargedVector<uint8_t>* bytes_of(void* h, bool make) {
    auto* bytes = static_cast<standin::ChargedVector<uint8_t>*>(rt->native(h, drop_bytes));
    if (!bytes && make) {
        standin::keep_native(h, drop_bytes, std::make_unique<standin::ChargedVector<uint8_t>>());
        bytes = static_cast<standin::ChargedVector<uint8_t>*>(rt->native(h, drop_bytes));
    }
    return bytes;
}

void* OutputBuffer(int32_t initial_size) {
    if (initial_size < 0) {
        standin::negative_number("initialSize");
        return nullptr;
    }
    // The initial size is room to grow into, not content: nothing is reserved for it.
    return rt->new_object(managed::Common_IO_OutputBuffer);
}

/// Stores `size` bytes at `offset`, growing the buffer up to its size limit and what one managed array holds.
void store(void* h, int32_t offset, const void* data, size_t size, bool reverse) {
    if (rt->check(h))
        return;
    int64_t limit = standin::get_long(h, "SizeLimit"), end = int64_t(offset) + int64_t(size);
    if (standin::out_of_range(offset < 0 || (limit > 0 && end > limit) || end > standin::MOST_ELEMENTS, "offset"))
        return;
    if (size == 0) // nothing to copy (an empty buffer has no data to copy into)
        return;
    standin::ChargedVector<uint8_t>* content = bytes_of(h, true);
    if (!content)
        return;
    if (content->size() < size_t(end))
        content->resize(size_t(end));
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        (*content)[size_t(offset) + (reverse ? size - 1 - i : i)] = bytes[i];
}

void SetDoubleAt(void* h, int32_t offset, double value, bool big) {
    store(h, offset, &value, sizeof value, big);
}

void SetInt32At(void* h, int32_t offset, int32_t value, bool big) {
    store(h, offset, &value, sizeof value, big);
}

void SetBytesAt(void* h, int32_t offset, const PyBytesArg* bytes) {
    if (!bytes || bytes->length < 0) {
        standin::null_argument("bytes");
        return;
    }
    store(h, offset, bytes->data, static_cast<size_t>(bytes->length), false);
}

void reset(void* h, int32_t limit) {
    if (rt->check(h))
        return;
    if (standin::ChargedVector<uint8_t>* content = bytes_of(h, false))
        content->clear();
    standin::set_long(h, "SizeLimit", limit);
}

void ResetAndGrow(void* h) {
    reset(h, 0);
}

void ResetAndFixSize(void* h, int32_t limit) {
    reset(h, limit);
}

int32_t BufferSize(void* h) {
    standin::ChargedVector<uint8_t>* content = bytes_of(h, false);
    return content ? static_cast<int32_t>(content->size()) : 0;
}

/// Writes the content to the stream, which is used for the call only.
void WriteToStream(void* h, const VariantArg* stream) {
    standin::ChargedVector<uint8_t>* content = bytes_of(h, false);
    standin::ChargedVector<uint8_t> bytes = content ? *content : standin::ChargedVector<uint8_t>();
    s::lend("System.Object", stream, [&](s::Use& target) {
        return target.write(bytes.data(), static_cast<int32_t>(bytes.size())) && target.flush();
    });
}

/* ---- TextIndex ------------------------------------------------------------------------------------ */

/// A line index reads its stream a buffer at a time (its size given when it is made, refused beyond the memory
/// one request is given); what the last buffer holds beyond the line waits for the next.
void* TextIndex(const VariantArg* stream, int32_t buffer_size) {
    if (buffer_size <= 0) {
        standin::not_positive_number("bufferSize");
        return nullptr;
    }
    if (!standin::affordable(buffer_size))
        return nullptr;
    standin::Held made(rt->new_object(managed::Common_IO_TextIndex));
    void* h = made.get();
    std::shared_ptr<s::Source> source = s::keep_source(h, stream);
    if (!source)
        return nullptr;
    s::attach(h, std::make_shared<Ahead>(source));
    standin::set_int(h, "BufferSize", buffer_size);
    return made.release();
}

/// The next line without its end, decoded as UTF-8; None at the end of the stream. A line longer than the
/// text one request holds is refused (OutOfMemoryException) as it grows past the bound.
PyObject* ReadLine(void* h) {
    s::Use use = s::attached(h);
    auto* source = use ? dynamic_cast<Ahead*>(use.source()) : nullptr;
    if (!source)
        return nullptr;
    int32_t buffer_size = standin::get_int(h, "BufferSize");
    standin::ChargedString line;
    bool any = false, ended = false;
    int32_t n = 0;
    int64_t position = standin::get_long(h, "Position");
    while (!ended && (source->pending() || (n = source->fill(h, buffer_size)) > 0)) {
        const uint8_t* from = source->ahead();
        const void* end = std::memchr(from, '\n', source->pending());
        size_t taken = end ? static_cast<size_t>(static_cast<const uint8_t*>(end) - from) + 1 : source->pending();
        ended = end != nullptr;
        line.append(reinterpret_cast<const char*>(from), taken - (ended ? 1 : 0));
        source->consume(taken);
        position += static_cast<int64_t>(taken);
        any = true;
    }
    standin::set_long(h, "Position", position);
    if (n < 0)
        return nullptr;
    if (!any) {
        standin::set_bool(h, "EndOfStream", true);
        return standin::none();
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    standin::ChargedU16String text;
    text.reserve(line.size());
    standin::append_utf16_of(line, text);  // whole: a NUL is a character of the line
    line = standin::ChargedString();       // let go before the str is made
    return rt->str_utf16(text.data(), static_cast<int>(text.size()));
}

void SetPosition(void* h, long long value) {
    s::Use source = s::attached(h);
    int64_t moved = 0;
    if (source && source.seek(value, 0, &moved)) {
        standin::set_long(h, "Position", moved);
        standin::set_bool(h, "EndOfStream", false);
    }
}

/* ---- IndexableStreamReader: keeps its BomStream; its offsets start where the text does ------------- */

void* IndexableStreamReader(void* bom_stream) {
    if (!bom_stream) {
        standin::null_argument("stream");
        return nullptr;
    }
    if (rt->check(bom_stream))
        return nullptr;
    standin::Held h(rt->new_object(managed::Common_IO_IndexableStreamReader));
    standin::set_handle(h.get(), "Stream", bom_stream);
    return h.release();
}

/// A new read-only list of the offsets found so far: the first line starts after the byte order mark.
void OffsetsPos(void* h, PyCollectionArg* out) {
    standin::hand_out(out, standin::Held());
    standin::adapters::new_collection(managed::IReadOnlyList_Int64, out);
    standin::Held stream = standin::held_prop(h, "Stream");
    StandinValue v = standin::value_of(STANDIN_V_INT);
    v.i = stream ? standin::get_int(stream.get(), "BomOffset") : 0;
    standin::append(out->object.handle, v);
}

/* ---- XmlReplacedStreamReader ---------------------------------------------------------------------- */

void* xml_reader(const VariantArg* stream) { return s::new_keeping(managed::Common_IO_XmlReplacedStreamReader, stream); }

void* XmlReader(const VariantArg* stream) {
    return xml_reader(stream);
}

void* XmlReaderWithEncoding(const VariantArg* stream, const PyStringArg* encoding, bool) {
    standin::Held h(xml_reader(stream));
    if (h)
        standin::set_text(h.get(), "Encoding", encoding);
    return h.release();
}

void register_disposers() {
    s::on_dispose(managed::Common_IO_BinaryDataReader, dispose_reader_or_writer);
    s::on_dispose(managed::Common_IO_BinaryDataWriter, dispose_reader_or_writer);
    s::on_dispose(managed::Common_IO_TextIndex, dispose_source_owner);
    s::on_dispose(managed::Common_IO_XmlReplacedStreamReader, dispose_source_owner);
}

}  // namespace

STANDIN_HAND_INIT(common_io, register_disposers);
STANDIN_ENTRIES(common_io,
    {cls::Common_IO_BinaryDataReader, "call_000_LittleEndian", STANDIN_CALL((factory<managed::Common_IO_BinaryDataReader, true>), input, leave_open),
     "BinaryDataReader(Stream, Boolean)"},
    {cls::Common_IO_BinaryDataReader, "call_000_BigEndian", STANDIN_CALL((factory<managed::Common_IO_BinaryDataReader, false>), input, leave_open),
     "BinaryDataReader(Stream, Boolean)"},
    {cls::Common_IO_BinaryDataReader, "call_000_Create", STANDIN_CALL(Create, byte_order, input, leave_open),
     "BinaryDataReader(ByteOrder, Stream, Boolean)"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadByte", STANDIN_CALL(ReadByte),
     "Byte"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadSByte", STANDIN_CALL(ReadSByte), "SByte"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadInt16", STANDIN_CALL(ReadInt16),
     "Int16"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadInt32", STANDIN_CALL(ReadInt32), "Int32"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadInt64", STANDIN_CALL(ReadInt64), "Int64"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadUInt16", STANDIN_CALL(ReadUInt16), "UInt16"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadUInt32", STANDIN_CALL(ReadUInt32), "UInt32"},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadUInt64", STANDIN_CALL(ReadUInt64)},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadSingle", STANDIN_CALL(ReadSingle)},
    {cls::Common_IO_BinaryDataReader, "call_000_ReadDouble", STANDIN_CALL(ReadDouble)},
    {cls::Common_IO_BinaryDataReader, "get_BaseStream", STANDIN_METHOD(BaseStream), "Stream"},
    {cls::Common_IO_BinaryDataWriter, "call_000_LittleEndian", STANDIN_CALL((factory<managed::Common_IO_BinaryDataWriter, true>), output, leave_open),
     "BinaryDataWriter(Stream, Boolean)"},
    {cls::Common_IO_BinaryDataWriter, "call_000_BigEndian", STANDIN_CALL((factory<managed::Common_IO_BinaryDataWriter, false>), output, leave_open),
     "BinaryDataWriter(Stream, Boolean)"},
    {cls::Common_IO_BinaryDataWriter, "call_000_Write", STANDIN_CALL(WriteSByte, value), "Void(SByte)"},
    {cls::Common_IO_BinaryDataWriter, "call_001_Write", STANDIN_CALL(WriteBool, value)},
    {cls::Common_IO_BinaryDataWriter, "call_002_Write", STANDIN_CALL(WriteInt16, value), "Void(Int16)"},
    {cls::Common_IO_BinaryDataWriter, "call_003_Write", STANDIN_CALL(WriteInt32, value), "Void(Int32)"},
    {cls::Common_IO_BinaryDataWriter, "call_004_Write", STANDIN_CALL(WriteInt64, value), "Void(Int64)"},
    {cls::Common_IO_BinaryDataWriter, "call_005_Write", STANDIN_CALL(WriteSingle, value)},
    {cls::Common_IO_BinaryDataWriter, "call_006_Write", STANDIN_CALL(WriteDouble, value)},
    {cls::Common_IO_BinaryDataWriter, "call_007_Write", STANDIN_CALL(WriteByte, value), "Void(Byte)"},
    {cls::Common_IO_BinaryDataWriter, "call_008_Write", STANDIN_CALL(WriteUInt16, value), "Void(UInt16)"},
    {cls::Common_IO_BinaryDataWriter, "call_009_Write", STANDIN_CALL(WriteUInt32, value), "Void(UInt32)"},
    {cls::Common_IO_BinaryDataWriter, "call_010_Write", STANDIN_CALL(WriteUInt64, value)},
    {cls::Common_IO_BinaryDataWriter, "get_BaseStream", STANDIN_METHOD(BaseStream), "Stream"},
    {cls::Common_IO_BomStream, "ctor_000_BomStream", STANDIN_CALL(BomStream, stream), "BomStream(Stream)"},
    {cls::Common_IO_BufferingReadStream, "ctor_000_BufferingReadStream", STANDIN_CALL(BufferingReadStream, stream),
     "BufferingReadStream(Stream)"},
    {cls::Common_IO_OutputBuffer, "ctor_000_OutputBuffer", STANDIN_CALL(OutputBuffer, initial_size), "OutputBuffer(Int32)"},
    {cls::Common_IO_OutputBuffer, "call_000_SetValueAt", STANDIN_CALL(SetDoubleAt, offset, value, is_big_endian),
     "Void(Int32, Double, Boolean)"},
    {cls::Common_IO_OutputBuffer, "call_001_SetValueAt", STANDIN_CALL(SetInt32At, offset, value, is_big_endian),
     "Void(Int32, Int32, Boolean)"},
    {cls::Common_IO_OutputBuffer, "call_002_SetValueAt", STANDIN_CALL(SetBytesAt, offset, bytes), "Void(Int32, Byte[])"},
    {cls::Common_IO_OutputBuffer, "call_000_ResetAndGrow", STANDIN_CALL(ResetAndGrow)},
    {cls::Common_IO_OutputBuffer, "call_000_ResetAndFixSize", STANDIN_CALL(ResetAndFixSize, size_limit), "Void(Int32)"},
    {cls::Common_IO_OutputBuffer, "call_000_WriteToStream", STANDIN_METHOD(WriteToStream, stream), "Void(Stream)"},
    {cls::Common_IO_OutputBuffer, "get_Size", STANDIN_METHOD(BufferSize), "Int32"},
    {cls::Common_IO_IndexableStreamReader, "ctor_000_IndexableStreamReader", STANDIN_CALL(IndexableStreamReader, stream),
     "IndexableStreamReader(BomStream)"},
    {cls::Common_IO_IndexableStreamReader, "get_OffsetsPos", STANDIN_METHOD(OffsetsPos), "IReadOnlyList`1[Int64]"},
    {cls::Common_IO_TextIndex, "ctor_000_TextIndex", STANDIN_CALL(TextIndex, stream, buffer_size), "TextIndex(Stream, Int32)"},
    {cls::Common_IO_TextIndex, "call_000_ReadLine", STANDIN_CALL(ReadLine), "String"},
    {cls::Common_IO_TextIndex, "set_Position", STANDIN_CALL(SetPosition), "Void(Int64)"},
    {cls::Common_IO_XmlReplacedStreamReader, "ctor_000_XmlReplacedStreamReader", STANDIN_CALL(XmlReader, stream), "XmlReplacedStreamReader(Stream)"},
    {cls::Common_IO_XmlReplacedStreamReader, "ctor_001_XmlReplacedStreamReader",
     STANDIN_CALL(XmlReaderWithEncoding, stream, encoding, detect_encoding_from_byte_order_marks),
     "XmlReplacedStreamReader(Stream, String, Boolean)"});
