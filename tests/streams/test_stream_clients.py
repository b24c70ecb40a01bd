"""Managed streams of every kind in the hands of the standard library's and Pillow's clients of a binary file:
a text wrapper given no encoding, csv and json over one, and images saved into one. Such clients ask for a
file descriptor first and take io.UnsupportedOperation for "none": a managed stream refuses `fileno` with it."""
import csv
import io
import json
import locale

import pytest

import _standin_probe as probe
import tarnex.taskel as taskel
import tarnex.terrava as tt
from support import oracle

cio = tt.common.io
RW = taskel.FileAccess.ReadWrite
FILENO = "fileno method is not supported"
TABLE = b"name,value\r\nwell,3\r\n\xc3\xa9t\xc3\xa9,-2\r\n"  # csv's own line ends; one UTF-8 name


def on_file(tmp_path, data, open_path):
    path = tmp_path / "stream.bin"
    path.write_bytes(data)
    return open_path(str(path))


# Each kind of managed stream over `data`, made by make(tmp_path, data), and whether it can be written.
KINDS = {
    "managed memory stream": (lambda tmp, data: probe.wrap_collection(tt._wrpgen._interop._StreamWrapper,
                                                                      probe.new_stream(0, data)), True),
    "BomStream": (lambda tmp, data: cio.BomStream(io.BytesIO(data)), False),
    "BufferingReadStream": (lambda tmp, data: cio.BufferingReadStream(io.BytesIO(data)), False),
    "EventableStream": (lambda tmp, data: on_file(tmp, data, lambda p: tt.common.LocalFilePath(p).open(RW)), True),
    "DelayedReadWriteStream": (lambda tmp, data: on_file(tmp, data, lambda p: tt.common.formats.DelayedReadWriteStream
                                                         .create(tt.common.LocalFilePath(p), RW)), True),
    "file stream of an AbstractPath": (lambda tmp, data: on_file(tmp, data, lambda p: tt.AbstractPath
                                                                 .from_local_path(p).open(RW)), True),
}
WRITABLE = [k for k, (_, writable) in KINDS.items() if writable]


def stream(kind, tmp_path, data=b""):
    return KINDS[kind][0](tmp_path, data)


def written(s):
    """What a writable stream holds, read back from its start."""
    s.seek(0)
    return s.read()


@pytest.mark.parametrize("kind", KINDS)
def test_fileno_is_refused_as_an_unsupported_operation(no_leak, tmp_path, kind):
    s = stream(kind, tmp_path, b"abc")
    with s:
        with pytest.raises(io.UnsupportedOperation) as e:
            s.fileno()
        assert str(e.value) == FILENO and isinstance(e.value, ValueError) and isinstance(e.value, OSError)
    with pytest.raises(io.UnsupportedOperation, match="^%s$" % FILENO):  # closed, still the same answer
        s.fileno()
    del e


@pytest.mark.parametrize("kind", KINDS)
def test_a_text_wrapper_given_no_encoding_reads_it(no_leak, tmp_path, kind):
    expected = TABLE.decode(locale.getpreferredencoding(False), "replace")
    with io.TextIOWrapper(stream(kind, tmp_path, TABLE), errors="replace", newline="") as text:
        assert text.read() == expected
    with io.TextIOWrapper(stream(kind, tmp_path, TABLE), encoding="utf-8", newline="") as text:
        assert list(csv.reader(text)) == [["name", "value"], ["well", "3"], ["été", "-2"]]


@pytest.mark.parametrize("kind", KINDS)
def test_json_reads_it_as_bytes_and_through_a_text_wrapper(no_leak, tmp_path, kind):
    value = {"a": [1, 2.5, None], "b": "\u00e9\U0001f600"}
    data = json.dumps(value).encode("utf-8")
    with stream(kind, tmp_path, data) as s:
        assert json.load(s) == value
    with io.TextIOWrapper(stream(kind, tmp_path, data), encoding="utf-8") as text:
        assert json.load(text) == value


@pytest.mark.parametrize("kind", WRITABLE)
def test_a_text_wrapper_given_no_encoding_writes_it(no_leak, tmp_path, kind):
    s = stream(kind, tmp_path)
    text = io.TextIOWrapper(s, newline="")
    csv.writer(text).writerows([["name", "value"], ["well", 3]])
    json.dump({"k": [1, None]}, text)
    text.flush()
    expected = io.StringIO(newline="")
    csv.writer(expected).writerows([["name", "value"], ["well", 3]])
    json.dump({"k": [1, None]}, expected)
    assert written(s) == expected.getvalue().encode(text.encoding)
    text.close()
    assert s.closed


FORMATS = ["BMP", "PPM", "TIFF", "JPEG", "GIF", "PNG"]


@pytest.mark.parametrize("image_format", FORMATS)
@pytest.mark.parametrize("kind", WRITABLE)
def test_pillow_saves_an_image_into_it_as_into_a_bytes_file(no_leak, tmp_path, kind, image_format):
    Image = oracle("PIL.Image")
    picture = Image.new("RGB", (5, 3), (200, 30, 90))
    picture.putpixel((4, 2), (1, 2, 3))
    expected = io.BytesIO()
    picture.save(expected, image_format)
    with stream(kind, tmp_path) as s:
        picture.save(s, image_format)
        data = written(s)
    assert data == expected.getvalue()
    with Image.open(io.BytesIO(data)) as back:
        assert (back.format, back.size) == (image_format, (5, 3))
