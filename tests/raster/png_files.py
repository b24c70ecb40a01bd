"""PNG files built with Python's own zlib, struct and binascii for the image metadata tests: images of every
colour type and bit depth, plain and interlaced, their text chunks of each kind, and a walk of the chunks of
any file."""
import binascii
import random
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
# The bit depths of each colour type: grey, RGB, palette, grey with alpha, RGB with alpha.
DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
# Adam7: each pass's first column, first row, column step and row step.
PASSES = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def chunk(kind, data, crc=None):
    """A chunk of `kind` and `data`, with its right CRC unless `crc` is given."""
    if crc is None:
        crc = binascii.crc32(kind + data)
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def header(width, height, depth=8, colour=2, interlace=0, compression=0, filtering=0):
    return struct.pack(">IIBBBBB", width, height, depth, colour, compression, filtering, interlace)


def scanlines(width, height, depth, colour, rng):
    """Rows of random pixels, each after its filter byte 0 (none): any byte is a pixel of a palette of
    2^depth entries."""
    row = (width * CHANNELS[colour] * depth + 7) // 8
    return b"".join(b"\0" + bytes(rng.randrange(256) for _ in range(row)) for _ in range(height))


def image_data(width, height, depth, colour, interlace, rng):
    if not interlace:
        return scanlines(width, height, depth, colour, rng)
    out = b""
    for x0, y0, dx, dy in PASSES:
        w, h = max(0, (width - x0 + dx - 1) // dx), max(0, (height - y0 + dy - 1) // dy)
        if w and h:
            out += scanlines(w, h, depth, colour, rng)
    return out


def png(width=5, height=7, depth=8, colour=2, interlace=0, before=(), after=(), idat_parts=1):
    """A whole image: IHDR, the chunks `before` (bytes), a palette where the colour type needs one, the image
    data in `idat_parts` IDAT chunks, the chunks `after`, IEND."""
    rng = random.Random(width * 1000 + height * 100 + depth * 10 + colour + interlace)
    data = zlib.compress(image_data(width, height, depth, colour, interlace, rng))
    out = SIGNATURE + chunk(b"IHDR", header(width, height, depth, colour, interlace)) + b"".join(before)
    if colour == 3:
        out += chunk(b"PLTE", bytes(rng.randrange(256) for _ in range(3 * 2 ** depth)))
    step = -(-len(data) // idat_parts)
    out += b"".join(chunk(b"IDAT", data[i:i + step]) for i in range(0, len(data), step))
    return out + b"".join(after) + chunk(b"IEND", b"")


def text(key, value):
    return chunk(b"tEXt", key.encode("latin-1") + b"\0" + value.encode("latin-1"))


def ztext(key, value):
    return chunk(b"zTXt", key.encode("latin-1") + b"\0\0" + zlib.compress(value.encode("latin-1")))


def itext(key, value, language="", translated="", compressed=False):
    body = value.encode("utf-8")
    return chunk(b"iTXt", key.encode("latin-1") + b"\0" + bytes([compressed, 0]) + language.encode("ascii") + b"\0"
                 + translated.encode("utf-8") + b"\0" + (zlib.compress(body) if compressed else body))


def chunks(data):
    """The chunks of a PNG file after its signature, as (type, data, whole chunk bytes)."""
    assert data[:8] == SIGNATURE
    out, at = [], 8
    while at < len(data):
        (size,), kind = struct.unpack(">I", data[at:at + 4]), data[at + 4:at + 8]
        out.append((kind, data[at + 8:at + 8 + size], data[at:at + 12 + size]))
        at += 12 + size
    return out


def texts(data):
    """The texts of a PNG file's text chunks, {key: [(type, text), ...]} in the file's order: tEXt and zTXt
    read as Latin-1, iTXt as UTF-8."""
    out = {}
    for kind, body, _ in chunks(data):
        if kind not in (b"tEXt", b"zTXt", b"iTXt"):
            continue
        key, _, rest = body.partition(b"\0")
        if kind == b"tEXt":
            value = rest.decode("latin-1")
        elif kind == b"zTXt":
            assert rest[0] == 0
            value = zlib.decompress(rest[1:]).decode("latin-1")
        else:
            flag, _, rest = rest[0], rest[1], rest[2:]
            _, _, rest = rest.partition(b"\0")
            _, _, rest = rest.partition(b"\0")
            value = (zlib.decompress(rest) if flag else rest).decode("utf-8")
        out.setdefault(key.decode("latin-1"), []).append((kind, value))
    return out
