"""PNG images of the sizes photographs and scans have, their pixels noise that no compression shrinks: read from
a stream, a file name and an open file, their size and texts as written, saved byte for byte but for the text
changed, by the same road; the largest file one call reads by each road and the first one it refuses; what the
reader holds (the file's bytes once, or at the capacity a stream's bytes grow to) and the work it counts (a
step a byte), measured in the process that holds it."""
import datetime
import functools
import io
import os
import struct
import zlib

import pytest

import standin
import tarnex.terrava as tt
from heap import HELD, IN_USE, PEAK
from png_files import SIGNATURE, chunk, chunks, header, itext, text, ztext
from support import SANITIZED, BoundReached, fresh

Reader = tt.imagemetadata.ImageMetadataReader
MiB = 1 << 20
WIDTH = 1024  # RGB of 8 bits: a row is 3072 bytes after its filter byte
ROW = 3 * WIDTH + 1
ARTIST, DESCRIPTION, DATE, PLACE = "Zoë Ångström", "Ωμέγα: the harbour", "2024-02-29T10:11:12Z", "51.9,4.48"
CHANGED = "Vue du port, côté quai"  # Latin-1: written as tEXt in the place of the iTXt it replaces


@functools.lru_cache(maxsize=None)
def noise(size):
    """Rows of noise pixels of about `size` bytes, each after its filter byte 0."""
    rows = bytearray(os.urandom(size // ROW * ROW))
    rows[::ROW] = bytes(len(rows) // ROW)
    return bytes(rows)


@functools.lru_cache(maxsize=None)
def photo(size, idat_parts, comments):
    """A PNG image of noise as a camera writes one: its texts, `comments` chunks of 10 KB of another key, the image
    data stored (zlib at level 0: no smaller than the pixels) in `idat_parts` IDAT chunks, a location after it."""
    pixels = noise(size)
    data = zlib.compress(pixels, 0)
    step = -(-len(data) // idat_parts)
    before = [text("Artist", ARTIST), itext("Description", DESCRIPTION, "el", "Περιγραφή", True),
              ztext("ModifyDate", DATE)] + [text("Comment", "%05d" % i * 2000) for i in range(comments)]
    return (SIGNATURE + chunk(b"IHDR", header(WIDTH, len(pixels) // ROW)) + b"".join(before)
            + b"".join(chunk(b"IDAT", data[i:i + step]) for i in range(0, len(data), step))
            + text("GeoLocation", PLACE) + chunk(b"IEND", b""))


# (id, the image's bytes of noise, its IDAT chunks, its chunks of another key's text)
SIZES = [("2 MiB, one IDAT", 2 * MiB, 1, 0), ("8 MiB, 250 IDATs and 200 texts of 10 KB", 8 * MiB, 250, 200),
         ("40 MiB, IDATs of 8 KiB", 40 * MiB, 40 * MiB // 8192, 0)]


class Road:
    """How the image reaches the reader and the save: as an io.BytesIO, by its file name, as an open file."""

    def __init__(self, name, tmp_path):
        self.name, self.tmp_path, self.files = name, tmp_path, []

    def source(self, data):
        if self.name == "stream":
            return io.BytesIO(data)
        path = self.tmp_path / "photo.png"
        path.write_bytes(data)
        return str(path) if self.name == "file name" else self.opened(path, "rb")

    def saved(self, reader):
        if self.name == "stream":
            out = io.BytesIO()
            reader.save(out)
            return out.getvalue()
        path = self.tmp_path / "saved.png"
        if self.name == "file name":
            reader.save(str(path))
        else:
            with open(path, "wb") as f:
                reader.save(f)
        return path.read_bytes()

    def opened(self, path, mode):
        f = open(path, mode)
        self.files.append(f)
        return f

    def close(self):
        for f in self.files:
            f.close()


@pytest.fixture(params=["stream", "file name", "open file"])
def road(request, tmp_path):
    r = Road(request.param, tmp_path)
    yield r
    r.close()


@pytest.mark.parametrize("size, idat_parts, comments", [r[1:] for r in SIZES], ids=[r[0] for r in SIZES])
def test_a_large_image_reads_its_size_and_texts_and_saves_byte_for_byte(road, size, idat_parts, comments):
    data = photo(size, idat_parts, comments)
    objects = standin.live_objects()
    with Reader.get_reader(road.source(data)) as r:
        holder = []
        assert r.try_get_image_size(holder) is True
        assert (holder[0].width, holder[0].height) == (WIDTH, size // ROW)
        read = r.read_data()
        assert (read.artist, read.description) == (ARTIST, DESCRIPTION)
        assert read.modify_date == datetime.datetime(2024, 2, 29, 10, 11, 12, tzinfo=datetime.timezone.utc)
        assert (read.geo_location.latitude, read.geo_location.longitude) == (51.9, 4.48)
        del read, holder
        r.set_description(CHANGED)
        written = road.saved(r)
    del r
    whole = [c[2] for c in chunks(data)]
    assert whole[2] == itext("Description", DESCRIPTION, "el", "Περιγραφή", True)
    assert written == SIGNATURE + b"".join(whole[:2] + [text("Description", CHANGED)] + whole[3:])
    assert standin.live_objects() == objects


def sparse_png(path, size):
    """Writes a PNG file of exactly `size` bytes whose one IDAT chunk holds zeros, as a hole of the file that takes
    no disk; answers the file's zlib.crc32."""
    head = SIGNATURE + chunk(b"IHDR", header(7, 1))
    zeros = size - len(head) - 24
    crc, block = zlib.crc32(b"IDAT"), bytes(MiB)
    for _ in range(zeros // MiB):
        crc = zlib.crc32(block, crc)
    crc = zlib.crc32(block[:zeros % MiB], crc)
    idat = struct.pack(">I", zeros) + b"IDAT"
    tail = struct.pack(">I", crc) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(head + idat)
        f.seek(zeros, os.SEEK_CUR)
        f.write(tail)
    whole = zlib.crc32(head + idat)
    for _ in range(zeros // MiB):
        whole = zlib.crc32(block, whole)
    return zlib.crc32(tail, zlib.crc32(block[:zeros % MiB], whole))


class Tally(io.RawIOBase):
    """A file that keeps only the size and zlib.crc32 of what is written to it."""

    def __init__(self):
        self.size, self.crc = 0, 0

    def writable(self):
        return True

    def write(self, b):
        self.size += len(b)
        self.crc = zlib.crc32(b, self.crc)
        return len(b)


# The largest file one call reads by each road (the README's figures): a local file is kept at its size, a
# stream's bytes as they come, at the capacity they double to. One byte more is refused.
BOUNDS = [("file name", 268434608), ("open file", 134217728)]


@pytest.mark.timeout(600)
@pytest.mark.parametrize("how, largest", BOUNDS, ids=[r[0] for r in BOUNDS])
def test_the_largest_image_one_call_reads_and_saves_and_one_byte_more_is_refused(tmp_path, how, largest):
    path = str(tmp_path / "large.png")
    crc = sparse_png(path, largest)
    with open(path, "rb") as f, Reader.get_reader(path if how == "file name" else f) as r:
        holder = []
        assert r.try_get_image_size(holder) is True and (holder[0].width, holder[0].height) == (7, 1)
        del holder
        out = Tally()
        r.save(out)
    del r
    assert (out.size, out.crc) == (largest, crc)
    sparse_png(path, largest + 1)
    objects = standin.live_objects()
    with open(path, "rb") as f:
        with pytest.raises(RuntimeError) as e:
            Reader.get_reader(path if how == "file name" else f)
    assert str(e.value) == BoundReached("ImageMetadataReader.GetReader")
    assert standin.live_objects() == objects


# What a reader of a 40 MiB image holds while it lives, by the allocator's own count, and how far the resident
# memory rose while it read the image and saved it again, each road to a file: the file once by its name, at
# most twice from an open file (the capacity its bytes grew to); the rise at most twice the file. Under
# AddressSanitizer the rise also holds the blocks its quarantine keeps once freed (256 MiB at most) and an eighth
# of it all as shadow.
MEASURED = (IN_USE + HELD + PEAK).replace("%", "%%") + """
path, out = %r, %r
def read():
    return tt.imagemetadata.ImageMetadataReader.get_reader(%s)
start = peak_from_here()
base = heap()
reader = read()
held = heap() - base
reader.save(out)
del reader
print(held, peak_growth(start), os.path.getsize(path))
done()
"""
QUARANTINE = 1 << 28
SLACK = 8 * MiB  # the interpreter's and the stand-in's own small blocks beside the file


@pytest.mark.parametrize("how, source, most_held", [
    ("file name", "path", 1), ("open file", "open(path, 'rb')", 2)], ids=["file name", "open file"])
def test_a_reader_holds_the_file_once_or_as_it_grew_and_reads_it_at_most_twice(tmp_path, how, source, most_held):
    path = tmp_path / "photo.png"
    path.write_bytes(photo(40 * MiB, 40 * MiB // 8192, 0))
    lines = fresh(MEASURED % (str(path), str(tmp_path / "saved.png"), source), timeout=240)
    held, growth, size = map(int, lines[0].split())
    assert lines[1:] == ["left 0 0"]
    assert size <= held <= most_held * size + SLACK, lines
    most = (2 * size + QUARANTINE) * 9 // 8 + SLACK if SANITIZED else 2 * size + SLACK
    assert growth <= most, lines
    assert (tmp_path / "saved.png").read_bytes() == path.read_bytes()


@pytest.mark.parametrize("how", ["stream", "file name"])
def test_a_read_and_a_save_count_a_step_a_byte(tmp_path, how):
    per_byte = []
    for size in (2 * MiB, 8 * MiB):
        data = photo(size, 1, 0)
        path = tmp_path / "photo.png"
        path.write_bytes(data)
        out = io.BytesIO()
        start = standin.steps()
        with Reader.get_reader(io.BytesIO(data) if how == "stream" else str(path)) as r:
            r.save(out)
        per_byte.append((standin.steps() - start) / len(data))
        assert out.getvalue() == data
    assert all(1 <= p <= 1.001 for p in per_byte), per_byte
