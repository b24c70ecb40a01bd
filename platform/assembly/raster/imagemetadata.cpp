// The image metadata reader of the stand-in, over PNG images: the size is the IHDR chunk's, the artist,
// description, modification date and location are tEXt chunks "Artist", "Description", "ModifyDate"
// ("YYYY-MM-DDTHH:MM:SS[.fffffff]", then "Z" for UTC, "+HH:MM" or "-HH:MM" for a local time with its
// offset, nothing for an unspecified kind) and "GeoLocation" ("<latitude>,<longitude>").
//
// GetReader reads the whole image from a file or a stream (not a PNG: FormatException); the reader keeps
// the other chunks as its items (bytes) and the values as properties. A TryGet finds its value (true) or
// hands back its input (false): a new handle for an object input, which the release slot records too.
// Behaviours on a reader: "null_output" leaves the output of TryGetArtist and TryGetDescription unset,
// "pin_extra" records one more new object in the release slot of TryGetImageSize. Save writes the image
// back with the values; only ImageFormat.PNG (6) is written, other formats throw NotSupportedException.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/properties.h"
#include "core/held.h"
#include "core/geometry/lat_lon.h"
#include "dates.h"
#include "numbers.h"
#include "core/string_units.h"
#include "core/refusals.h"
#include "core/streams.h"
#include "text.h"

using standin::rt;

namespace {

constexpr const char* KEYS[] = {"Artist", "Description", "ModifyDate", "GeoLocation"};
constexpr int32_t PNG_FORMAT = 6;
const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
using Bytes = standin::ChargedVector<uint8_t>;

/* ---- dates ---------------------------------------------------------------------------------------- */

constexpr int64_t TICKS_PER_SECOND = 10000000, TICKS_PER_DAY = 86400 * TICKS_PER_SECOND;
constexpr uint64_t KIND_UTC = uint64_t(1) << 62, TICKS_MASK = (uint64_t(1) << 62) - 1;

void civil_from_days(int64_t z, int* y, int* m, int* d) {
    z += 306;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097, doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365, doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    *d = int(doy - (153 * mp + 2) / 5 + 1), *m = int(mp < 10 ? mp + 3 : mp - 9), *y = int(yoe + era * 400 + (*m <= 2));
}

/// The text of a date (ticks with kind, offset ticks for a local one); empty when out of range.
std::string date_text(int64_t value, int64_t offset) {
    uint64_t kind = uint64_t(value) & ~TICKS_MASK;
    int64_t ticks = int64_t(uint64_t(value) & TICKS_MASK);
    int y, m, d;
    civil_from_days(ticks / TICKS_PER_DAY, &y, &m, &d);
    int64_t rest = ticks % TICKS_PER_DAY;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, int(rest / (3600 * TICKS_PER_SECOND)),
                  int(rest / (60 * TICKS_PER_SECOND) % 60), int(rest / TICKS_PER_SECOND % 60),
                  static_cast<long long>(rest % TICKS_PER_SECOND));
    std::string out = text;
    if (kind == KIND_UTC)
        out += "Z";
    else if (kind) {
        int64_t minutes = offset / (60 * TICKS_PER_SECOND);
        std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', int(std::llabs(minutes) / 60),
                      int(std::llabs(minutes) % 60));
        out += text;
    }
    return out;
}

/// Ticks with kind and offset ticks of a date text; false when it is no date (also a day, time or offset
/// that does not exist: an offset lies within 14 hours).
bool parse_date(const std::string& text, int64_t* pair) {
    static constexpr standin::dates::Form FORM{'T', false, false, true, true, true};
    return standin::dates::read(text, FORM, pair);
}

/* ---- the image ------------------------------------------------------------------------------------ */

uint32_t crc_of(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void put32(Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc_of(out.data() + start, out.size() - start));
}

bool is_key(const std::string& key) {
    for (const char* k : KEYS)
        if (key == k)
            return true;
    return false;
}

bool text_of(void* h, const char* name, std::string* out) {
    bool kept = false;
    std::u16string units = standin::get_units(h, name, &kept);
    if (kept)
        *out = standin::utf8_of(units);
    return kept;
}

/// A new reader of the PNG image `data`; null after throwing FormatException.
void* new_reader(const Bytes& data) {
    if (data.size() < 8 || std::memcmp(data.data(), SIGNATURE, 8) != 0) {
        standin::refuse(standin::refusal::NOT_PNG_IMAGE);
        return nullptr;
    }
    standin::Held made(rt->new_object(managed::ImageMetadata_ImageMetadataReader));
    void* reader = made.get();
    for (size_t at = 8; at + 12 <= data.size();) {
        uint32_t size = be32(&data[at]);
        if (size > data.size() - at - 12)
            break;
        std::string type(data.begin() + at + 4, data.begin() + at + 8);
        const uint8_t* body = &data[at + 8];
        if (type == "IHDR" && size >= 8) {
            standin::set_int(reader, "Width", int32_t(be32(body)));
            standin::set_int(reader, "Height", int32_t(be32(body + 4)));
        }
        std::string key = type == "tEXt" ? std::string(reinterpret_cast<const char*>(body), strnlen(reinterpret_cast<const char*>(body), size)) : "";
        if (is_key(key))
            standin::set_text(reader, key.c_str(),
                        standin::utf16_of(std::string(body + key.size() + (key.size() < size), body + size)));
        else if (type != "IEND")
            for (size_t i = at; i < at + 12 + size; ++i) {
                StandinValue b{};
                b.kind = STANDIN_V_INT;
                b.i = data[i];
                standin::append(reader, b);
            }
        at += 12 + size;
    }
    return made.release();
}

/// The image of a reader, with its values.
Bytes image_of(void* reader) {
    Bytes kept, out(SIGNATURE, SIGNATURE + 8);
    for (int32_t i = 0, n = rt->item_count(reader); i < n; ++i) {
        StandinValue b;
        rt->item_get(reader, i, &b);
        kept.push_back(uint8_t(b.i));
    }
    for (size_t at = 0; at + 12 <= kept.size();) {
        uint32_t size = be32(&kept[at]);
        Bytes body(kept.begin() + at + 8, kept.begin() + at + 8 + size);
        std::string type(kept.begin() + at + 4, kept.begin() + at + 8);
        if (type == "IHDR" && size >= 8) {
            Bytes size_bytes;
            put32(size_bytes, uint32_t(standin::get_int(reader, "Width")));
            put32(size_bytes, uint32_t(standin::get_int(reader, "Height")));
            std::copy(size_bytes.begin(), size_bytes.end(), body.begin());
        }
        chunk(out, type.c_str(), body);
        at += 12 + size;
    }
    for (const char* key : KEYS) {
        std::string text;
        if (!text_of(reader, key, &text))
            continue;
        Bytes body(key, key + std::strlen(key) + 1);
        body.insert(body.end(), text.begin(), text.end());
        chunk(out, "tEXt", body);
    }
    chunk(out, "IEND", {});
    return out;
}

/// A new reader over what the source gives; null after raising.
void* reader_over(standin::streams::Use& source) {
    Bytes data;
    return standin::streams::read_rest(source, data) ? new_reader(data) : nullptr;
}

/// Runs `use` over the source of a Stream argument, which nothing keeps afterwards.
template <typename F>
bool with_stream(const VariantArg* stream, F use) {
    return standin::streams::lend("Tarnex.Terrava.ImageMetadata.StreamUse", stream, use);
}

bool null_name(const PyStringArg* name) {
    if (name && name->length >= 0)
        return false;
    standin::null_argument("fileName");
    return true;
}

bool format_ok(int32_t format) {
    if (format == PNG_FORMAT)
        return true;
    standin::format_not_supported(format);
    return false;
}

void save_file(void* self, const PyStringArg* name, int32_t format) {
    if (rt->check(self) || null_name(name) || !format_ok(format))
        return;
    Bytes image = image_of(self);
    std::u16string path = standin::units_of(name);
    if (!standin::usable_path(path, "fileName"))
        return;
    std::FILE* f = standin::streams::open_named(path, "wb");
    if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size())
        standin::could_not_write(standin::utf8_of(path));
    if (f)
        std::fclose(f);
}

void save_stream(void* self, const VariantArg* stream, int32_t format) {
    if (rt->check(self) || !format_ok(format))
        return;
    Bytes image = image_of(self);
    with_stream(stream, [&](standin::streams::Use& s) { return s.write(image.data(), int32_t(image.size())); });
}

void Save(void* self, const PyStringArg* name) {
    save_file(self, name, PNG_FORMAT);
}

void SaveAs(void* self, const PyStringArg* name, int32_t format) {
    save_file(self, name, format);
}

void SaveStream(void* self, const VariantArg* stream) {
    save_stream(self, stream, PNG_FORMAT);
}

void SaveStreamAs(void* self, const VariantArg* stream, int32_t format) {
    save_stream(self, stream, format);
}

void* GetReader(const PyStringArg* name) {
    if (null_name(name))
        return nullptr;
    std::u16string path = standin::units_of(name);
    if (!standin::usable_path(path, "fileName"))
        return nullptr;
    standin::streams::Use source(nullptr, standin::streams::open_file(path, 1));
    return source ? reader_over(source) : nullptr;
}

void* GetReaderStream(const VariantArg* stream) {
    void* reader = nullptr;
    with_stream(stream, [&](standin::streams::Use& s) { return (reader = reader_over(s)) != nullptr; });
    return reader;
}

/* ---- the values ----------------------------------------------------------------------------------- */

/// A text value into `out`: the found one (true), else the input (null: None).
int32_t try_text(void* self, const char* key, const PyStringArg* input, PyObject** out) {
    if (rt->check(self) || rt->behaviour(self, "null_output"))
        return 0;
    std::string text;
    bool found = text_of(self, key, &text);
    if (!found && (!input || input->length < 0)) {
        *out = standin::none();
        return 0;
    }
    std::u16string units = standin::utf16_of(found ? text : standin::utf8(input));  // whole, a NUL included
    *out = rt->str_utf16(units.data(), static_cast<int>(units.size()));
    return found;
}

int32_t TryGetArtist(void* self, const PyStringArg* input, PyObject** out) {
    return try_text(self, "Artist", input, out);
}

int32_t TryGetDescription(void* self, const PyStringArg* input, PyObject** out) {
    return try_text(self, "Description", input, out);
}

void set_text(void* self, const char* key, const PyStringArg* value) {
    if (rt->check(self))
        return;
    if (value && value->length >= 0)
        standin::set_text(self, key, standin::utf16_of(*value));
    else {
        StandinValue empty{};
        rt->set_prop(self, key, &empty);
    }
}

void SetArtist(void* self, const PyStringArg* value) {
    set_text(self, "Artist", value);
}

void SetDescription(void* self, const PyStringArg* value) {
    set_text(self, "Description", value);
}

int32_t TryGetModifyDate(void* self, long long input, int64_t* out) {
    std::string text;
    if (text_of(self, "ModifyDate", &text) && parse_date(text, out))
        return 1;
    out[0] = input, out[1] = 0;
    return 0;
}

void SetModifyDate(void* self, long long ticks) {
    standin::set_text(self, "ModifyDate", standin::utf16_of(date_text(ticks, 0)));
}

void* new_size(void* self) {
    standin::Held made(rt->new_object(managed::ImageMetadata_ImageSize));
    void* size = made.get();
    standin::set_int(size, "Width", standin::get_int(self, "Width"));
    standin::set_int(size, "Height", standin::get_int(self, "Height"));
    return made.release();
}

/// The location value, or null when the image has none.
void* new_location(void* self) {
    std::string text;
    double latitude = 0, longitude = 0;
    if (!text_of(self, "GeoLocation", &text) || !standin::geo::read_lat_lon(text, latitude, longitude))
        return nullptr;
    standin::Held made(rt->new_object(managed::ImageMetadata_GeoLocation));
    void* location = made.get();
    standin::set_double(location, "Latitude", latitude);
    standin::set_double(location, "Longitude", longitude);
    return made.release();
}

int32_t TryGetImageSize(void* self, void*, void** out, void** pin) {
    *out = *pin = new_size(self);
    if (rt->behaviour(self, "pin_extra"))
        *pin = rt->new_object(managed::ImageMetadata_ImageSize);
    return 1;
}

void SetImageSize(void* self, int32_t width, int32_t height) {
    if (width < 0 || height < 0) {
        standin::refuse(standin::refusal::SIZE_NEGATIVE);
        return;
    }
    standin::set_int(self, "Width", width);
    standin::set_int(self, "Height", height);
}

int32_t TryGetGeoLocation(void* self, void* input, void** out, void** pin) {
    void* found = new_location(self);
    *out = *pin = found ? found : standin::Held::dup(input).release();
    return found != nullptr;
}

void SetGeoLocation(void* self, double latitude, double longitude) {
    std::string text = standin::numbers::shortest(latitude) + "," + standin::numbers::shortest(longitude);
    standin::set_text(self, "GeoLocation", standin::utf16_of(text));
}

void* ReadData(void* self) {
    standin::Held data(rt->new_object(managed::ImageMetadata_ImageData));
    for (const char* key : {"Artist", "Description", "ModifyDate"}) {
        std::string text;
        if (text_of(self, key, &text))
            standin::set_text(data.get(), key, standin::utf16_of(text));
    }
    standin::Held size(new_size(self));
    standin::Held location(new_location(self));
    standin::set_handle(data.get(), "ImageSize", size.get());
    standin::set_handle(data.get(), "GeoLocation", location.get());
    return data.release();
}

void get_ModifyDate(void* data, int64_t* out) {
    std::string text;
    if (!text_of(data, "ModifyDate", &text) || !parse_date(text, out))
        out[0] = out[1] = 0;
}

}  // namespace

STANDIN_ENTRIES(imagemetadata, {cls::ImageMetadata_ImageMetadataReader, "call_000_Save", STANDIN_CALL(Save, file_name), "Void(String)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_001_Save", STANDIN_CALL(SaveAs, file_name, format), "Void(String, ImageFormat)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_002_Save", STANDIN_CALL(SaveStream, stream), "Void(Stream)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_003_Save", STANDIN_CALL(SaveStreamAs, stream, format), "Void(Stream, ImageFormat)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_GetReader", STANDIN_CALL(GetReader, file_name), "ImageMetadataReader(String)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_001_GetReader", STANDIN_CALL(GetReaderStream, stream), "ImageMetadataReader(Stream)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_TryGetArtist", STANDIN_CALL(TryGetArtist, artist), "Boolean(ref String)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_SetArtist", STANDIN_CALL(SetArtist, artist), "Void(String)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_TryGetDescription", STANDIN_CALL(TryGetDescription, description), "Boolean(ref String)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_SetDescription", STANDIN_CALL(SetDescription, description), "Void(String)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_TryGetModifyDate", STANDIN_METHOD(TryGetModifyDate, modify_date), "Boolean(ref DateTime)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_SetModifyDate", STANDIN_METHOD(SetModifyDate, modify_date), "Void(DateTime)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_TryGetImageSize", STANDIN_METHOD(TryGetImageSize, image_size), "Boolean(ref ImageSize)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_SetImageSize", STANDIN_METHOD(SetImageSize, width, height), "Void(Int32, Int32)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_TryGetGeoLocation", STANDIN_METHOD(TryGetGeoLocation, geo_location),
                 "Boolean(ref GeoLocation)"},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_SetGeoLocation", STANDIN_METHOD(SetGeoLocation, latitude, longitude)},
                {cls::ImageMetadata_ImageMetadataReader, "call_000_ReadData", STANDIN_METHOD(ReadData),
                 "ImageData"}, {cls::ImageMetadata_ImageData, "get_ModifyDate", STANDIN_METHOD(get_ModifyDate), "DateTime"});
