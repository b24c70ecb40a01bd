"""The I/O module: its initialisation, the binary reader and writer over Python streams and files (the
stream kept by a counted reference while they hold it), the stream classes on the stream wrapper, the
overload groups of write and set_value_at, the line index and the output buffer."""
import gc
import io
import math
import sys

import pytest

import tarnex.terrava as tt

cio = tt.common.io
W = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Common.WrpNs_IO."
WRITER = W + "WrpCs_BinaryDa_38796D23"
CLASSES = ["BinaryDataReader", "BinaryDataWriter", "BomStream", "BufferingReadStream", "EventableStream",
           "IndexableStreamReader", "OutputBuffer", "TextIndex", "XmlReplacedStreamReader"]
DISPOSABLE = {tt._wrpgen._interop._IDisposableWrapper}


def test_module_contents_marks_and_sets():
    assert cio.__package__ == "tarnex.terrava.common" and "__path__" not in vars(cio)
    assert [k for k in vars(cio) if not k.startswith("__")] == ["ByteOrder"] + CLASSES
    assert [(m.name, m.value) for m in cio.ByteOrder] == [("LITTLE_ENDIAN", 0), ("BIG_ENDIAN", 1)]
    for name in CLASSES:
        d = vars(getattr(cio, name))
        assert d["_tarnex_clr_host"] is None and d["_tarnex_clr_castable_obj"] is None
        stream = name in ("BomStream", "BufferingReadStream", "EventableStream")
        plain = name in ("OutputBuffer", "TextIndex")
        assert d.get("_additional_interfaces") == (None if plain else DISPOSABLE)
        assert d.get("_implicit_interfaces") == (None if plain or stream else DISPOSABLE)
        assert issubclass(getattr(cio, name), tt._wrpgen._interop._StreamWrapper) == stream


@pytest.mark.parametrize("order", ["little_endian", "big_endian"])
def test_round_trip_through_bytesio(order):
    buf = io.BytesIO()
    values = [("s_byte", -5), ("int16", -300), ("int32", 70000), ("int64", -2 ** 40), ("double", 0.1),
              ("single", 1.5), ("byte", 200)]
    with getattr(cio.BinaryDataWriter, order)(output=buf, leave_open=True) as w:
        assert w.is_little_endian == (order == "little_endian") and w.base_stream is buf
        for _, v in values:
            w.write(v)
    assert len(buf.getvalue()) == 1 + 2 + 4 + 8 + 4 + 4 + 2  # 0.1 and 200: single and 16-bit overloads
    buf.seek(0)
    r = getattr(cio.BinaryDataReader, order)(buf, True)
    read = [r.read_s_byte(), r.read_int16(), r.read_int32(), r.read_int64(), r.read_single(), r.read_single(),
            r.read_int16()]
    assert read[:4] == [-5, -300, 70000, -2 ** 40] and read[5:] == [1.5, 200]
    assert read[4] == pytest.approx(0.1, rel=1e-7) and read[4] != 0.1
    with pytest.raises(RuntimeError, match="EndOfStreamException"):
        r.read_byte()


def test_round_trip_through_a_real_file(tmp_path):
    path = tmp_path / "data.bin"
    with open(path, "wb") as f:
        with cio.BinaryDataWriter.big_endian(f, True) as w:
            w.write(2 ** 31)
            w.write(True)
    assert path.read_bytes() == b"\x00\x00\x00\x00\x80\x00\x00\x00\x01"
    with open(path, "rb") as f:
        r = cio.BinaryDataReader.create(cio.ByteOrder.BIG_ENDIAN, cio.BufferingReadStream(f), False)
        assert (r.read_int64(), r.read_byte(), r.is_little_endian) == (2 ** 31, 1, False)
        assert type(r.base_stream) is cio.BufferingReadStream


def test_the_stream_is_kept_while_held_and_released_after_with():
    buf = io.BytesIO(b"\x01\x02")
    base = sys.getrefcount(buf)
    reader = cio.BinaryDataReader.little_endian(buf, True)
    assert sys.getrefcount(buf) == base + 1
    with reader:
        assert reader.read_u_int16() == 0x0201
    assert sys.getrefcount(buf) == base and not buf.closed  # disposed: let go, left open
    with pytest.raises(RuntimeError, match="ObjectDisposedException"):
        reader.read_byte()
    other = cio.BinaryDataReader.little_endian(buf, False)
    del other
    gc.collect()
    assert sys.getrefcount(buf) == base and not buf.closed  # freed without disposal: let go only
    with cio.BinaryDataReader.little_endian(buf, False):
        pass
    assert buf.closed  # disposed without leave_open: closed


def test_writer_refusals():
    with pytest.raises(TypeError, match="can't build bool from 'int'"):
        cio.BinaryDataWriter.little_endian(io.BytesIO(), 1)
    with pytest.raises(TypeError, match="can't build ByteOrder value from 'int'"):
        cio.BinaryDataReader.create(0, io.BytesIO(), True)
    with pytest.raises(TypeError, match="can't build Stream from 'str'"):
        cio.BinaryDataReader.little_endian("data.bin", True)
    with open(__file__) as text:
        with pytest.raises(TypeError, match="can't build Stream from '_io.TextIOWrapper'"):
            cio.BinaryDataReader.little_endian(text, True)


@pytest.mark.parametrize("value, attempt, shown", [
    (True, 1, "True"), (127, 0, "127"), (-128, 0, "-128"), (128, 2, "128"), (200, 2, "200"), (-129, 2, "-129"),
    (70000, 3, "70000"), (2 ** 40, 4, str(2 ** 40)), (2 ** 63, 5, repr(float(2 ** 63))), (1.5, 5, "1.5"),
    (1e300, 5, "inf"), (-1e300, 5, "-inf"),
])
def test_write_overload_choice(here, value, attempt, shown):
    r = here("import io, tarnex.terrava as tt\n"
            "tt.common.io.BinaryDataWriter.little_endian(io.BytesIO(), True).write(value=%r)" % value)
    assert r.returncode == 0, r.stderr
    assert [(x[2], x[4]) for x in r.log.calls(WRITER) if "Write" in x[2]] == [("call_%03d_Write" % attempt, shown)]


@pytest.mark.parametrize("args", ["2 ** 64", "'x'", "None", "-2 ** 63 - 1", "other=1"])
def test_write_lists_eleven_messages(args):
    w = cio.BinaryDataWriter.little_endian(io.BytesIO(), True)
    with pytest.raises(TypeError) as e:
        eval("w.write(%s)" % args)
    assert len(e.value.args[0]) == 11 and all(isinstance(m, str) for m in e.value.args[0])


def test_single_narrowing_becomes_infinity():
    buf = io.BytesIO()
    cio.BinaryDataWriter.little_endian(buf, True).write(-1e39)
    buf.seek(0)
    assert cio.BinaryDataReader.little_endian(buf, True).read_single() == -math.inf


def test_bom_stream_skips_the_mark_and_is_a_stream_wrapper():
    s = cio.BomStream(io.BytesIO(b"\xef\xbb\xbfabc"))
    assert isinstance(s, tt._wrpgen._interop._StreamWrapper) and s.bom_offset == 3 and s.read() == b"abc"
    assert cio.BomStream(io.BytesIO(b"\xff\xfeab")).bom_offset == 2
    assert cio.BomStream(io.BytesIO(b"ab")).read() == b"ab"
    s.close()
    assert s.closed and s.close() is None
    r = cio.BinaryDataReader.little_endian(cio.BomStream(io.BytesIO(b"\x05")), True)
    assert r.read_byte() == 5
    with pytest.raises(TypeError, match="can't build Stream from 'int'"):
        cio.BomStream(3)
    with pytest.raises(TypeError, match="can't build BomStream value from '_io.BytesIO'"):
        cio.IndexableStreamReader(io.BytesIO())
    with cio.IndexableStreamReader(cio.BomStream(io.BytesIO(b"\xef\xbb\xbfx"))) as reader:
        reader.set_symbol_to_replace_illegal("?")
        offsets = reader.offsets_pos
        assert type(offsets) is tt._wrpgen._generic._IReadOnlyListWrapper_E7C32114 and list(offsets) == [3]
        assert offsets is not reader.offsets_pos and reader.offsets_pos[0] == 3
        for words in ([], (), None):
            assert reader.set_split_settings(words) is None
        with pytest.raises(TypeError, match="can't build Array value from 'int'"):
            reader.set_split_settings(5)
        with pytest.raises(TypeError, match="string must contain one UTF-16 code unit"):
            reader.set_symbol_to_replace_illegal("\U0001F600")


def test_a_stream_passed_to_a_reader_crosses_as_its_handle(here):
    r = here("import io, tarnex.terrava as tt\ns = tt.common.io.BomStream(io.BytesIO())\n"
            "tt.common.io.BinaryDataReader.little_endian(s, True)")
    assert r.returncode == 0, r.stderr
    assert [x[3].split(":")[0] for x in r.log.calls(W + "WrpCs_BinaryDa_6A36B528", "call_000_LittleEndian")] == ["0"]
    assert [x[3].split(":")[0] for x in r.log.calls(W + "WrpCs_BomStrea_44949BE8", "ctor_000_BomStream")] == ["2"]


@pytest.mark.parametrize("args, attempt", [("0, 1.5, False", 0), ("0, 7, True", 0), ("0, b'ab'", 2),
                                           ("offset=0, bytes=bytearray(b'ab')", 2), ("0, memoryview(b'ab')", 2)])
def test_set_value_at_overload_choice(here, args, attempt):
    r = here("import tarnex.terrava as tt\ntt.common.io.OutputBuffer(4).set_value_at(%s)" % args)
    assert r.returncode == 0, r.stderr
    calls = [x[2] for x in r.log.calls(W + "WrpCs_OutputBu_BFA82FE0") if "SetValueAt" in x[2]]
    assert calls == ["call_%03d_SetValueAt" % attempt]


def test_no_bytes_into_an_empty_output_buffer():
    b = cio.OutputBuffer(initial_size=0)
    b.set_value_at(0, b"")
    assert b.size == 0


def test_output_buffer():
    b = cio.OutputBuffer(initial_size=4)
    b.set_value_at(0, 1.0, True)
    b.set_value_at(8, b"xy")
    assert b.size == 10
    out = io.BytesIO()
    b.write_to_stream(out)
    assert out.getvalue() == b"\x3f\xf0" + b"\0" * 6 + b"xy"
    with pytest.raises(TypeError) as e:
        b.set_value_at(0, None, False)
    assert len(e.value.args[0]) == 3
    with pytest.raises(TypeError) as e:
        b.set_value_at(0, memoryview(b"abcd")[::2])
    assert e.value.args[0][2] == "can't get internal buffer"
    with pytest.raises(TypeError) as e:
        b.set_value_at(2 ** 40, 1.0, False)
    assert e.value.args[0][:2] == ["value '%d' is out of the INT32 range" % 2 ** 40] * 2
    b.reset_and_fix_size(size_limit=2)
    assert b.size == 0
    with pytest.raises(RuntimeError,
            match=r"^Proxy error\(ArgumentOutOfRangeException\): Specified argument was out of the range of valid "
                  r"values\. \(Parameter 'offset'\)$"):
        b.set_value_at(0, 1.0, False)


def test_text_index_and_xml_reader():
    t = cio.TextIndex(io.BytesIO(b"one\r\ntwo\nthree"), buffer_size=16)
    assert (t.read_line(), t.position, t.read_line(), t.read_line(), t.read_line()) == ("one", 5, "two", "three", None)
    assert t.end_of_stream is True
    t.position = 5
    assert t.read_line() == "two" and t.end_of_stream is False
    with pytest.raises(TypeError, match="integer argument expected, got 'bool'"):
        t.position = True
    with pytest.raises(TypeError,
            match=r"^cannot delete the property 'position' of 'tarnex\.terrava\.common\.io\.TextIndex' objects$"):
        del t.position
    with pytest.raises(OverflowError, match="out of the INT32 range"):
        cio.TextIndex(io.BytesIO(), 2 ** 40)
    assert not hasattr(t, "__enter__")
    with cio.XmlReplacedStreamReader(io.BytesIO(b"<a/>"), None, True) as x:
        x.set_symbol_to_replace_illegal("_")
    with pytest.raises(TypeError) as e:
        cio.XmlReplacedStreamReader(io.BytesIO(), "utf-8", 1)
    assert len(e.value.args[0]) == 2


@pytest.mark.parametrize("let_go", ["close", "with", "del"])
def test_a_stream_made_over_a_python_stream_keeps_it_until_closed_disposed_or_freed(let_go):
    buf = io.BytesIO(b"abc")
    base = sys.getrefcount(buf)
    s = cio.BufferingReadStream(buf)
    assert sys.getrefcount(buf) == base + 1
    if let_go == "close":
        s.close()
    elif let_go == "with":
        with s:
            assert s.read(1) == b"a"
    else:
        del s
        gc.collect()
    assert sys.getrefcount(buf) == base
    assert buf.closed == (let_go != "del")  # closing or disposing the stream closes what it was made over
