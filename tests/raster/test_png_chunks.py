"""The image metadata reader over PNG files as other programs write them: texts of tEXt and zTXt chunks in
Latin-1 and of iTXt chunks in UTF-8, read and written; images of every colour type, bit depth and interlace
saved with new texts, every chunk the save does not change written as it was read; damaged files refused
naming the chunk and where it begins, nothing made. The files are built with Python's own zlib, struct and
binascii (png_files); Pillow, where it imports, is a second witness of the texts and the pixels."""
import binascii
import io
import struct
import zlib

import pytest

import standin
import tarnex.terrava as tt
from png_files import DEPTHS, SIGNATURE, chunk, chunks, header, itext, png, text, texts, ztext
from support import BoundReached, Oracle, balanced

Reader = tt.imagemetadata.ImageMetadataReader
Image = Oracle("PIL.Image")
PngImagePlugin = Oracle("PIL.PngImagePlugin")

LATIN1, GREEK, JAPANESE = "Ångström Zoë ©", "Ωμέγα περιγραφή", "地図の説明"
KINDS = [(colour, depth, interlace) for colour in DEPTHS for depth in DEPTHS[colour] for interlace in (0, 1)]


def kind_id(kind):
    return "colour %d depth %d%s" % (kind[0], kind[1], " interlaced" if kind[2] else "")


def read(data):
    """The artist and description the reader reads from PNG bytes (None where it finds none)."""
    with Reader.get_reader(io.BytesIO(data)) as r:
        artist, description = [None], [None]
        r.try_get_artist(artist)
        r.try_get_description(description)
        return artist[0], description[0]


def saved(data, **changes):
    """The bytes the reader saves of PNG bytes after the changes (set_artist=..., set_image_size=(w, h)), to a
    stream; saved by file name too, they are the same."""
    with Reader.get_reader(io.BytesIO(data)) as r:
        for name, value in changes.items():
            getattr(r, name)(*(value if type(value) is tuple else (value,)))
        out = io.BytesIO()
        r.save(out)
    return out.getvalue()


# ---- texts of every chunk kind read ---------------------------------------------------------------------------

# (id, the chunks, the artist they give): each text decoded here by Python's own codecs.
TEXTS_READ = [
    ("tEXt Latin-1", [text("Artist", LATIN1)], LATIN1),
    ("tEXt bytes above 0x7f", [chunk(b"tEXt", b"Artist\0\xc5ngstr\xf6m")], b"\xc5ngstr\xf6m".decode("latin-1")),
    ("zTXt Latin-1", [ztext("Artist", LATIN1)], LATIN1),
    ("iTXt Greek", [itext("Artist", GREEK)], GREEK),
    ("iTXt Japanese compressed, language and keyword", [itext("Artist", JAPANESE, "ja", "作者", True)], JAPANESE),
    ("iTXt beyond the first plane", [itext("Artist", "map 🗺")], "map 🗺"),
    ("iTXt of bytes no UTF-8 holds", [chunk(b"iTXt", b"Artist\0\0\0\0\0a\xffb\xed\xa0\x80c")],
     b"a\xffb\xed\xa0\x80c".decode("utf-8", "replace")),
    ("empty tEXt", [text("Artist", "")], ""),
    ("the last chunk of a key", [text("Artist", "first"), itext("Artist", GREEK)], GREEK),
    ("another key's chunks", [text("Artists", "no"), itext("Author", "no"), ztext("artist", "no")], None),
]


@pytest.mark.parametrize("before, artist", [r[1:] for r in TEXTS_READ], ids=[r[0] for r in TEXTS_READ])
def test_each_text_chunk_reads_as_its_encoding_gives(before, artist):
    assert read(png(before=before)) == (artist, None)
    assert read(png(after=before)) == (artist, None)  # after the image data too


def values(data):
    """The four values the reader reads from PNG bytes: artist, description (None where it finds none), and
    whether it finds a modification date and a location."""
    with Reader.get_reader(io.BytesIO(data)) as r:
        artist, description = [None], [None]
        r.try_get_artist(artist)
        r.try_get_description(description)
        return artist[0], description[0], r.try_get_modify_date([]), r.try_get_geo_location([])


# A value each key reads, so that a chunk taken for the key would give one.
VALUES = {"Artist": "Ann", "Description": "quay", "ModifyDate": "2024-02-29T10:11:12", "GeoLocation": "1.5,2.25"}
# Chunks of keywords that are no key beside each key: a proper start of it, the key with more after it, and the
# empty keyword, in each kind of text chunk.
NEAR_KEYS = [pytest.param(make(keyword, VALUES[key]), id="%s %r" % (how, keyword))
             for key in VALUES
             for how, make, keyword in [("tEXt", text, key[:3]), ("zTXt", ztext, key[:-1]), ("iTXt", itext, key[:1]),
                                        ("tEXt", text, key + "s"), ("iTXt", itext, key + "\xe9")]] + [
    pytest.param(make("", value), id="%s of no keyword" % how)
    for how, make, value in [("tEXt", text, "Ann"), ("zTXt", ztext, "1.5,2.25"), ("iTXt", itext, "quay")]]


@pytest.mark.parametrize("near", NEAR_KEYS)
def test_a_keyword_that_is_not_a_key_whole_is_read_as_no_key_and_saved_as_it_was(near):
    data = png(before=[near])
    assert values(data) == (None, None, False, False)
    assert saved(data) == data
    whole = [c[2] for c in chunks(data)]
    assert [c[2] for c in chunks(saved(data, set_artist="Zoë", set_description="quai"))] == whole[:2] + [
        text("Artist", "Zoë"), text("Description", "quai")] + whole[2:]


# Pillow passes over an iTXt chunk that holds no UTF-8.
PILLOW_READS = [r for r in TEXTS_READ if "no UTF-8" not in r[0]]


@pytest.mark.parametrize("before, artist", [r[1:] for r in PILLOW_READS], ids=[r[0] for r in PILLOW_READS])
def test_pillow_reads_the_same_texts(before, artist):
    with Image.open(io.BytesIO(png(before=before))) as im:
        assert im.text.get("Artist") == artist


def pillow_png(mode, info):
    out = io.BytesIO()
    size = (6, 4)
    image = Image.new(mode, size)
    image.putdata([(i * 37) % 251 if len(mode) == 1 or mode == "I;16" else tuple((i * k) % 251 for k in
                   range(3, 3 + len(mode))) for i in range(size[0] * size[1])])
    image.save(out, "PNG", pnginfo=info)
    return out.getvalue()


@pytest.mark.parametrize("mode", ["1", "L", "P", "RGB", "RGBA", "LA", "I;16"])
@pytest.mark.parametrize("how", ["tEXt", "zTXt", "iTXt", "iTXt compressed"])
def test_what_pillow_writes_the_reader_reads(mode, how):
    info = PngImagePlugin.PngInfo()
    if how.startswith("iTXt"):
        info.add_itxt("Artist", GREEK, "el", "Καλλιτέχνης", zip=how.endswith("compressed"))
        info.add_itxt("Description", JAPANESE, "ja", "説明", zip=how.endswith("compressed"))
    else:
        info.add_text("Artist", LATIN1, zip=how == "zTXt")
        info.add_text("Description", "plain", zip=how == "zTXt")
    data = pillow_png(mode, info)
    assert {k: [kind for kind, _ in v] for k, v in texts(data).items()} == {
        "Artist": [how[:4].encode()], "Description": [how[:4].encode()]}  # what Pillow wrote
    assert read(data) == ((GREEK, JAPANESE) if how.startswith("iTXt") else (LATIN1, "plain"))


# ---- texts written ---------------------------------------------------------------------------------------------

@pytest.mark.parametrize("kind", KINDS, ids=kind_id)
@pytest.mark.parametrize("artist, description", [(LATIN1, "Zoë"), (GREEK, LATIN1), (JAPANESE, GREEK)],
                         ids=["Latin-1", "Greek", "Japanese"])
def test_every_image_saves_its_new_texts_and_keeps_its_other_chunks(kind, artist, description):
    colour, depth, interlace = kind
    original = png(depth=depth, colour=colour, interlace=interlace, before=[text("Software", "built")],
                   idat_parts=2)
    data = saved(original, set_artist=artist, set_description=description)
    with Reader.get_reader(io.BytesIO(data)) as r:
        size = []
        assert r.try_get_image_size(size) is True and (size[0].width, size[0].height) == (5, 7)
    assert read(data) == (artist, description)
    # Every chunk of the original as it was, the new texts before the image data, each in its own kind.
    kept = [c[2] for c in chunks(original)]
    written = [c[2] for c in chunks(data)]
    first_idat = [c[0] for c in chunks(original)].index(b"IDAT")
    assert written[:first_idat] + written[first_idat + 2:] == kept
    assert texts(data) == {"Software": [(b"tEXt", "built")],
                           "Artist": [(b"tEXt" if max(artist) <= "\xff" else b"iTXt", artist)],
                           "Description": [(b"tEXt" if max(description) <= "\xff" else b"iTXt", description)]}


@pytest.mark.parametrize("kind", KINDS, ids=kind_id)
def test_pillow_reads_the_saved_texts_and_the_same_pixels(kind):
    colour, depth, interlace = kind
    original = png(depth=depth, colour=colour, interlace=interlace, idat_parts=2)
    for artist, description in [(LATIN1, "Zoë"), (GREEK, LATIN1), (JAPANESE, GREEK)]:
        data = saved(original, set_artist=artist, set_description=description)
        with Image.open(io.BytesIO(original)) as before, Image.open(io.BytesIO(data)) as after:
            assert after.text == {"Artist": artist, "Description": description}
            assert (after.mode, after.size) == (before.mode, before.size)
            assert after.tobytes() == before.tobytes()


def test_a_latin1_text_is_saved_as_latin1_bytes():
    data = saved(png(), set_description="Ångström")
    assert [c[1] for c in chunks(data) if c[0] == b"tEXt"] == [b"Description\0\xc5ngstr\xf6m"]


def test_a_text_beyond_latin1_is_saved_as_utf8_in_an_itxt_chunk():
    data = saved(png(), set_artist="Ω")
    assert [c[1] for c in chunks(data) if c[0] in (b"tEXt", b"iTXt")] == [b"Artist\0\0\0\0\0\xce\xa9"]


def test_a_lone_surrogate_is_saved_as_the_replacement_character():
    assert texts(saved(png(), set_artist="a\ud800b"))["Artist"] == [(b"iTXt", "a\ufffdb")]


# ---- save: what it changes and what it keeps ------------------------------------------------------------------

FULL = png(colour=3, depth=4, interlace=1, idat_parts=3,
           before=[chunk(b"gAMA", struct.pack(">I", 45455)), ztext("Description", "a long " * 40 + LATIN1),
                   itext("Artist", GREEK, "el", "Καλλιτέχνης", True), text("ModifyDate", "2024-05-06T07:08:09Z")],
           after=[text("GeoLocation", "1.5,2.25"), chunk(b"tIME", bytes([7, 232, 5, 6, 7, 8, 9]))])


def test_an_image_saved_unchanged_is_written_as_read():
    assert saved(FULL) == FULL
    assert saved(FULL, set_artist=GREEK, set_description="a long " * 40 + LATIN1, set_image_size=(5, 7)) == FULL


def test_the_save_by_file_name_writes_what_the_save_to_a_stream_writes(tmp_path):
    path = tmp_path / "a.png"
    with Reader.get_reader(io.BytesIO(FULL)) as r:
        r.set_artist(JAPANESE)
        r.save(str(path))
        stream = io.BytesIO()
        r.save(stream)
    assert path.read_bytes() == stream.getvalue() != FULL
    assert texts(stream.getvalue())["Artist"] == [(b"iTXt", JAPANESE)]


def replaced(data, index, new):
    """The chunks of `data` with chunk `index` replaced by the chunks `new`, as whole bytes."""
    whole = [c[2] for c in chunks(data)]
    return whole[:index] + new + whole[index + 1:]


@pytest.mark.parametrize("change, index, new", [
    # A text of another kind than the one it replaces takes its place, with an iTXt's language and keyword.
    ({"set_artist": JAPANESE}, 3, [itext("Artist", JAPANESE, "el", "Καλλιτέχνης")]),
    ({"set_artist": "Ann"}, 3, [text("Artist", "Ann")]),
    ({"set_description": GREEK}, 2, [itext("Description", GREEK)]),
    ({"set_description": "short"}, 2, [text("Description", "short")]),
    ({"set_artist": None}, 3, []),
    ({"set_geo_location": (-3.5, 4.0)}, 9, [text("GeoLocation", "-3.5,4")]),
], ids=["iTXt by iTXt", "iTXt by tEXt", "zTXt by iTXt", "zTXt by tEXt", "removed", "after the image data"])
def test_a_changed_text_replaces_its_chunk_in_its_place(change, index, new):
    assert [c[2] for c in chunks(saved(FULL, **change))] == replaced(FULL, index, new)


def test_a_new_text_goes_before_the_image_data_and_a_new_size_changes_ihdr_alone():
    original = png(before=[text("Artist", "Ann")], idat_parts=2)
    data = saved(original, set_description=GREEK, set_image_size=(9, 1))
    whole = [c[2] for c in chunks(original)]
    assert [c[2] for c in chunks(data)] == [chunk(b"IHDR", header(9, 1))] + whole[1:2] + [
        itext("Description", GREEK)] + whole[2:]


def test_a_key_held_twice_is_written_once():
    original = png(before=[text("Artist", "old"), itext("Artist", "older")], after=[ztext("Artist", "oldest")])
    data = saved(original, set_artist="Ann")
    whole = [c[2] for c in chunks(original)]
    assert [c[2] for c in chunks(data)] == whole[:1] + whole[3:-2] + [text("Artist", "Ann")] + whole[-1:]
    assert texts(data) == {"Artist": [(b"tEXt", "Ann")]}


def test_damage_the_save_does_not_see_stays_as_it_was():
    # Image data that inflates to nothing a picture is made of is no concern of a reader of texts: kept as it was.
    damaged = SIGNATURE + chunk(b"IHDR", header(2, 2)) + chunk(b"IDAT", b"not deflate") + chunk(b"IEND", b"")
    assert saved(damaged) == damaged
    assert saved(damaged, set_artist="Ann") == (damaged[:33] + text("Artist", "Ann") + damaged[33:])


# ---- damaged files refused ------------------------------------------------------------------------------------

HEAD = SIGNATURE + chunk(b"IHDR", header(1, 1))  # 33 bytes
IDAT = chunk(b"IDAT", zlib.compress(b"\0\0\0\0"))
IEND = chunk(b"IEND", b"")


def crc_text(kind, data):
    return "0x%08x" % binascii.crc32(kind + data)


def bad_header(**fields):
    return SIGNATURE + chunk(b"IHDR", header(**dict(dict(width=1, height=1), **fields))) + IDAT + IEND


# (id, the file's bytes, why it is refused). The claims of 1073741823 bytes are the ones of a cut-off chunk
# length, in files of 57 and 79 bytes.
DAMAGED = [
    ("empty", b"", "it does not begin with the PNG signature"),
    ("signature cut", SIGNATURE[:7], "it does not begin with the PNG signature"),
    ("signature of another", b"\x89PNG\n\r\x1a\n" + HEAD[8:] + IDAT + IEND, "it does not begin with the PNG signature"),
    ("signature alone", SIGNATURE, "the file ends at byte 8 with no IEND chunk"),
    ("IDAT claims 1073741823 in 57 bytes", HEAD + struct.pack(">I", 2 ** 30 - 1) + b"IDAT" + bytes(16),
     "the IDAT chunk at byte 33 claims 1073741823 bytes, the file holds 16 more"),
    ("gAMA claims 1073741823 in 79 bytes", HEAD + struct.pack(">I", 2 ** 30 - 1) + b"gAMA" + bytes(38),
     "the gAMA chunk at byte 33 claims 1073741823 bytes, the file holds 38 more"),
    ("a type of no letters", HEAD + struct.pack(">I", 2 ** 30 - 1) + b"\x00a\xffZ" + bytes(4),
     "the \\x00a\\xffZ chunk at byte 33 claims 1073741823 bytes, the file holds 4 more"),
    ("cut off within the image data: 43 bytes", (HEAD + IDAT)[:43],
     "the IDAT chunk at byte 33 claims %d bytes, the file holds 2 more" % (len(IDAT) - 12)),
    ("cut off within a CRC", (HEAD + IDAT)[:-1], "the IDAT chunk at byte 33 ends before its CRC"),
    ("cut off within a chunk's length", HEAD + IDAT + IEND[:3], "the file ends 3 bytes into the chunk at byte %d"
     % (33 + len(IDAT))),
    ("no IEND", HEAD + IDAT, "the file ends at byte %d with no IEND chunk" % (33 + len(IDAT))),
    ("IHDR CRC wrong", SIGNATURE + chunk(b"IHDR", header(8363, 1), crc=1) + IDAT + IEND,
     "the IHDR chunk at byte 8 has the CRC 0x00000001, its bytes give " + crc_text(b"IHDR", header(8363, 1))),
    ("IDAT CRC wrong", HEAD + IDAT[:-4] + struct.pack(">I", binascii.crc32(IDAT[4:-4]) ^ 0x80) + IEND,
     "the IDAT chunk at byte 33 has the CRC %s, its bytes give %s" % (
         "0x%08x" % (binascii.crc32(IDAT[4:-4]) ^ 0x80), crc_text(IDAT[4:8], IDAT[8:-4]))),
    ("IEND CRC wrong", HEAD + IDAT + chunk(b"IEND", b"", crc=0),
     "the IEND chunk at byte %d has the CRC 0x00000000, its bytes give 0xae426082" % (33 + len(IDAT))),
    ("IHDR not first", SIGNATURE + chunk(b"gAMA", bytes(4)) + HEAD[8:] + IDAT + IEND,
     "its first chunk is gAMA at byte 8, not IHDR"),
    ("IHDR twice", HEAD + HEAD[8:] + IDAT + IEND, "a second IHDR chunk stands at byte 33"),
    ("IHDR of 12 bytes", SIGNATURE + chunk(b"IHDR", header(1, 1)[:12]) + IDAT + IEND,
     "the IHDR chunk at byte 8 holds 12 bytes, not 13"),
    ("IHDR of 14 bytes", SIGNATURE + chunk(b"IHDR", header(1, 1) + b"\0") + IDAT + IEND,
     "the IHDR chunk at byte 8 holds 14 bytes, not 13"),
    ("width 0", bad_header(width=0), "the IHDR chunk at byte 8 gives the width 0, not one of 1 to 2147483647"),
    ("height 2^31", bad_header(height=2 ** 31),
     "the IHDR chunk at byte 8 gives the height 2147483648, not one of 1 to 2147483647"),
    ("colour type 1", bad_header(colour=1), "the IHDR chunk at byte 8 gives the colour type 1"),
    ("colour type 7", bad_header(colour=7), "the IHDR chunk at byte 8 gives the colour type 7"),
    ("RGB of 4 bits", bad_header(colour=2, depth=4), "the IHDR chunk at byte 8 gives the bit depth 4 for the colour type 2"),
    ("palette of 16 bits", bad_header(colour=3, depth=16),
     "the IHDR chunk at byte 8 gives the bit depth 16 for the colour type 3"),
    ("grey of 3 bits", bad_header(colour=0, depth=3), "the IHDR chunk at byte 8 gives the bit depth 3 for the colour type 0"),
    ("grey of 0 bits", bad_header(colour=0, depth=0), "the IHDR chunk at byte 8 gives the bit depth 0 for the colour type 0"),
    ("grey with alpha of 1 bit", bad_header(colour=4, depth=1),
     "the IHDR chunk at byte 8 gives the bit depth 1 for the colour type 4"),
    ("compression 1", bad_header(compression=1), "the IHDR chunk at byte 8 gives the compression method 1"),
    ("filter 1", bad_header(filtering=1), "the IHDR chunk at byte 8 gives the filter method 1"),
    ("interlace 2", bad_header(interlace=2), "the IHDR chunk at byte 8 gives the interlace method 2"),
    ("no IDAT", HEAD + text("Artist", "Ann") + IEND,
     "the IEND chunk at byte %d comes before any IDAT chunk" % (33 + len(text("Artist", "Ann")))),
    ("IEND not last", HEAD + IEND + IDAT + IEND, "the IEND chunk at byte 33 comes before any IDAT chunk"),
    ("IEND holding data", HEAD + IDAT + chunk(b"IEND", b"x"),
     "the IEND chunk at byte %d holds 1 byte, not none" % (33 + len(IDAT))),
    ("a byte after IEND", HEAD + IDAT + IEND + b"\0", "1 byte follows the IEND chunk at byte %d" % (33 + len(IDAT))),
    ("a chunk after IEND", HEAD + IDAT + IEND + text("Artist", "Ann"),
     "%d bytes follow the IEND chunk at byte %d" % (len(text("Artist", "Ann")), 33 + len(IDAT))),
    ("zTXt of another method", HEAD + chunk(b"zTXt", b"Artist\0\x01" + zlib.compress(b"Ann")) + IDAT + IEND,
     "the zTXt chunk at byte 33 names the compression method 1"),
    ("zTXt of no method", HEAD + chunk(b"zTXt", b"Artist\0") + IDAT + IEND, "the zTXt chunk at byte 33 ends after its keyword"),
    ("zTXt cut short", HEAD + chunk(b"zTXt", b"Artist\0\0" + zlib.compress(b"Ann" * 9)[:-3]) + IDAT + IEND,
     "the zTXt chunk at byte 33 holds no whole zlib stream"),
    ("zTXt of no zlib stream", HEAD + chunk(b"zTXt", b"Description\0\0Ann") + IDAT + IEND,
     "the zTXt chunk at byte 33 holds no whole zlib stream"),
    ("iTXt of flag 2", HEAD + chunk(b"iTXt", b"Artist\0\x02\0\0\0Ann") + IDAT + IEND,
     "the iTXt chunk at byte 33 names the compression flag 2"),
    ("iTXt of method 1", HEAD + chunk(b"iTXt", b"Artist\0\x01\x01\0\0" + zlib.compress(b"Ann")) + IDAT + IEND,
     "the iTXt chunk at byte 33 names the compression method 1"),
    ("iTXt of no flag", HEAD + chunk(b"iTXt", b"Artist\0\0") + IDAT + IEND,
     "the iTXt chunk at byte 33 ends before its compression flag and method"),
    ("iTXt with no language tag", HEAD + chunk(b"iTXt", b"Artist\0\0\0el") + IDAT + IEND,
     "the iTXt chunk at byte 33 ends within its language tag"),
    ("iTXt with no translated keyword", HEAD + chunk(b"iTXt", b"Artist\0\0\0el\0x") + IDAT + IEND,
     "the iTXt chunk at byte 33 ends within its translated keyword"),
    ("iTXt compressed, cut short", HEAD + chunk(b"iTXt", b"Artist\0\x01\0\0\0" + zlib.compress(b"Ann")[:-1]) + IDAT + IEND,
     "the iTXt chunk at byte 33 holds no whole zlib stream"),
]


@pytest.mark.parametrize("data, why", [r[1:] for r in DAMAGED], ids=[r[0] for r in DAMAGED])
def test_a_damaged_file_is_refused_naming_its_chunk_and_nothing_is_made(tmp_path, data, why):
    path = tmp_path / "damaged.png"
    path.write_bytes(data)
    objects = standin.live_objects()
    with balanced():
        for source, subject, noun in [(str(path), "The file '%s'" % path, "file"), (io.BytesIO(data), "The image", "stream")]:
            with pytest.raises(RuntimeError) as e:
                Reader.get_reader(source)
            assert str(e.value) == "Proxy error(FormatException): %s is not a PNG image: %s." % (
                subject, why.replace("the file", "the " + noun))
    assert standin.live_objects() == objects


SOUND = [
    ("the least", HEAD + IDAT + IEND, None),
    ("an empty IDAT", HEAD + chunk(b"IDAT", b"") + IDAT + IEND, None),
    ("the largest sides", SIGNATURE + chunk(b"IHDR", header(2 ** 31 - 1, 2 ** 31 - 1, 16, 6, 1)) + IDAT + IEND, None),
    ("damaged texts of other keys", HEAD + chunk(b"zTXt", b"Other\0\x09not zlib") + chunk(b"iTXt", b"Else\0\x07")
     + IDAT + IEND, None),
    ("an uncompressed iTXt of any method", HEAD + chunk(b"iTXt", b"Artist\0\0\x05\0\0Ann") + IDAT + IEND, "Ann"),
]


@pytest.mark.parametrize("data, artist", [r[1:] for r in SOUND], ids=[r[0] for r in SOUND])
def test_the_sound_neighbours_of_the_damaged_files_read(data, artist):
    with Reader.get_reader(io.BytesIO(data)) as r:
        size = []
        assert r.try_get_image_size(size) is True
        assert (size[0].width, size[0].height) == struct.unpack(">II", data[16:24])
    assert read(data) == (artist, None)


def test_a_text_that_inflates_past_the_bound_of_a_call_is_refused_as_memory_is():
    # 300 MiB in under 1 MiB, and no end: a reader that inflated it whole would find no whole stream only then.
    # Deflate blocks of one MiB of the same byte, flushed to a byte's edge, refer to nothing before them but that
    # byte: after the stream's two-byte header, the one block stands for another 1 MiB each time it is repeated.
    squeeze = zlib.compressobj(9)
    first = squeeze.compress(b"0" * 2 ** 20) + squeeze.flush(zlib.Z_SYNC_FLUSH)
    body = first + first[2:] * 299
    data = HEAD + chunk(b"zTXt", b"Description\0\0" + body) + IDAT + IEND
    objects = standin.live_objects()
    with balanced():
        with pytest.raises(RuntimeError) as e:
            Reader.get_reader(io.BytesIO(data))
    assert str(e.value) == BoundReached("ImageMetadataReader.GetReader")
    assert standin.live_objects() == objects
