// The image metadata reader of the stand-in, over PNG images: the size is the IHDR chunk's, the artist,
// description, modification date and location are the texts of the keys "Artist", "Description", "ModifyDate"
// (ISO 8601: "YYYY-MM-DD", or with "THH:MM" or "THH:MM:SS[.fffffff]", then "Z" for UTC, "+HH:MM" or "-HH:MM" for
// a local time with its offset, nothing for an unspecified kind) and "GeoLocation" ("<latitude>,<longitude>"),
// in tEXt and zTXt chunks (Latin-1) or iTXt chunks (UTF-8), as other programs write them.
//
// GetReader reads the whole image from a file or a stream, by the chunks of a PNG image or not at all
// (FormatException naming the chunk that breaks them); the reader keeps the file's bytes as its native data and
// the values as properties. A TryGet finds its value (true) or hands back its input (false): a new handle for an
// object input, which the release slot records too. Behaviours on a reader: "null_output" leaves the output of
// TryGetArtist and TryGetDescription unset, "pin_extra" records one more new object in the release slot of
// TryGetImageSize. Save writes the image back, every chunk as it was read but for the values that changed; only
// ImageFormat.PNG (6) is written, other formats throw NotSupportedException.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "core/charged.h"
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
/// The stand-in's own class of the object that lends a Stream argument for one read.
constexpr const char* STREAM_USE = "Tarnex.Terrava.ImageMetadata.StreamUse";
const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
using Bytes = standin::ChargedVector<uint8_t>;

/* ---- dates ---------------------------------------------------------------------------------------- */

/// The forms of ISO 8601 that programs write into an image's texts: a day alone (its midnight), or a day and
/// a time to the minute or to the second with its fraction, then "Z", an offset or nothing.
constexpr standin::dates::Form DATE_FORM{'T', true, false, true, true, true, true};

/// Ticks with kind and offset ticks of a date text; false when it is no date (also a day, time or offset
/// that does not exist: an offset lies within 14 hours).
bool parse_date(const std::string& text, int64_t* pair) { return standin::dates::read(text, DATE_FORM, pair); }

/* ---- the chunks ----------------------------------------------------------------------------------- */

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void put32(Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(uint8_t(v >> s));
}

/// The CRC of a chunk: of its type and its data, which begin 4 bytes into it.
uint32_t crc_of(const uint8_t* type, uint32_t size) {
    return uint32_t(crc32(crc32(0, nullptr, 0), type, uInt(size) + 4));  // a chunk's data holds at most 2^31 - 1
}

/// Appends a chunk of `type` and `data` to `out`, with its CRC.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc_of(out.data() + start, uint32_t(data.size())));
}

/// A chunk of a PNG file: where it begins (its length field) and its type and data, which the file holds whole.
struct Chunk {
    size_t at = 0;
    std::string type;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    size_t end() const { return at + 12 + size; }
};

/// The chunk at `at` of `file`, where the whole of it lies within the file.
bool chunk_at(const Bytes& file, size_t at, Chunk* out) {
    if (at > file.size() || file.size() - at < 12 || be32(&file[at]) > file.size() - at - 12)
        return false;
    out->at = at;
    out->type.assign(file.begin() + at + 4, file.begin() + at + 8);
    out->data = &file[at + 8];
    out->size = be32(&file[at]);
    return true;
}

/* ---- the texts ------------------------------------------------------------------------------------ */

using Units = standin::ChargedU16String;

/// Which of the reader's keys a text chunk (tEXt, zTXt, iTXt) names, -1 for none or another chunk.
int key_of(const Chunk& c) {
    if (c.type != "tEXt" && c.type != "zTXt" && c.type != "iTXt")
        return -1;
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(c.data, 0, c.size));
    for (int k = 0; nul && k < int(std::size(KEYS)); ++k)
        if (size_t(nul - c.data) == std::strlen(KEYS[k]) && std::memcmp(c.data, KEYS[k], nul - c.data) == 0)
            return k;
    return -1;
}

voidpf charged_zalloc(voidpf, uInt items, uInt size) {
    return size && items > SIZE_MAX / size ? nullptr : standin::charged_malloc(size_t(items) * size);
}

void charged_zfree(voidpf, voidpf block) { standin::charged_free(block); }

/// The zlib stream `data` inflated onto `out`; false when it is no whole zlib stream. What it inflates to is
/// charged as it grows, so that a chunk of a few bytes that inflates to gigabytes is refused at the call's
/// bound (OutOfMemoryException) rather than allocated.
bool inflated(const uint8_t* data, uint32_t size, Bytes& out) {
    z_stream z{};
    z.zalloc = charged_zalloc;
    z.zfree = charged_zfree;
    if (inflateInit(&z) != Z_OK)  // it fails for memory alone
        standin::throw_refused_block();
    struct Ending {
        z_stream* z;
        ~Ending() { inflateEnd(z); }
    } ending{&z};
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = size;
    int status = Z_OK;
    while (status == Z_OK) {
        size_t done = out.size(), room = std::min<size_t>(std::max<size_t>(done, 4096), UINT32_MAX);
        out.resize(done + room);
        z.next_out = out.data() + done;
        z.avail_out = uInt(room);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
        rt->count_steps(out.size() - done);
        if (status == Z_MEM_ERROR)
            standin::throw_refused_block();
    }
    return status == Z_STREAM_END;  // Z_BUF_ERROR: the stream stops short; Z_DATA_ERROR, Z_NEED_DICT: no stream
}

void append_latin1(const uint8_t* bytes, size_t size, Units& out) {
    for (size_t i = 0; i < size; ++i)
        out += char16_t(bytes[i]);
}

/// Appends UTF-8 bytes read as a managed decoder reads them: each run that begins no well-formed sequence (a
/// surrogate's form among them) as U+FFFD.
void append_utf8_text(const uint8_t* bytes, size_t size, Units& out) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    for (size_t i = 0; i < size;) {
        standin::Utf8Step step = standin::utf8_step(text, i, false);
        i += step.length;
        standin::append_utf16(out, step.whole ? step.c : 0xFFFD);
    }
}

/// Appends the Latin-1 bytes of `units`; false when a character lies beyond Latin-1.
bool append_latin1_of(std::u16string_view units, Bytes& out) {
    for (size_t i = 0; i < units.size();) {
        char32_t c = standin::code_point_at(units, &i);
        if (c > 0xFF)
            return false;
        out.push_back(uint8_t(c));
    }
    return true;
}

/// Appends the UTF-8 bytes of `units`, a lone surrogate as U+FFFD, as a managed encoder writes it.
void append_utf8_of_text(std::u16string_view units, Bytes& out) {
    standin::ChargedString utf8;
    for (size_t i = 0; i < units.size();)
        standin::append_decoded(utf8, standin::code_point_at(units, &i));
    out.insert(out.end(), utf8.begin(), utf8.end());
}

/// The text of a key as a text chunk holds it, with what an iTXt chunk says of it beside.
struct Text {
    Units text;
    bool international = false;  // an iTXt chunk's
    Bytes language, translated;  // its language tag and translated keyword, as it holds them
};

/// The text of the text chunk `c` of a key into `out`; the words of why it holds none (a method it does not
/// name, a stream that does not inflate), empty when it reads.
std::string read_text(const Chunk& c, Text* out) {
    const uint8_t *at = static_cast<const uint8_t*>(std::memchr(c.data, 0, c.size)) + 1, *end = c.data + c.size;
    std::string where = "the " + c.type + " chunk at byte " + std::to_string(c.at);
    Bytes inflating;
    if (c.type == "tEXt") {
        append_latin1(at, end - at, out->text);
    } else if (c.type == "zTXt") {
        if (at == end || *at != 0)
            return where + (at == end ? " ends after its keyword"
                                      : " names the compression method " + std::to_string(*at));
        if (!inflated(at + 1, uint32_t(end - at - 1), inflating))
            return where + " holds no whole zlib stream";
        append_latin1(inflating.data(), inflating.size(), out->text);
    } else {
        out->international = true;
        if (end - at < 2)
            return where + " ends before its compression flag and method";
        uint8_t flag = at[0], method = at[1];
        // An uncompressed text's method is ignored, as its writers are told to write 0 there.
        if (flag > 1)
            return where + " names the compression flag " + std::to_string(flag);
        if (flag && method != 0)
            return where + " names the compression method " + std::to_string(method);
        at += 2;
        for (Bytes* field : {&out->language, &out->translated}) {
            const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(at, 0, end - at));
            if (!nul)
                return where + " ends within its " + (field == &out->language ? "language tag" : "translated keyword");
            field->assign(at, nul);
            at = nul + 1;
        }
        if (!flag)
            append_utf8_text(at, end - at, out->text);
        else if (inflated(at, uint32_t(end - at), inflating))
            append_utf8_text(inflating.data(), inflating.size(), out->text);
        else
            return where + " holds no whole zlib stream";
    }
    return "";
}

/// Appends the text chunk of `key` holding `units`: tEXt where every character is one of Latin-1, else iTXt
/// (UTF-8), with the language tag and translated keyword of the iTXt chunk `replaced`, when it replaces one.
void write_text(Bytes& out, int key, std::u16string_view units, const Text* replaced) {
    Bytes body(KEYS[key], KEYS[key] + std::strlen(KEYS[key]) + 1);
    size_t keyword = body.size();
    if (append_latin1_of(units, body))
        return chunk(out, "tEXt", body);
    body.resize(keyword);
    body.insert(body.end(), {0, 0});  // uncompressed
    if (replaced && replaced->international) {
        body.insert(body.end(), replaced->language.begin(), replaced->language.end());
        body.push_back(0);
        body.insert(body.end(), replaced->translated.begin(), replaced->translated.end());
        body.push_back(0);
    } else {
        body.insert(body.end(), {0, 0});
    }
    append_utf8_of_text(units, body);
    chunk(out, "iTXt", body);
}

/* ---- the image ------------------------------------------------------------------------------------ */

bool text_of(void* h, const char* name, std::string* out) {
    bool kept = false;
    std::u16string units = standin::get_units(h, name, &kept);
    if (kept)
        *out = standin::utf8_of(units);
    return kept;
}

/// What a PNG image is read from, as its refusal names it.
struct Source {
    std::string subject;  // "The file 'a.png'", "The image"
    const char* noun;     // "file", "stream"
};

/// Raises FormatException: the source is no PNG image, for `why`.
bool refuse_image(const Source& source, const std::string& why) {
    standin::raise("FormatException", source.subject + " is not a PNG image: " + why + ".");
    return false;
}

/// `n` bytes as a message counts them.
std::string bytes_text(size_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

/// A chunk type as a message shows it: its letters, any other byte as "\xHH".
std::string shown_type(const uint8_t* type) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (standin::ascii::is_alpha(char(type[i]))) {
            out += char(type[i]);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", type[i]);
            out += hex;
        }
    }
    return out;
}

/// What the IHDR chunk's 13 bytes say wrong, empty when they give a size, a bit depth its colour type has,
/// and methods there are.
std::string header_fault(const uint8_t* h) {
    uint32_t width = be32(h), height = be32(h + 4);
    uint8_t depth = h[8], colour = h[9];
    // The bit depths of each colour type: a bit each for 1, 2, 4, 8 and 16.
    static const uint8_t DEPTHS[] = {0x1F, 0, 0x18, 0x0F, 0x18, 0, 0x18};
    auto number = [](uint32_t n) { return std::to_string(n); };
    for (uint32_t side : {width, height})
        if (side == 0 || side > uint32_t(INT32_MAX))
            return std::string("the ") + (side == width ? "width " : "height ") + number(side) +
                   ", not one of 1 to 2147483647";
    if (colour >= std::size(DEPTHS) || !DEPTHS[colour])
        return "the colour type " + number(colour);
    int bit = depth == 1 ? 0 : depth == 2 ? 1 : depth == 4 ? 2 : depth == 8 ? 3 : depth == 16 ? 4 : -1;
    if (bit < 0 || !(DEPTHS[colour] >> bit & 1))
        return "the bit depth " + number(depth) + " for the colour type " + number(colour);
    if (h[10] != 0)
        return "the compression method " + number(h[10]);
    if (h[11] != 0)
        return "the filter method " + number(h[11]);
    if (h[12] > 1)
        return "the interlace method " + number(h[12]);
    return "";
}

/// What a reader is made of: the image's size and, of each key an image holds, its text (the last chunk of
/// the key's, as other readers take it).
struct Image {
    int32_t width = 0, height = 0;
    bool found[std::size(KEYS)] = {};
    Units texts[std::size(KEYS)];
};

/// Reads `file` as the chunks of a PNG image: the signature, IHDR first and whole, every chunk held whole
/// with its CRC, an IDAT chunk at least, IEND last. False after FormatException naming the source, the chunk
/// and where it begins.
bool read_image(const Bytes& file, const Source& source, Image* image) {
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0)
        return refuse_image(source, "it does not begin with the PNG signature");
    bool image_data = false;
    std::string noun = source.noun;
    for (size_t at = 8;;) {
        size_t rest = file.size() - at;
        std::string where = " at byte " + std::to_string(at);
        if (rest == 0)
            return refuse_image(source, "the " + noun + " ends at byte " + std::to_string(at) + " with no IEND chunk");
        if (rest < 8)
            return refuse_image(source,
                                "the " + noun + " ends " + bytes_text(rest) + " into the chunk" + where);
        std::string type = shown_type(&file[at + 4]);
        uint32_t claimed = be32(&file[at]);
        if (claimed > rest - 8)
            return refuse_image(source, "the " + type + " chunk" + where + " claims " + bytes_text(claimed) + ", the " +
                                            noun + " holds " + std::to_string(rest - 8) + " more");
        Chunk c;
        if (!chunk_at(file, at, &c))
            return refuse_image(source, "the " + type + " chunk" + where + " ends before its CRC");
        uint32_t kept = be32(c.data + c.size), computed = crc_of(&file[at + 4], c.size);
        if (kept != computed) {
            char crcs[64];
            std::snprintf(crcs, sizeof crcs, " has the CRC 0x%08x, its bytes give 0x%08x", unsigned(kept),
                          unsigned(computed));
            return refuse_image(source, "the " + type + " chunk" + where + crcs);
        }
        bool header = c.type == "IHDR";
        if (at == 8 && !header)
            return refuse_image(source, "its first chunk is " + type + where + ", not IHDR");
        if (header && at != 8)
            return refuse_image(source, "a second IHDR chunk stands" + where);
        if (header && c.size != 13)
            return refuse_image(source,
                                "the IHDR chunk" + where + " holds " + bytes_text(c.size) + ", not 13");
        if (header) {
            std::string fault = header_fault(c.data);
            if (!fault.empty())
                return refuse_image(source, "the IHDR chunk" + where + " gives " + fault);
            image->width = int32_t(be32(c.data));
            image->height = int32_t(be32(c.data + 4));
        }
        image_data = image_data || c.type == "IDAT";
        if (int key = key_of(c); key >= 0) {
            Text text;
            std::string fault = read_text(c, &text);
            if (!fault.empty())
                return refuse_image(source, fault);
            image->found[key] = true;
            image->texts[key] = std::move(text.text);
        }
        if (c.type == "IEND") {
            if (!image_data)
                return refuse_image(source, "the IEND chunk" + where + " comes before any IDAT chunk");
            if (c.size != 0)
                return refuse_image(source,
                                    "the IEND chunk" + where + " holds " + bytes_text(c.size) + ", not none");
            if (c.end() != file.size())
                return refuse_image(source,
                                    bytes_text(file.size() - c.end()) +
                                        (file.size() - c.end() == 1 ? " follows" : " follow") + " the IEND chunk" + where);
            return true;
        }
        at = c.end();
    }
}

/// The file a reader was made of, whole, as the reader's native data, charged to the call that read it. A
/// save holds it while it writes, since the Python file it writes to runs code of its own meanwhile.
using File = std::shared_ptr<const Bytes>;

void drop_file(void* data) { delete static_cast<File*>(data); }

/// The file of a reader; none for a reader that was made of none.
File file_of(void* reader) {
    auto* file = static_cast<File*>(rt->native(reader, drop_file));
    return file ? *file : nullptr;
}

/// A new reader of the PNG image `file`, which it keeps whole; null after raising (FormatException for no PNG
/// image), nothing made.
void* new_reader(Bytes&& file, const Source& source) {
    Image image;
    if (!read_image(file, source, &image))
        return nullptr;
    standin::Held made(rt->new_object(managed::ImageMetadata_ImageMetadataReader));
    void* reader = made.get();
    standin::set_int(reader, "Width", image.width);
    standin::set_int(reader, "Height", image.height);
    for (size_t k = 0; k < std::size(KEYS); ++k)
        if (image.found[k])
            standin::set_text(reader, KEYS[k], std::u16string_view(image.texts[k]));
    standin::keep_native(reader, drop_file, std::make_unique<File>(std::make_shared<const Bytes>(std::move(file))));
    return made.release();
}

/// What a save writes, in order: stretches of the file as it was read, and the chunks it writes anew.
struct Plan {
    File file;
    std::deque<Bytes> made;  // a deque: what is made stays where it is as more is made
    std::vector<std::pair<const uint8_t*, size_t>> pieces;

    void keep(const uint8_t* data, size_t size) {
        if (!pieces.empty() && pieces.back().first + pieces.back().second == data)
            pieces.back().second += size;
        else
            pieces.emplace_back(data, size);
    }
    /// A new chunk to write, appended to the pieces once `fill` has written it.
    template <typename Fill>
    void fresh(Fill fill) {
        Bytes& out = made.emplace_back();
        fill(out);
        pieces.emplace_back(out.data(), out.size());
    }

    /// Gives every piece in order to `put(data, size)`, at most 2^30 bytes at a time; false when `put` fails.
    template <typename Put>
    bool write(Put put) const {
        for (auto [data, size] : pieces)
            for (size_t done = 0; done < size;) {
                size_t n = std::min<size_t>(size - done, size_t(1) << 30);
                if (!put(data + done, n))
                    return false;
                done += n;
            }
        return true;
    }
};

/// The image of a reader, with its values: every chunk it read as it read it, but for the texts of keys whose
/// value changed (the chunk that gave a key's text replaced in its place, the key's other chunks dropped, a
/// text the image held none of written before the image data) and for IHDR when the size changed. What it
/// keeps of the file it does not copy: the plan holds the file and points into it.
Plan image_of(void* reader) {
    Plan plan;
    plan.file = file_of(reader);
    if (!plan.file) {
        plan.keep(SIGNATURE, 8);
        return plan;
    }
    const Bytes& kept = *plan.file;
    plan.keep(kept.data(), 8);  // its signature
    // The texts as read: of each key the last chunk's, and where that chunk begins.
    constexpr size_t NONE = SIZE_MAX;
    Text read[std::size(KEYS)];
    size_t holder[std::size(KEYS)];
    std::fill(std::begin(holder), std::end(holder), NONE);
    Chunk c;
    for (size_t at = 8; chunk_at(kept, at, &c); at = c.end())
        if (int key = key_of(c); key >= 0) {
            Text text;
            read_text(c, &text);  // it read as the reader was made
            read[key] = std::move(text);
            holder[key] = at;
        }
    bool changed[std::size(KEYS)], found[std::size(KEYS)];
    std::u16string now[std::size(KEYS)];
    for (size_t k = 0; k < std::size(KEYS); ++k) {
        now[k] = standin::get_units(reader, KEYS[k], &found[k]);
        changed[k] = found[k] != (holder[k] != NONE) ||
                     (found[k] && std::u16string_view(now[k]) != std::u16string_view(read[k].text));
    }
    int32_t width = standin::get_int(reader, "Width"), height = standin::get_int(reader, "Height");
    bool placed = false;
    for (size_t at = 8; chunk_at(kept, at, &c); at = c.end()) {
        int key = key_of(c);
        if (c.type == "IDAT" && !placed) {
            for (size_t k = 0; k < std::size(KEYS); ++k)
                if (changed[k] && found[k] && holder[k] == NONE)
                    plan.fresh([&](Bytes& out) { write_text(out, int(k), now[k], nullptr); });
            placed = true;
        }
        bool resized = c.type == "IHDR" && c.size == 13 &&
                       (int32_t(be32(c.data)) != width || int32_t(be32(c.data + 4)) != height);
        if (resized) {
            plan.fresh([&](Bytes& out) {
                Bytes body;
                put32(body, uint32_t(width));
                put32(body, uint32_t(height));
                body.insert(body.end(), c.data + 8, c.data + c.size);
                chunk(out, "IHDR", body);
            });
        } else if (key >= 0 && changed[key]) {
            if (found[key] && holder[key] == at)
                plan.fresh([&](Bytes& out) { write_text(out, key, now[key], &read[key]); });
        } else {
            plan.keep(kept.data() + at, c.end() - at);
        }
    }
    return plan;
}

/// A new reader over what `from` gives; null after raising.
void* reader_over(standin::streams::Use& from, const Source& source) {
    Bytes data;
    return standin::streams::read_rest(from, data) ? new_reader(std::move(data), source) : nullptr;
}

/// Runs `use` over the source of a Stream argument, which nothing keeps afterwards.
template <typename F>
bool with_stream(const VariantArg* stream, F use) {
    return standin::streams::lend(STREAM_USE, stream, use);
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
    Plan image = image_of(self);
    std::u16string path = standin::units_of(name);
    if (!standin::usable_path(path, "fileName"))
        return;
    std::FILE* f = standin::streams::open_named(path, "wb");
    if (!f || !image.write([f](const uint8_t* data, size_t size) { return std::fwrite(data, 1, size, f) == size; }))
        standin::could_not_write(standin::utf8_of(path));
    if (f)
        std::fclose(f);
}

void save_stream(void* self, const VariantArg* stream, int32_t format) {
    if (rt->check(self) || !format_ok(format))
        return;
    Plan image = image_of(self);
    with_stream(stream, [&](standin::streams::Use& s) {
        return image.write([&s](const uint8_t* data, size_t size) { return s.write(data, int32_t(size)); });
    });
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
    // A local file is read as every reader reads one: kept at its size, refused before it is read when that
    // passes the bound.
    Bytes data;
    if (!standin::streams::read_local(path, data))
        return nullptr;
    return new_reader(std::move(data), {"The file '" + standin::utf8_of(path) + "'", "file"});
}

void* GetReaderStream(const VariantArg* stream) {
    void* reader = nullptr;
    with_stream(stream, [&](standin::streams::Use& s) {
        return (reader = reader_over(s, {"The image", "stream"})) != nullptr;
    });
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
    const int64_t word[2] = {ticks, 0};
    standin::set_text(self, "ModifyDate", standin::utf16_of(standin::dates::text(word, 'T')));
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

/// A size the image's IHDR chunk can hold, each side 1 or more, as the reader takes one.
void SetImageSize(void* self, int32_t width, int32_t height) {
    if (width < 0 || height < 0) {
        standin::refuse(standin::refusal::SIZE_NEGATIVE);
        return;
    }
    if (width == 0 || height == 0) {
        standin::not_positive_number(width == 0 ? "width" : "height");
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
