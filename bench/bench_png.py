"""The image metadata reader over a PNG image of 50 MB, side by side with a plain Python walk of the same file:

    tools/run-python X.Y bench/bench_png.py [MB]        (or bench/all bench/bench_png.py)

The image is noise, as a photograph's pixels are to a compressor, stored as libpng stores one (zlib, IDAT chunks
of 8 KiB), with its texts, in a temporary folder. The reader reads it by its file name and saves it to another
(`get_reader`, `save`); the walk does the same work in Python: it reads the file, checks each chunk's CRC
(`struct`, `zlib.crc32`) and writes the chunk out. Both run in a fresh interpreter, taking turns, each timed as
the best of seven runs in the processor time the process spent (its own and the system's on its behalf), so that
a machine busy with other work lengthens neither by the time it waited. The reader's peak is how far that
interpreter's resident memory rose during its first run (its high-water mark, reset just before, with the C
heap's free memory given back first): never the peak a child inherits from its parent, which `ru_maxrss` would
give. The
run fails (status 1, its row marked "!") when the reader is slower than the walk or its peak is above twice the
file."""
import ctypes
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

MB = 10 ** 6
RUNS = 7
IDAT = 8192
WIDTH = 1024  # RGB of 8 bits: a row is 3072 bytes after its filter byte


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def photo(size):
    """A PNG image of noise of about `size` bytes."""
    row = 3 * WIDTH + 1
    pixels = bytearray(os.urandom(size // row * row))
    pixels[::row] = bytes(len(pixels) // row)
    data = zlib.compress(pixels, 0)
    header = struct.pack(">IIBBBBB", WIDTH, len(pixels) // row, 8, 2, 0, 0, 0)
    texts = [chunk(b"tEXt", b"Artist\0Ann"), chunk(b"tEXt", b"ModifyDate\0" + b"2024-02-29T10:11:12Z")]
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + b"".join(texts)
            + b"".join(chunk(b"IDAT", data[i:i + IDAT]) for i in range(0, len(data), IDAT)) + chunk(b"IEND", b""))


def walk(source, target):
    """Reads the PNG file `source` a chunk at a time, checks the CRC of each and writes it to `target`."""
    with open(source, "rb") as f, open(target, "wb") as out:
        out.write(f.read(8))
        while True:
            head = f.read(8)
            if not head:
                break
            size, kind = struct.unpack(">I4s", head)
            data, crc = f.read(size), f.read(4)
            if zlib.crc32(data, zlib.crc32(kind)) != struct.unpack(">I", crc)[0]:
                raise ValueError("a %s chunk has another CRC" % kind.decode("latin-1"))
            out.write(head)
            out.write(data)
            out.write(crc)


def spent(fn):
    start = time.process_time()
    fn()
    return time.process_time() - start


def status(field):
    with open("/proc/self/status") as f:
        return next(int(line.split()[1]) * 1024 for line in f if line.startswith(field + ":"))


def child(source, target):
    """In the child: the best times of the reader's read and save and of the walk, which take turns so that a
    spell of a busy machine slows both, and the resident memory's rise during the reader's first run."""
    import tarnex.terrava as tt

    read = tt.imagemetadata.ImageMetadataReader.get_reader

    def read_and_save():
        with read(source) as r:
            r.save(target)

    libc = ctypes.CDLL(None)
    libc.malloc_trim(0)  # what was freed goes back to the system: the call's own pages are new
    with open("/proc/self/clear_refs", "w") as f:
        f.write("5")  # the high-water mark starts again from what is resident now
    start = status("VmRSS")
    read_and_save()
    peak = max(status("VmHWM") - start, 0)
    rounds = [(spent(read_and_save), spent(lambda: walk(source, target + ".walk"))) for _ in range(RUNS)]
    return min(r[0] for r in rounds), min(r[1] for r in rounds), peak


def verdict(reader_seconds, walk_seconds, peak, size):
    """What fails the run: the reader slower than the walk, its peak above twice the file."""
    out = []
    if reader_seconds > walk_seconds:
        out.append("the reader is slower than the walk")
    if peak > 2 * size:
        out.append("the reader's peak is above twice the file")
    return out


def main(size):
    folder = tempfile.mkdtemp()
    try:
        source, target = os.path.join(folder, "photo.png"), os.path.join(folder, "saved.png")
        with open(source, "wb") as f:
            f.write(photo(size))
        size = os.path.getsize(source)
        r = subprocess.run([sys.executable, __file__, "--child", source, target], capture_output=True, text=True)
        if r.returncode != 0:
            print("the reader failed: %s" % r.stderr.strip(), file=sys.stderr)
            return 1
        reader_seconds, walk_seconds, peak = json.loads(r.stdout)
        for made, by in ((target, "reader"), (target + ".walk", "walk")):
            with open(source, "rb") as a, open(made, "rb") as b:
                if a.read() != b.read():
                    print("the %s saved another file" % by, file=sys.stderr)
                    return 1
    finally:
        shutil.rmtree(folder, True)
    failures = verdict(reader_seconds, walk_seconds, peak, size)
    print("%-26s %9s %11s %11s %12s" % ("PNG image, read and saved", "MB", "reader ms", "walk ms", "peak / file"))
    print("%-26s %9.1f %11.1f %11.1f %12.2f %s" % ("noise, IDATs of 8 KiB", size / MB, reader_seconds * 1e3,
                                                   walk_seconds * 1e3, peak / size, "!" if failures else ""))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--child"]:
        print(json.dumps(child(args[1], args[2])))
        sys.exit(0)
    if args[:1] in (["-h"], ["--help"]):
        print(__doc__)
        sys.exit(0)
    sys.exit(main(int(float(args[0]) * MB) if args else 50 * MB))
