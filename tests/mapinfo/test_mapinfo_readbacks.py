"""What the MIF token factories, the default token, the tokenizer's seek, the readers made over a file and a
polygon's rings keep, read back through the tokens, the tokenizer's place and the readers' properties."""
import os
import tempfile

import tarnex.terrava as tt
from readback_checks import row, test_reads_back

mi = tt.common.formats.mapinfo
go, ic = mi.graphicalobjects, mi.interchangeformat
T = ic.MifTokenType


def over(text, make):
    """What `make(path)` gives over a file holding `text`; the readers read their file whole when made, so
    the file goes right after."""
    fd, path = tempfile.mkstemp(suffix=".mif")
    try:
        os.write(fd, text.encode())
        os.close(fd)
        return make(path)
    finally:
        os.unlink(path)


MIF = "Version 450\nCharset Neutral\nDelimiter ;\nCoordSys 12\nColumn Name Char 10 0\nColumn Depth Float 0 0\n" \
      "Common 5\nPoint\nRegion\n"
TOKENS = "Version 300\nCharset \"A\"\nPline 2\nData\n"
TOKEN = "(t.token_type, t.text)"

READBACKS = [
    # Tokens: each factory its own type, with the text given.
    row("token number", "t = ic.MifToken.number('1.5')", TOKEN, (T.NUMBER, "1.5")),
    row("token string", "t = ic.MifToken.string('harbour')", TOKEN, (T.STRING, "harbour")),
    row("token keyword", "t = ic.MifToken.keyword('Pline')", TOKEN, (T.KEYWORD, "Pline")),
    row("token made: the default token", "t = ic.MifToken()", TOKEN, (T.NEWLINE, None)),
    # The tokenizer: seek sets the place and the line, each its own.
    row("tokenizer made: at the start", "tok = over(TOKENS, ic.MifTokenizer)", "(tok.position, tok.line_number)",
        (0, 1)),
    row("tokenizer seek", "tok = over(TOKENS, ic.MifTokenizer); tok.seek(24, 3)",
        "(tok.position, tok.line_number, tok.read_keyword('a shape'))", (24, 3, "Pline")),
    # A MIF reader keeps what its file's directives say.
    row("mif reader header", "r = over(MIF, ic.MifReader)", "(r.version, r.charset_encoding, r.delimiter)",
        (450, "Neutral", ";")),
    row("mif reader coordinate system", "r = over(MIF, ic.MifReader)", "r.coordinate_system.projection_id", 12),
    row("mif reader columns", "r = over(MIF, ic.MifReader)", "[(c.name, c.column_type) for c in r.columns]",
        [("Name", mi.ColumnType.CHAR), ("Depth", mi.ColumnType.FLOAT)]),
    row("mif reader common type", "r = over(MIF, ic.MifReader)", "r.common_graphical_objects_type",
        go.GraphicalObjectType.REGION),
    row("mif reader objects", "r = over(MIF, ic.MifReader)", "[o.graphical_object_type for o in r]",
        [go.GraphicalObjectType.POINT, go.GraphicalObjectType.REGION]),
    # A MID reader splits its rows at the separator it is given.
    row("mid reader separator", "rows = list(over('abc;12;1.5\\nxyz;7;2\\n', lambda p: ic.MidReader(p, ';', 'utf-8')))",
        "[(r.row_number, r.fields_count, r.read_character(0), r.read_float(2)) for r in rows]",
        [(1, 3, "abc", 1.5), (2, 3, "xyz", 2.0)]),
    row("mid reader another separator", "rows = list(over('abc;12\\n', lambda p: ic.MidReader(p, ',', 'utf-8')))",
        "[(r.fields_count, r.read_character(0)) for r in rows]", [(1, "abc;12")]),
    # A polygon's rings: given by shape, handed back as given; from a managed list, its rings.
    row("polygon rings given by shape", "p = go.Polygon(); rings = [[tt.common.Coordinate(1, 2)]]; "
        "p.interior_rings = rings", "p.interior_rings is rings", True),
    row("polygon rings replaced", "p = go.Polygon(); p.interior_rings = [[tt.common.Coordinate(1, 2)]]; "
        "p.interior_rings = None", "p.interior_rings", None),
]

NAMES = {"tt": tt, "mi": mi, "go": go, "ic": ic, "T": T, "over": over, "MIF": MIF,
                                   "TOKENS": TOKENS}
