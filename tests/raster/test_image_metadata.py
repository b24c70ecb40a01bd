"""The image metadata module over PNG images the tests make: the five by-reference methods with the list
they are given (on success, on failure and for an empty slot), dates of every kind, the save and get_reader
groups with paths and streams, and the module's shape."""
import datetime
import io
import struct
import zlib

import pytest

import calendar_days
import standin
import tarnex.terrava as tt
from support import balanced

im = tt.imagemetadata
Reader = im.ImageMetadataReader
CLS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_ImageMetadata.WrpCs_ImageMet_982635A1"
UTC = datetime.timezone.utc


def png(width=4, height=3, **texts):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    for key, text in texts.items():
        out += chunk(b"tEXt", key.encode("latin-1") + b"\0" + text.encode("latin-1"))
    return out + chunk(b"IDAT", zlib.compress(b"\0" * (width * 3 + 1) * height)) + chunk(b"IEND", b"")


@pytest.fixture
def image(tmp_path):
    path = tmp_path / "a.png"
    path.write_bytes(png(Artist="Ann", ModifyDate="2024-05-06T07:08:09+02:00", GeoLocation="1.5,2.25"))
    return str(path)


@pytest.fixture
def reader(image):
    with Reader.get_reader(image) as r:
        yield r


def test_the_module_holds_the_format_and_four_classes():
    assert [k for k in vars(im) if not k.startswith("__")] == [
        "ImageFormat", "GeoLocation", "ImageData", "ImageMetadataReader", "ImageSize"]
    assert im.__package__ == "tarnex.terrava" and "__path__" not in vars(im)
    assert vars(Reader)["_additional_interfaces"] == {tt._wrpgen._interop._IDisposableWrapper}
    assert vars(Reader)["_implicit_interfaces"] == vars(Reader)["_additional_interfaces"]
    assert im.ImageFormat(9) is im.ImageFormat.ICON and im.ImageFormat.PNG == 6


@pytest.mark.parametrize("holder, after", [
    ([], ["Ann"]), ([None], ["Ann"]), (["Bob"], ["Ann"]), (["Bob", "Cid"], ["Ann", "Cid"]),
])
def test_a_found_string_goes_into_element_0(reader, holder, after):
    assert reader.try_get_artist(holder) is True and holder == after


@pytest.mark.parametrize("holder, after", [([], [None]), ([None], [None]), (["in"], ["in"])])
def test_the_output_goes_into_the_holder_also_on_false(reader, holder, after):
    assert reader.try_get_description(description=holder) is False and holder == after


@pytest.mark.parametrize("holder, message", [
    ((), "argument should be empty list or list contains default value, not 'tuple'"),
    (None, "argument should be empty list or list contains default value, not 'NoneType'"),
    (type("Sub", (list,), {})(), "argument should be empty list or list contains default value, not 'Sub'"),
    ([1], "can't build String from 'int'"),
])
def test_holders_that_are_refused(reader, holder, message, no_leak):
    with pytest.raises(TypeError) as e:
        reader.try_get_artist(holder)
    assert str(e.value) == message
    if type(holder) is list:
        assert holder == [1]


def test_an_output_slot_left_empty_reaches_the_list_as_none(image):
    with Reader.get_reader(image) as r:
        standin.set_behaviour(standin.handle_of(r), "null_output")
        holder = ["x"]
        assert r.try_get_artist(holder) is False and holder == [None]


def test_a_managed_failure_leaves_the_holder_unchanged(reader):
    holder = ["x"]
    with standin.throwing(CLS, "call_000_TryGetArtist", "IOException", "gone"):
        with pytest.raises(RuntimeError, match=r"^Proxy error\(IOException\): gone$"):
            reader.try_get_artist(holder)
    assert holder == ["x"]


# Every day and time of the calendar's edges, as UTC.
CALENDAR = [(text + "Z", moment and moment.replace(tzinfo=UTC)) for text, moment in calendar_days.moments("T")]


@pytest.mark.parametrize("stored, expected", [
    ("2024-05-06T07:08:09+02:00",
     datetime.datetime(2024, 5, 6, 7, 8, 9, tzinfo=datetime.timezone(datetime.timedelta(hours=2)))),
    ("2024-05-06T07:08:09.25Z", datetime.datetime(2024, 5, 6, 7, 8, 9, 250000, tzinfo=UTC)),
    ("0001-01-01T00:00:00", datetime.datetime(1, 1, 1)),
    ("2024-02-29T23:59:59-14:00",
     datetime.datetime(2024, 2, 29, 23, 59, 59, tzinfo=datetime.timezone(-datetime.timedelta(hours=14)))),
] + [row for row in CALENDAR if row[1]])
def test_dates_of_every_kind(tmp_path, stored, expected):
    path = tmp_path / "d.png"
    path.write_bytes(png(ModifyDate=stored))
    with Reader.get_reader(str(path)) as r:
        holder = []
        assert r.try_get_modify_date(holder) is True and holder == [expected]
        assert r.read_data().modify_date == expected
        assert str(r.read_data().modify_date.tzinfo) == str(expected.tzinfo)


def zone(hours, minutes=0):
    return datetime.timezone(datetime.timedelta(hours=hours, minutes=minutes))


# The forms of ISO 8601 the reader takes (README), each with the moment it names: a day alone (its midnight, of no
# kind), a time to the minute or to the second with its fraction (digits past the seventh dropped), then "Z", an
# offset or nothing.
DATE_FORMS = [
    ("2024-02-29", datetime.datetime(2024, 2, 29)),
    ("2000-02-29", datetime.datetime(2000, 2, 29)),
    ("0001-01-01", datetime.datetime(1, 1, 1)),
    ("9999-12-31", datetime.datetime(9999, 12, 31)),
    ("2024-02-29T23:59", datetime.datetime(2024, 2, 29, 23, 59)),
    ("2024-02-29T00:00Z", datetime.datetime(2024, 2, 29, tzinfo=UTC)),
    ("2024-02-29T05:06+05:30", datetime.datetime(2024, 2, 29, 5, 6, tzinfo=zone(5, 30))),
    ("2024-02-29T23:59-14:00", datetime.datetime(2024, 2, 29, 23, 59, tzinfo=zone(-14))),
    ("2024-02-29T23:59:58", datetime.datetime(2024, 2, 29, 23, 59, 58)),
    ("2024-02-29T23:59:59.9999999Z", datetime.datetime(2024, 2, 29, 23, 59, 59, 999999, tzinfo=UTC)),
    ("2024-02-29T01:02:03.123456789+01:00", datetime.datetime(2024, 2, 29, 1, 2, 3, 123456, tzinfo=zone(1))),
    ("2024-02-29T01:02:03.5", datetime.datetime(2024, 2, 29, 1, 2, 3, 500000)),
]


def written_date(moment):
    """The text a date is written as: the fullest form, to the tick, "Z" after a moment of a zone (which the
    module passes as its UTC instant)."""
    if moment.tzinfo is not None:
        moment = moment.astimezone(UTC)
    return "%04d-%02d-%02dT%02d:%02d:%02d.%07d%s" % (
        moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second, moment.microsecond * 10,
        "" if moment.tzinfo is None else "Z")


@pytest.mark.parametrize("stored, expected", DATE_FORMS, ids=[r[0] for r in DATE_FORMS])
def test_each_date_form_reads_and_is_written_back(tmp_path, stored, expected):
    with Reader.get_reader(io.BytesIO(png(ModifyDate=stored))) as r:
        holder = []
        assert r.try_get_modify_date(holder) is True and holder == [expected]
        assert str(holder[0].tzinfo) == str(expected.tzinfo)
        r.set_modify_date(holder[0])
        out = io.BytesIO()
        r.save(out)
    assert text_chunks(out.getvalue())["ModifyDate"] == written_date(expected)
    with Reader.get_reader(io.BytesIO(out.getvalue())) as again:
        holder = []
        assert again.try_get_modify_date(holder) is True and holder == [expected]
        assert (holder[0].tzinfo is None) == (expected.tzinfo is None)


@pytest.mark.parametrize("stored", ["2024-05-06T07:08:09+82:00", "2024-05-06T07:08:09-14:01", "2023-02-29T07:08:09",
                                    "2024-04-31T07:08:09", "2024-05-06T24:00:00", "2024-05-06T07:60:09Z",
                                    "2024-05-06T07:08:-1", "2024-05-06T07:08:09+02:00:00",
                                    # the forms' neighbours: a day and a time cut short, an hour alone, a fraction
                                    # of a minute, a day of another year's leap day, a time after a space
                                    "2023-02-29", "1900-02-29", "2024-02-29T", "2024-02-29T23", "2024-02-29T23:",
                                    "2024-02-29T23:59.5", "2024-02-29T24:00", "2024-02-29 23:59", "2024-02-29T23:59:"]
                         + [text for text, moment in CALENDAR if not moment])
def test_a_date_that_does_not_exist_is_none(tmp_path, stored):
    path = tmp_path / "d.png"
    path.write_bytes(png(ModifyDate=stored))
    with Reader.get_reader(str(path)) as r:
        given = datetime.datetime(2000, 1, 2, tzinfo=UTC)
        holder = [given]
        assert r.try_get_modify_date(holder) is False and holder == [given]
        assert r.read_data().modify_date == datetime.datetime(1, 1, 1)


def test_a_missing_date_gives_back_its_input(run, tmp_path):
    path = tmp_path / "n.png"
    path.write_bytes(png())
    p = run("""
import datetime, tarnex.terrava as tt
r = tt.imagemetadata.ImageMetadataReader.get_reader(%r)
for holder in ([], [datetime.datetime(2000, 1, 2, 3, 4, 5, tzinfo=datetime.timezone.utc)]):
    print(r.try_get_modify_date(holder), holder)
""" % str(path))
    assert p.returncode == 0, p.stderr
    assert p.stdout.splitlines() == [
        "False [datetime.datetime(1, 1, 1, 0, 0)]",
        "False [datetime.datetime(2000, 1, 2, 3, 4, 5, tzinfo=datetime.timezone.utc)]"]
    ticks = [c[4] for c in p.log.calls(CLS, "call_000_TryGetModifyDate")]
    since = datetime.datetime(2000, 1, 2, 3, 4, 5) - datetime.datetime(1, 1, 1)
    assert ticks == ["0", str(since // datetime.timedelta(microseconds=1) * 10 | 1 << 62)]


def test_object_outputs_are_new_wrappers_and_leave_no_handle(reader):
    def use():
        size = []
        assert reader.try_get_image_size(size) is True and type(size[0]) is im.ImageSize
        assert (size[0].width, size[0].height) == (4, 3)
        given = size[0]
        assert reader.try_get_image_size(size) is True and size[0] is not given
        location = [None]
        assert reader.try_get_geo_location(location) is True
        assert (location[0].latitude, location[0].longitude) == (1.5, 2.25)
        with pytest.raises(TypeError, match="^can't build ImageSize value from "
                                            "'tarnex.terrava.imagemetadata.GeoLocation'$"):
            reader.try_get_image_size([location[0]])

    with balanced():
        use()


# A side of 0 gives an IHDR chunk no reader takes, nor this one: refused as a negative side is, the image left as it
# was; a side of 1 and the largest of a signed 32-bit integer are the last sizes kept.
@pytest.mark.parametrize("width, height, refusal", [
    (0, 7, "Positive number required. (Parameter 'width')"),
    (5, 0, "Positive number required. (Parameter 'height')"),
    (0, 0, "Positive number required. (Parameter 'width')"),
    (-1, 7, "The size cannot be negative."),
    (0, -2147483648, "The size cannot be negative."),
])
def test_a_side_below_1_is_refused_and_the_image_kept(image, width, height, refusal):
    with Reader.get_reader(image) as r:
        with pytest.raises(RuntimeError) as e:
            r.set_image_size(width, height)
        assert str(e.value) == "Proxy error(ArgumentOutOfRangeException): " + refusal
        size = []
        assert r.try_get_image_size(size) is True and (size[0].width, size[0].height) == (4, 3)
        out = io.BytesIO()
        r.save(out)
    with open(image, "rb") as f:
        assert out.getvalue() == f.read()


@pytest.mark.parametrize("width, height", [(1, 1), (2 ** 31 - 1, 1), (1, 2 ** 31 - 1)])
def test_the_least_and_largest_sides_are_saved_and_read_back(image, width, height):
    with Reader.get_reader(image) as r:
        r.set_image_size(width, height)
        out = io.BytesIO()
        r.save(out)
    assert out.getvalue()[16:24] == struct.pack(">II", width, height)
    with Reader.get_reader(io.BytesIO(out.getvalue())) as again:
        size = []
        assert again.try_get_image_size(size) is True and (size[0].width, size[0].height) == (width, height)


def test_a_release_slot_holding_another_handle_is_released(reader):
    standin.set_behaviour(standin.handle_of(reader), "pin_extra")

    def use():
        holder = []
        assert reader.try_get_image_size(holder) is True and holder[0].width == 4

    with balanced():
        use()


def test_a_failed_object_output_releases_its_handle(reader):
    def use():
        holder = []
        with standin.throwing(CLS, "call_000_TryGetGeoLocation", "IOException", "late"):
            with pytest.raises(RuntimeError, match=r"^Proxy error\(IOException\): late$"):
                reader.try_get_geo_location(holder)
        assert holder == []

    with balanced():
        use()


def test_values_are_set_saved_and_read_back(tmp_path, reader):
    reader.set_artist("Bob")
    reader.set_description(None)
    reader.set_modify_date(datetime.datetime(2020, 1, 2, 3, 4, 5, tzinfo=UTC))
    reader.set_image_size(7, 8)
    reader.set_geo_location(3, -4)
    with pytest.raises(OverflowError, match=r"^value '2147483648' is out of the INT32 range$"):
        reader.set_image_size(2 ** 31, 1)
    saved = tmp_path / "b.png"
    reader.save(str(saved), im.ImageFormat.PNG)
    stream = io.BytesIO()
    reader.save(stream)
    assert stream.getvalue() == saved.read_bytes()
    with Reader.get_reader(io.BufferedReader(io.BytesIO(stream.getvalue()))) as again:
        data = again.read_data()
        assert (data.artist, data.description, data.image_size.width, data.image_size.height) == ("Bob", None, 7, 8)
        assert data.modify_date == datetime.datetime(2020, 1, 2, 3, 4, 5, tzinfo=UTC)
        assert (data.geo_location.latitude, data.geo_location.longitude) == (3.0, -4.0)
        with pytest.raises(AttributeError, match=r"^attribute 'artist' of 'tarnex\.terrava\.imagemetadata\.ImageData' "
                                                 "objects is not writable$"):
            data.artist = "x"


def test_the_save_and_get_reader_groups(here, image):
    p = here("""
import io, sys, tarnex.terrava as tt
im = tt.imagemetadata
r = im.ImageMetadataReader.get_reader(%r)
r.save(io.BytesIO())
r.save(io.BytesIO(), im.ImageFormat.PNG)
r.save(file_name=%r, format=im.ImageFormat.PNG)
r.save(file_name=%r)
stream = io.BytesIO()
r.save(format=im.ImageFormat.PNG, stream=stream)
print(stream.getvalue()[:4] == b"\\x89PNG", sys.getrefcount(stream))
for bad in (lambda: r.save("x", 6), lambda: im.ImageMetadataReader.get_reader(1)):
    try:
        bad()
    except TypeError as e:
        print(len(e.args[0]), e.args[0][1])
for use in (lambda: r.save(io.BytesIO(), im.ImageFormat.GIF), lambda: im.ImageMetadataReader.get_reader(None)):
    try:
        use()
    except RuntimeError as e:
        print(e)
with open(%r, "rb") as f:
    print(im.ImageMetadataReader.get_reader(f).read_data().artist)
""" % (image, image + ".2", image + ".3", image))
    assert p.returncode == 0, p.stderr
    assert p.stdout.splitlines() == [
        "True 2",  # written in the format given, and no longer held
        "4 can't build ImageFormat value from 'int'",
        "2 can't build Stream from 'int'",
        "Proxy error(NotSupportedException): The format 4 is not supported.",
        "Proxy error(ArgumentNullException): Value cannot be null. (Parameter 'fileName')",
        "Ann"]
    entries = [c[2] for c in p.log.calls(CLS) if c[2].endswith(("_Save", "_GetReader"))]
    assert entries == ["call_000_GetReader", "call_002_Save", "call_003_Save", "call_001_Save", "call_000_Save",
                       "call_003_Save", "call_003_Save", "call_000_GetReader", "call_001_GetReader"]
    png = str(int(tt.imagemetadata.ImageFormat.PNG))
    assert [c[4:] for c in p.log.calls(CLS, "call_001_Save")] == [(repr(image + ".2"), png)]
    assert [c[4:] for c in p.log.calls(CLS, "call_000_Save")] == [(repr(image + ".3"),)]
    # The stream first, then the format's value, whatever the order of the keywords.
    assert [c[5:] for c in p.log.calls(CLS, "call_003_Save")] == [(png,), (png,), (str(int(im.ImageFormat.GIF)),)]


def text_chunks(data):
    """The tEXt chunks of PNG bytes, Latin-1: key -> text."""
    out, at = {}, 8
    while at + 8 <= len(data):
        (size,), kind = struct.unpack(">I", data[at:at + 4]), data[at + 4:at + 8]
        if kind == b"tEXt":
            key, _, text = data[at + 8:at + 8 + size].partition(b"\0")
            out[key.decode("latin-1")] = text.decode("latin-1")
        at += 12 + size
    return out


def digits(text):
    """The significant digits of a number's text: no sign, point, exponent, or zeros at either end."""
    return text.lower().lstrip("-").split("e")[0].replace(".", "").strip("0")


# Where 17 significant digits write more than reading back needs (0.1, 2^-24), the extremes of the range, whole
# numbers and a number at the edge of the full layout.
PLACES = [0.1, -0.3, 1 / 3, 51.9, 0.30000000000000004, 2.0 ** -24, 1e-300, 5e-324, 1.7976931348623157e308, 3.0,
          -250.0, 123456.789, 1e15, 0.0]


@pytest.mark.parametrize("x", PLACES, ids=repr)
def test_a_location_is_saved_in_the_shortest_digits_that_read_back(reader, x):
    reader.set_geo_location(x, -x)
    stream = io.BytesIO()
    reader.save(stream)
    latitude, longitude = text_chunks(stream.getvalue())["GeoLocation"].split(",")
    for text, value in ((latitude, x), (longitude, -x)):
        assert float(text) == value and digits(text) == digits(repr(value)), text


@pytest.mark.parametrize("text", ["Zoë Ångström", "Ωμέγα ✓ 地図", "map 🗺 \U0010fffd"], ids=["1-byte", "2-byte", "4-byte"])
def test_texts_of_every_width_come_back_whole(tmp_path, image, text):
    with Reader.get_reader(image) as r:
        holder = [text]
        assert r.try_get_description(holder) is False and holder == [text]  # the input given back
        r.set_artist(text)
        r.set_description(text)
        holder = [None]
        assert r.try_get_artist(holder) is True and holder == [text]
        saved = tmp_path / (text + ".png")
        r.save(str(saved))
    assert saved.exists()  # the file name too
    with Reader.get_reader(str(saved)) as again:
        data = again.read_data()
        assert (data.artist, data.description) == (text, text)
