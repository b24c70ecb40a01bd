"""Where Python's own `json` finds a GeoJSON text no UTF-8 or no JSON, and whether the reader's error names that
place. `json` names the start of the token it cannot read (a number, a literal, a string), the reader the
character where the text stops being JSON: both on the same line, within that token."""
import io
import json
import re

import tarnex.terrava as tt

FAILURE = re.compile(r"Proxy error\(FormatException\): Invalid GeoJSON geometry on line (\d+), column (\d+): (.*)\Z",
                     re.S)
NO_JSON = "the text is no JSON: "


def layer_of(data):
    """The GeoJSON layer over `data` (bytes, or text written as UTF-8)."""
    if isinstance(data, str):
        data = data.encode()
    source = tt.AbstractPath.from_stream(io.BytesIO(data))
    return tt.Drivers.geo_json.open_as_geo_json_layer(source, tt.formats.geojson.GeoJsonOptions())


def refusal(data):
    """The text of the error the open of `data` fails with."""
    try:
        with layer_of(data):
            pass
    except RuntimeError as e:
        return str(e)
    raise AssertionError("the open did not fail")


def offset_of(text, line, column):
    """The offset in `text` of a line and column counted from 1, the column in characters."""
    starts = [0] + [i + 1 for i, c in enumerate(text) if c == "\n"]
    return starts[line - 1] + column - 1


def named_where_json_stops(text, message, strict=None):
    """Whether `message` names, in the words of the reader's parser, the place where `json` stops reading `text`
    (`strict`: the offset json finds no JSON at, for what it takes beyond the grammar, a NaN)."""
    m = FAILURE.match(message)
    if not m or not m[3].startswith(NO_JSON) or len(m[3]) == len(NO_JSON):
        return False
    ours = offset_of(text, int(m[1]), int(m[2]))
    if strict is not None:
        return ours == strict
    try:
        json.loads(text)
    except json.JSONDecodeError as e:
        theirs, unterminated = e.pos, e.msg.startswith("Unterminated string")
        if e.msg.startswith("Illegal trailing comma"):
            # json from 3.13 on names the comma; the text stops being JSON at the bracket after it, as before
            theirs = len(text) - len(text[theirs + 1:].lstrip(" \t\r\n"))
    else:
        return False
    low, high = sorted((ours, theirs))
    between = text[low:high]
    return "\n" not in between and (unterminated or not re.search(r'[\s,:\[\]{}"]', between))


def utf8_refusal(data):
    """The error of a text that is no UTF-8: the line and column (in characters) of the first byte Python's
    UTF-8 codec cannot decode, where `json` stops too. (`json` decodes bytes letting surrogates pass, which
    UTF-8 does not encode: those the codec refuses.)"""
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as e:
        start = e.start
    else:
        raise AssertionError("the text is UTF-8")
    line_start = data.rfind(b"\n", 0, start) + 1
    return ("Proxy error(FormatException): Invalid GeoJSON geometry on line %d, column %d: the text is no UTF-8 at "
            "byte 0x%02X" % (data.count(b"\n", 0, start) + 1, len(data[line_start:start].decode()) + 1, data[start]))
