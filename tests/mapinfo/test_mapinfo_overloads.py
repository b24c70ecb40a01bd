"""Every overload of the MapInfo members by its own arguments, as the managed library gives them: each runs its
own entry (see overload_checks)."""
from overload_checks import (test_every_overload_runs_its_own_entry, test_degenerate_input_is_refused,
    test_the_last_valid_input_is_accepted)

OVERLOADS = [
    ('common.formats.mapinfo.MapInfoException', '', ['-> ctor_000_MapInfoException',
        'message:String -> ctor_001_MapInfoException']),
    ('common.formats.mapinfo.graphicalobjects.None', 'equals', ['other:None -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Point', 'equals', ['other:Point -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.MultiPoint', 'equals', ['other:MultiPoint -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Line', 'equals', ['other:Line -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Text', 'equals', ['other:Text -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.GraphicalCollection', 'equals', ['other:GraphicalCollection -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Arc', 'equals', ['other:Arc -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Ellipse', 'equals', ['other:Ellipse -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Rectangle', 'equals', ['other:Rectangle -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.RoundedRectangle', 'equals', ['other:RoundedRectangle -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Polyline', 'equals', ['other:Polyline -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.graphicalobjects.Region', 'equals', ['other:Region -> call_000_Equals',
        'obj:Object -> call_001_Equals']),
    ('common.formats.mapinfo.interchangeformat.MifTokenizer', '', ['path:String -> ctor_000_MifTokenizer',
        'path:Tarnex.Terrava.Common.AbstractPathInternal -> ctor_001_MifTokenizer']),
    ('common.formats.mapinfo.interchangeformat.MifTokenizer', 'read_token', ['-> call_000_ReadToken',
        'expected_type:MifTokenType description:String -> call_001_ReadToken']),
    ('common.formats.mapinfo.interchangeformat.MidReader', '', ['path:String separator:Char encoding:String -> ctor_000_MidReader',
        'path:Tarnex.Terrava.Common.AbstractPathInternal separator:Char encoding:String -> ctor_001_MidReader']),
    ('common.formats.mapinfo.interchangeformat.MifReader', '', ['path:String -> ctor_000_MifReader',
        'path:Tarnex.Terrava.Common.AbstractPathInternal -> ctor_001_MifReader']),
    ('common.formats.mapinfo.styling.Brush', '', ['pattern:Int32 fore_color:Color back_color:Color? -> ctor_000_Brush',
        '-> ctor_001_Brush']),
    ('common.formats.mapinfo.styling.Color', '', ['r:Byte g:Byte b:Byte -> ctor_000_Color',
        '-> ctor_001_Color']),
    ('common.formats.mapinfo.styling.Pen', '', ['width:Int32 pattern:Int32 color:Color -> ctor_000_Pen',
        '-> ctor_001_Pen']),
    ('common.formats.mapinfo.styling.Symbol', '', ['shape:Int32 color:Color size:Int32 -> ctor_000_Symbol',
        '-> ctor_001_Symbol']),
    ('common.formats.mapinfo.tabformat.DatReader', 'open_native', ['path:String encoding:String columns:[Tarnex.Terrava.Common.Formats.MapInfo.Column] -> call_000_OpenNative',
        'path:Tarnex.Terrava.Common.AbstractPathInternal encoding:String columns:[Tarnex.Terrava.Common.Formats.MapInfo.Column] -> call_001_OpenNative']),
    ('common.formats.mapinfo.tabformat.DatReader', 'open_dbf', ['path:String encoding:String columns:[Tarnex.Terrava.Common.Formats.MapInfo.Column] -> call_000_OpenDbf',
        'path:Tarnex.Terrava.Common.AbstractPathInternal encoding:String columns:[Tarnex.Terrava.Common.Formats.MapInfo.Column] -> call_001_OpenDbf']),
    ('common.formats.mapinfo.tabformat.TabFileData', 'read', ['tab_file_path:String -> call_000_Read',
        'tab_path:Tarnex.Terrava.Common.AbstractPathInternal -> call_001_Read']),
    ('common.formats.mapinfo.tabformat.map.MapReader', '', ['path:String encoding:String -> ctor_000_MapReader',
        'path:Tarnex.Terrava.Common.AbstractPathInternal encoding:String -> ctor_001_MapReader']),
    ('common.formats.mapinfo.tabformat.map.MapCoordinatesSection', '', ['coordinates_count:Int32 holes_count:Int32 -> ctor_000_MapCoordinatesSection',
        '-> ctor_001_MapCoordinatesSection']),
]

# A MapInfo integer is a 32-bit one: its largest and smallest values read, the next ones out are refused.
NUMBERS = ("IF = tt.common.formats.mapinfo.interchangeformat; p = T + '/n.mif'; "
           "open(p, 'w').write('%s\\n'); o = IF.MifTokenizer(p)")
LIMITS = [
    (NUMBERS % "2147483647", "o.read_int(description='n')", "r", 2147483647),
    (NUMBERS % "-2147483648", "o.read_int(description='n')", "r", -2147483648),
]
REFUSALS = [
    (NUMBERS % "2147483648", "o.read_int(description='n')", RuntimeError,
     r"^Proxy error\(FormatException\): The input string was not in a correct format\.$"),
    (NUMBERS % "-2147483649", "o.read_int(description='n')", RuntimeError,
     r"^Proxy error\(FormatException\): The input string was not in a correct format\.$"),
]
