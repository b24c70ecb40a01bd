"""Painting members: the overload each group reaches, the enumeration converters, nullable and collection
properties, colours, fonts and points through the drawing companion, static members, and what the paint
engines drew."""
import gc

import pytest

import standin
import tarnex.kestrine as kestrine
import tarnex.terrava as tt
from support import balanced, drawn

P, C = tt.painting, tt.common
WP = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Painting."
PAINTER, ENGINE = WP + "WrpCs_Painter_8A08F341", WP + "WrpCs_PaintEng_035BB9A2"
PEN, OPTIONS = WP + "WrpCs_PainterP_F1C8E9B7", WP + "WrpCs_PainterP_E19ECFEE"
RED = kestrine.Color(0xFFFF0000)


@pytest.fixture
def engine(tmp_path):
    e = P.PaintEngines.png(C.LocalFilePath(str(tmp_path / "out.png")), P.PaintEngineOptions())
    yield e
    del e
    gc.collect()


# Every member of the module that the other tests leave out, called once, by its keywords in an order of their own:
# the arguments its entry receives, in the entry's order, and what it returns.
SD_ENGINE, ENGINE_OPTIONS = WP + "WrpCs_SystemDr_26033F13", WP + "WrpCs_PaintEng_C32FAE61"
STATE, FACTORY, LAYER = WP + "WrpCs_PaintEng_840A922D", WP + "WrpCs_PaintEng_F0E0796A", WP + "WrpCs_PaintLay_36B08374"
BRUSH, SOLID, STROKES = WP + "WrpCs_PainterB_4C870384", WP + "WrpCs_SolidPai_5107D5C4", WP + "WrpCs_StrokeTe_1055AB72"
SVG_GEOMETRY, SVG_OPTIONS = WP + "WrpCs_SvgGeome_D760B2A4", WP + "WrpCs_SvgOptio_F52D2301"
SVG_TEXTURE, SD_TEXTURE = WP + "WrpCs_SvgTextu_F448F477", WP + "WrpCs_SystemDr_23511925"
ADAPTER = WP + "WrpCs_SystemDr_B53E01F7"
FONT = "f = K.Font('Arial', 9); "


def sizes(r):
    """The stand-in measures one unit per character."""
    return type(r).__name__ == "_ListWrapper_C5531421" and [(s.width, s.height) for s in r] == [(1, 1)] * 2


def array(r):
    return type(r).__name__ == "_ArrayWrapper_1BA766B5"


# Both engines draw under entries of their own wrapper class.
ENGINE_CALLS = [
    ("c = C.Coordinate(1, 2); r = e.draw_ellipse(ry=4, rx=3, center=c)",
     [("call_000_DrawEllipse", "{e}", "1:{c}", "3", "4")], None),
    ("c = C.Coordinate(1, 2); r = e.draw_text(text='t\u00e9', bottom_left=c)",
     [("call_000_DrawText", "{e}", "1:{c}", "'t\u00e9'")], None),
    ("o = P.PaintLayerOptions.by_default; r = e.start_new_layer(new_options=o)",
     [("call_000_StartNewLayer", "{e}", "{o}")], None),
    ("s = P.PaintEngineState(); r = e.update_state(state=s)", [("call_000_UpdateState", "{e}", "{s}")], None),
    ("r = (e.rounded_width, e.rounded_height)", [("get_RoundedWidth", "{e}"), ("get_RoundedHeight", "{e}")],
     (0.0, 0.0)),
]
MEMBERS = [
    *[(ENGINE, "e = engine(); " + code, entries, result) for code, entries, result in ENGINE_CALLS],
    (ENGINE, "e = engine(); " + FONT + "r = e.measure_text(font=f, text='abc')",
     [("call_000_MeasureText", "{e}", "'abc'", "{f}")], lambda r: type(r) is C.Size and (r.width, r.height) == (3, 1)),
    (ENGINE, "e = engine(); " + FONT + "r = e.measure_text_characters(font=f, text='ab')",
     [("call_000_MeasureTextCharacters", "{e}", "'ab'", "{f}", "*")], sizes),
    *[(SD_ENGINE, "e = drawing(); " + code, entries, result) for code, entries, result in ENGINE_CALLS],
    (SD_ENGINE, "e = drawing(); r = e.close()", [("call_000_Close", "{e}")], None),
    (SD_ENGINE, "e = drawing(); path = [P.PlacedCharacter()]; r = e.draw_characters(text_path=path)",
     [("call_000_DrawCharacters", "{e}", "2:{path}")], None),
    (SD_ENGINE, "e = drawing(); sh = P.PolylinesShape(); r = e.draw_shape(shape=sh)",
     [("call_000_DrawShape", "{e}", "{sh}")], None),
    (SD_ENGINE, "e = drawing(); " + FONT + "r = e.measure_text_characters(text_font=f, text='ab')",
     [("call_000_MeasureTextCharacters", "{e}", "'ab'", "{f}", "*")], sizes),
    (ENGINE_OPTIONS, "o = P.PaintEngineOptions(); r = o.clone()", [("call_000_Clone", "{o}")], P.PaintEngineOptions),
    (ENGINE_OPTIONS, "o = P.PaintEngineOptions(); o.width, o.height, o.resolution = 640, -480, 96; "
                     "r = (o.width, o.height, o.resolution)",
     [("set_Width", "{o}", "640"), ("set_Height", "{o}", "-480"), ("set_Resolution", "{o}", "96"),
      ("get_Width", "{o}"), ("get_Height", "{o}"), ("get_Resolution", "{o}")], (640, -480, 96)),
    (STATE, "s = P.PaintEngineState(); r = (s.translate(y=2, x=1), s.scale(y=4, x=3))",
     [("call_000_Translate", "{s}", "1", "2"), ("call_000_Scale", "{s}", "3", "4")], (None, None)),
    (STATE, "s = P.PaintEngineState(); " + FONT + "m = C.MatrixTransformation(); s.font, s.transformation = f, m; "
            "r = (s.font, s.transformation)",
     [("set_Font", "{s}", "{f}"), ("set_Transformation", "{s}", "{m}"), ("get_Font", "{s}"),
      ("get_Transformation", "{s}")], (kestrine.Font, C.MatrixTransformation)),
    (STATE, "s = P.PaintEngineState(); "
            "r = (s.is_dirty, s.is_pen_dirty, s.is_brush_dirty, s.is_font_dirty, s.is_transfromation_dirty)",
     [("get_" + n, "{s}") for n in ("IsDirty", "IsPenDirty", "IsBrushDirty", "IsFontDirty", "IsTransfromationDirty")],
     (False,) * 5),
    (FACTORY, "p = C.LocalFilePath('out.jpg'); o = P.PaintEngineOptions(); r = P.PaintEngines.jpeg(options=o, path=p)",
     [("call_000_Jpeg", "{p}", "{o}")], P.PaintEngine),
    (LAYER, "o = P.PaintLayerOptions.by_default; r = (o.with_opacity(new_opacity=0.5), "
            "o.with_scale(new_scale_y=3, new_scale_x=2), o.allow_crisp_edges(), o.clone())",
     [("call_000_WithOpacity", "{o}", "0.5"), ("call_000_WithScale", "{o}", "2", "3"),
      ("call_000_AllowCrispEdges", "{o}"), ("call_000_Clone", "{o}")], (P.PaintLayerOptions,) * 4),
    (LAYER, "o, other = P.PaintLayerOptions.by_default, P.PaintLayerOptions.by_default; "
            "r = o.nearly_equal(other=other)", [("call_000_NearlyEqual", "{o}", "{other}")], False),
    (LAYER, "o = P.PaintLayerOptions.by_default; r = (o.opacity, o.scale_x, o.scale_y, o.crisp_edges)",
     [("get_Opacity", "{o}"), ("get_ScaleX", "{o}"), ("get_ScaleY", "{o}"), ("get_CrispEdges", "{o}")],
     (0.0, 0.0, 0.0, False)),
    (BRUSH, "s = P.PaintEngineState(); s.brush = P.SolidPainterBrush(); b = s.brush; "
            "r = (b.get_hash_code(), b.equals(other=b), b.equals(None))",
     [("call_000_GetHashCode", "{b}"), ("call_000_Equals", "{b}", "{b}"), ("call_000_Equals", "{b}", "0x0")],
     (0, True, False)),
    (OPTIONS, "o = P.PainterPenOptions(); o.width, o.style, o.line_join = 2, P.PenStyle.DOT, P.PenLineJoin.BEVEL; "
              "r = (o.width, o.style, o.line_join, o.cap_style, o.color)",
     [("set_Width", "{o}", "2"), ("set_Style", "{o}", "3"), ("set_LineJoin", "{o}", "2"), ("get_Width", "{o}"),
      ("get_Style", "{o}"), ("get_LineJoin", "{o}"), ("get_CapStyle", "{o}"), ("get_Color", "{o}", "*")],
     (2.0, P.PenStyle.DOT, P.PenLineJoin.BEVEL, P.PenCapStyle.BUTT, kestrine.Color(0))),
    (PEN, "pen = P.PainterPen(); r = (pen.equals(other=pen), pen.dash_offset)",
     [("call_000_Equals", "{pen}", "{pen}"), ("get_DashOffset", "{pen}")], (True, 0.0)),
    (PAINTER, "p = P.Painter(engine()); i = C.LocalFilePath('i.png'); "
              "r = p.draw_image(opacity=0.5, height=2, width=1, image_path=i)",
     [("call_000_DrawImage", "{p}", "{i}", "1", "2", "0.5")], None),
    (PAINTER, "p = P.Painter(engine()); pen, brush = P.PainterPen(), P.SolidPainterBrush(); "
              "p.pen, p.brush = pen, brush; r = (p.pen, p.brush)",
     [("set_Pen", "{p}", "{pen}"), ("set_Brush", "{p}", "{brush}"), ("get_Pen", "{p}"), ("get_Brush", "{p}")],
     (P.PainterPen, P.PainterBrush)),
    (PAINTER, "p = P.Painter(engine()); r = (p.rounded_width, p.rounded_height)",
     [("get_RoundedWidth", "{p}"), ("get_RoundedHeight", "{p}")], (0.0, 0.0)),
    (SOLID, "b = P.SolidPainterBrush(K.Color(0xFF00FF00), P.BrushStyle.CROSS_HATCH); "
            "r = (b.get_hash_code(), b.equals(base_other=b), b.color)",
     [("call_000_GetHashCode", "{b}"), ("call_000_Equals", "{b}", "{b}"), ("get_Color", "{b}", "*")],
     (0, True, kestrine.Color(0xFF00FF00))),
    (STROKES, "S = P.StrokeTemplates; r = (S.DASH_DOT_MULTIPLIERS, S.DASH_DOT_DOT_MULTIPLIERS)",
     [("getsa_DashDotMultipliers",), ("getsa_DashDotDotMultipliers",)], (array, array)),
    (SVG_GEOMETRY, "o = P.SvgGeometryOptions(); o.background_color = K.Color(0xFF0000FF); r = o.background_color",
     [("set_BackgroundColor", "{o}", "*"), ("get_BackgroundColor", "{o}", "*")], kestrine.Color(0xFF0000FF)),
    (SVG_OPTIONS, "o = P.SvgOptions(); o.height, o.pixel_height, o.pixel_width, o.background_color = '10cm', 48, 64, "
                  "K.Color(0xFF0000FF); r = (o.height, o.pixel_height, o.pixel_width, o.background_color)",
     [("set_Height", "{o}", "'10cm'"), ("set_PixelHeight", "{o}", "48"), ("set_PixelWidth", "{o}", "64"),
      ("set_BackgroundColor", "{o}", "*"), ("get_Height", "{o}"), ("get_PixelHeight", "{o}"),
      ("get_PixelWidth", "{o}"), ("get_BackgroundColor", "{o}", "*")],
     ("10cm", 48.0, 64.0, kestrine.Color(0xFF0000FF))),
    (SVG_TEXTURE, "b = P.SvgTextureBrush(url_pattern_id='p1'); "
                  "r = (b.get_hash_code(), b.equals(base_other=None), b.url_pattern_id)",
     [("call_000_GetHashCode", "{b}"), ("call_000_Equals", "{b}", "0x0"), ("get_UrlPatternId", "{b}")],
     (0, False, "p1")),
    (SD_TEXTURE, "t = K.TextureBrush(); b = P.SystemDrawingTextureBrush(brush=t); "
                 "r = (b.get_hash_code(), b.equals(base_other=b), b.brush)",
     [("call_000_GetHashCode", "{b}"), ("call_000_Equals", "{b}", "{b}"), ("get_Brush", "{b}")],
     (0, True, kestrine.TextureBrush)),
    (ADAPTER, "m = C.MatrixTransformation(); r = P.SystemDrawingAdapter.convert_transformation(transformation=m)",
     [("call_000_ConvertTransformation", "{m}")], kestrine.drawing2d.Matrix),
    (ADAPTER, FONT + "A = P.SystemDrawingAdapter; "
              "r = (A.font_design_units_to_pixels(value_in_design_units=-7, font=f), A.get_cell_descent(font=f))",
     [("call_000_FontDesignUnitsToPixels", "{f}", "-7"), ("call_000_GetCellDescent", "{f}")], (0.0, 0.0)),
    (ADAPTER, FONT + "g = K.Graphics(); r = P.SystemDrawingAdapter.measure_text(font=f, text='abc', graphics=g)",
     [("call_000_MeasureText", "{g}", "'abc'", "{f}")], C.Size),
]


def ids(rows):
    """A row's name: its wrapper class and first entry."""
    return ["%s:%s" % (row[0].rpartition("WrpCs_")[2], row[2][0][0]) for row in rows]


@pytest.mark.parametrize("cls, code, entries, result", MEMBERS, ids=ids(MEMBERS))
def test_a_member_hands_its_arguments_over_in_entry_order_and_converts_its_result(member, cls, code, entries, result):
    member(cls, code, entries, result)


INT32 = [(2 ** 31 - 1, None), (-2 ** 31, None), (2 ** 31, "value '2147483648' is out of the INT32 range"),
         (-2 ** 31 - 1, "value '-2147483649' is out of the INT32 range")]
WIDE = [  # the wrapper class, the entry, the code that passes it the value and the arguments that arrive
    (ENGINE_OPTIONS, "set_Width", "P.PaintEngineOptions().width = %d", ("*", "%d")),
    (ENGINE_OPTIONS, "set_Height", "P.PaintEngineOptions().height = %d", ("*", "%d")),
    (ENGINE_OPTIONS, "set_Resolution", "P.PaintEngineOptions().resolution = %d", ("*", "%d")),
    (ADAPTER, "call_000_FontDesignUnitsToPixels",
     "P.SystemDrawingAdapter.font_design_units_to_pixels(K.Font('A', 9), %d)", ("*", "%d")),
]


@pytest.mark.parametrize("value, refused", INT32, ids=["max", "min", "max+1", "min-1"])
@pytest.mark.parametrize("cls, entry, code, args", WIDE, ids=[w[1] for w in WIDE])
def test_a_32_bit_integer_crosses_whole_and_a_wider_one_is_refused_before_the_call(reach, cls, entry, code, args,
                                                                                   value, refused):
    calls, error = reach(code % value, cls, {entry})
    if refused:
        assert (type(error), str(error), calls) == (OverflowError, refused, [])
    else:
        assert error is None and calls == [(entry,) + tuple(a.replace("%d", str(value)) for a in args)]


# What the stand-in keeps is wider than what crosses: 2**31 + 5 stands for the managed bits 0x80000005, and 2**32 + 3
# for 3.
@pytest.mark.parametrize("make, name, kept, read, expected", [
    (P.PaintEngineOptions, "Width", 2 ** 31 + 5, lambda o: o.width, -2 ** 31 + 5),
    (P.PaintEngineOptions, "Height", 2 ** 31 + 5, lambda o: o.height, -2 ** 31 + 5),
    (P.PaintEngineOptions, "Resolution", 2 ** 31 + 5, lambda o: o.resolution, -2 ** 31 + 5),
    (P.SolidPainterBrush, "Style", 2 ** 32 + 3, lambda b: b.style, P.BrushStyle.VERTICAL_HATCH),
], ids=["Width", "Height", "Resolution", "Style"])
def test_an_integer_result_is_the_managed_value_s_32_bits_signed(no_leak, make, name, kept, read, expected):
    made = make()
    standin.control().standin_set_int(standin.handle_of(made), name.encode(), kept)
    value = read(made)
    del made  # also when the check fails
    assert (type(value), value) == (type(expected), expected)


def test_factories_give_exactly_paint_engines_and_take_only_path_objects(tmp_path, no_leak):
    path = C.LocalFilePath(str(tmp_path / "x.svg"))
    for make, options in ((P.PaintEngines.png, P.PaintEngineOptions()), (P.PaintEngines.svg, P.SvgOptions()),
                          (P.PaintEngines.g_svg, P.SvgGeometryOptions())):
        assert type(make(path, options)) is P.PaintEngine
    assert type(P.PaintEngines.bmp(options=P.PaintEngineOptions(), path=path)) is P.PaintEngine
    with pytest.raises(TypeError, match="^can't build AbstractPathInternal value from 'str'$"):
        P.PaintEngines.png(str(tmp_path / "x.png"), P.PaintEngineOptions())
    with pytest.raises(TypeError,
                       match=r"^can't build SvgOptions value from 'tarnex\.terrava\.painting\.PaintEngineOptions'$"):
        P.PaintEngines.svg(path, P.PaintEngineOptions())


@pytest.mark.parametrize("call, recorded", [
    (lambda p: p.start_new_layer(0.5), "StartNewLayer 0.5"),
    (lambda p: p.start_new_layer(None), "StartNewLayer None"),
    (lambda p: p.start_new_layer(P.PaintLayerOptions.by_default), "StartNewLayer options"),
    (lambda p: p.start_new_layer(opacity=1), "StartNewLayer 1"),
    (lambda p: p.translate(1, 2), "Translate 1 2"),
    (lambda p: p.translate(C.Coordinate(3, 4)), "Translate (3, 4)"),
    (lambda p: p.rotate(30), "Rotate 30"),
    (lambda p: p.rotate(cos=0.5, sin=0.25), "Rotate 0.5 0.25"),
    (lambda p: p.scale(zoom_x=2, zoom_y=3), "Scale 2 3"),
])
def test_a_painter_group_reaches_the_overload_its_arguments_fit(engine, call, recorded):
    with P.Painter(engine) as painter:
        call(painter)
    assert drawn(engine) == [recorded]


@pytest.mark.parametrize("call, messages", [
    (lambda p: p.rotate("x"), ["numeric argument expected, got 'str'"] * 2),
    (lambda p: p.translate(1), ["can't build Coordinate value from 'int'",
                                "function missing required argument 'y' (pos 2)"]),
    (lambda p: p.start_new_layer("x"), ["can't build PaintLayerOptions value from 'str'",
                                        "numeric argument expected, got 'str'"]),
])
def test_a_painter_group_that_no_overload_fits_lists_every_message(engine, no_leak, call, messages):
    painter = P.Painter(engine)
    with pytest.raises(TypeError) as e:
        call(painter)
    assert e.value.args == (messages,)
    assert drawn(engine) == []


def test_a_painter_draws_through_its_engine_in_order(engine):
    ch = P.PlacedCharacter()
    ch.symbol = "A"
    painter = P.Painter(engine)
    painter.draw_line(C.Coordinate(0, 0), C.Coordinate(1, 1))
    painter.draw_polyline(c for c in [C.Coordinate(1, 2), C.Coordinate(3, 4)])
    painter.draw_text(C.Coordinate(5, 6), "h\u00e9")
    painter.draw_characters([ch, ch])
    painter.draw_rectangle(C.Rectangle(1, 2, 3, 4))
    painter.draw_ellipse(C.Coordinate(0, 1), 2, 3)
    engine.draw_polyline([C.Coordinate(7, 8)])
    engine.draw_characters((ch,))
    assert drawn(engine) == ["DrawLine (0, 0) (1, 1)", "DrawPolyline [(1, 2), (3, 4)]", "DrawText (5, 6) 'h\u00e9'",
                             "DrawCharacters 'AA'", "DrawRectangle [1, 2, 3, 4]", "DrawEllipse (0, 1) 2 3",
                             "DrawPolyline [(7, 8)]", "DrawCharacters 'A'"]


def test_draw_characters_takes_sized_sequences_of_placed_characters_only(engine, no_leak):
    with pytest.raises(TypeError, match="^can't build Array value from 'generator'$"):
        engine.draw_characters(c for c in [P.PlacedCharacter()])
    with pytest.raises(RuntimeError,
                       match=r"^Proxy error\(PythonException\): TypeError: "
                             r"can't build PlacedCharacter value from 'int'\n$"):
        engine.draw_characters([P.PlacedCharacter(), 1])
    assert drawn(engine) == []


def test_engine_arguments_are_checked_before_any_managed_call(engine, no_leak):
    with pytest.raises(TypeError, match="^can't build Rectangle value from 'NoneType'$"):
        engine.draw_rectangle(None)
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        engine.draw_ellipse(None, 1, 1)
    with pytest.raises(TypeError, match="^numeric argument expected, got 'bool'$"):
        engine.draw_ellipse(C.Coordinate(0, 0), True, 1)
    with pytest.raises(TypeError, match="^can't build AbstractPathInternal value from 'str'$"):
        P.Painter(engine).draw_image("x.png", 1, 1, 1)
    assert drawn(engine) == []


def test_the_drawing_engine_has_its_own_keywords_and_the_base_draws_the_rest(engine, tmp_path, no_leak):
    sd = P.SystemDrawingPaintEngine._cast_to(engine).value
    assert type(sd) is P.SystemDrawingPaintEngine and isinstance(sd, P.PaintEngine)
    path = C.LocalFilePath(str(tmp_path / "i.png"))
    sd.draw_image(image_path=path, width=1, height=2, opacity=0.5)
    with pytest.raises(TypeError, match=r"^function missing required argument 'image_path' \(pos 1\)$"):
        sd.draw_image(stream=path, width=1, height=2, opacity=0.5)
    P.PaintEngine.draw_image(sd, stream=path, width=3, height=4, opacity=1)
    sd.draw_rectangle(C.Rectangle(0, 0, 1, 1))
    assert drawn(engine) == ["DrawImage 1 2 0.5", "DrawImage 3 4 1", "DrawRectangle [0, 0, 1, 1]"]
    assert isinstance(sd.measure_text("abc", text_font=kestrine.Font("Arial", 9)), C.Size)


def test_measuring_text_lends_the_font_and_gives_a_live_list_of_sizes(engine, no_leak):
    painter = P.Painter(engine)
    with balanced():
        font = kestrine.Font("Arial", 10)
        size = painter.measure_text("abc", font)
        sizes = painter.measure_text_characters(text="ab", font=font)
        assert type(sizes).__name__ == "_ListWrapper_C5531421" and len(sizes) == 2
        sizes.append(size)
        assert len(sizes) == 3
        del size, sizes, font
    with pytest.raises(TypeError, match="^can't build Font value from 'str'$"):
        painter.measure_text("abc", "Arial")


def test_font_and_transformation_properties_pass_through(engine, no_leak):
    painter = P.Painter(engine)
    with balanced():
        font = kestrine.Font("Arial", 10)
        painter.font = font
        assert type(painter.font) is kestrine.Font and painter.font._handle != font._handle
        painter.font = None
        assert painter.font is None
        del font
    painter.tranformation = None
    assert painter.tranformation is None
    assert not hasattr(painter, "transformation")
    with pytest.raises(AttributeError,
                       match=r"^attribute 'rounded_width' of 'tarnex\.terrava\.painting\.Painter' objects "
                             r"is not writable$"):
        painter.rounded_width = 1.0


def test_a_brush_reads_back_as_exactly_a_painter_brush(no_leak):
    state = P.PaintEngineState()
    for brush in (P.SolidPainterBrush(RED, P.BrushStyle.CROSS_HATCH), P.SvgTextureBrush("p1"),
                  P.SystemDrawingTextureBrush(kestrine.TextureBrush())):
        state.brush = brush
        assert type(state.brush) is P.PainterBrush and state.brush == brush
    state.pen = None
    assert state.pen is None


def four_arguments(second):
    """What the three pen constructors say of four arguments, the second overload's message given."""
    return (["function takes at most 0 arguments (4 given)", second, "function takes at most 1 argument (4 given)"],)


def test_pen_constructor_overloads_and_enumeration_converters(no_leak):
    pen = P.PainterPen(RED, 2, P.PenStyle.DASH, P.PenLineJoin.BEVEL)
    assert (pen.color, pen.width, pen.style, pen.line_join) == (RED, 2.0, P.PenStyle.DASH, P.PenLineJoin.BEVEL)
    assert type(pen.width) is float and type(pen.style) is P.PenStyle
    for wrong, name in ((P.PenCapStyle.ROUND, "PenCapStyle"), (1, "int"), (None, "NoneType")):
        with pytest.raises(TypeError) as e:
            P.PainterPen(RED, 2, P.PenStyle.DASH, wrong)
        assert e.value.args == four_arguments("can't build PenLineJoin value from '%s'" % name)
    with pytest.raises(TypeError) as e:
        P.PainterPen(RED, 2, 2, P.PenLineJoin.ROUND)
    assert e.value.args == four_arguments("can't build PenStyle value from 'int'")
    options = P.PainterPenOptions()
    options.cap_style, options.color = P.PenCapStyle.SQUARE, RED
    from_options = P.PainterPen(options)
    assert (from_options.cap_style, from_options.color) == (P.PenCapStyle.SQUARE, RED)
    with pytest.raises(TypeError, match="^can't build PenCapStyle value from 'PenLineJoin'$"):
        options.cap_style = P.PenLineJoin.ROUND
    with pytest.raises(TypeError) as e:
        P.SolidPainterBrush(RED, P.PenStyle.SOLID)
    assert e.value.args == (["function takes at most 0 arguments (2 given)",
                             "can't build BrushStyle value from 'PenStyle'"],)
    with pytest.raises(TypeError, match="^can't build Color value from 'str'$"):
        options.color = "red"


def test_pen_constructors_reach_their_entries(here):
    r = here("""
import tarnex.terrava as tt, tarnex.kestrine as k
P = tt.painting
P.PainterPen(); P.PainterPen(P.PainterPenOptions()); P.PainterPen(None)
P.PainterPen(k.Color(1), 2, P.PenStyle.DOT, P.PenLineJoin.MITER)
""")
    assert r.returncode == 0, r.stderr
    assert [c[2] for c in r.log.calls(PEN) if c[2].startswith("ctor")] == [
        "ctor_000_PainterPen", "ctor_002_PainterPen", "ctor_002_PainterPen", "ctor_001_PainterPen"]
    assert r.log.calls(PEN, "ctor_002_PainterPen")[1][3] == "0x0"
    assert r.log.calls(PEN, "ctor_001_PainterPen")[0][4:] == ("2", "3", "0")


def test_a_rebound_or_deleted_enumeration_attribute_changes_nothing_the_converters_accept(run):
    r = run("""
import gc
import tarnex.terrava as tt, tarnex.kestrine as k
P = tt.painting
style, join = P.PenStyle, P.PenLineJoin
P.PenStyle = type("PenStyle", (), {"DASH": 2})
del P.PenLineJoin
gc.collect()
pen = P.PainterPen(k.Color(1), 1, style.DASH, join.ROUND)
print(type(pen.style) is style, type(pen.line_join) is join)
try:
    P.PainterPen(k.Color(1), 1, P.PenStyle.DASH, join.ROUND)
except TypeError as e:
    print(e.args[0][1])
""", log=False)
    assert r.returncode == 0, r.stderr
    assert r.stdout.splitlines() == ["True True", "can't build PenStyle value from 'int'"]


def test_the_nullable_dash_offset_and_the_dash_pattern_kinds(no_leak):
    options = P.PainterPenOptions()
    assert options.dash_offset is None
    options.dash_offset = 0
    assert options.dash_offset == 0.0 and type(options.dash_offset) is float
    options.dash_offset = None
    assert options.dash_offset is None
    for pattern in ([1.0, 2.0], (1.0, 2.0), (x for x in [1.0, 2.0])):
        options.dash_pattern = pattern
        assert list(options.dash_pattern) == [1.0, 2.0]
    options.dash_pattern = None
    assert options.dash_pattern is None
    with pytest.raises(TypeError, match="^can't build IEnumerable value from 'int'$"):
        options.dash_pattern = 1
    with pytest.raises(TypeError, match=r"^cannot delete the property 'dash_offset' of "
                                        r"'tarnex\.terrava\.painting\.PainterPenOptions' objects$"):
        del options.dash_offset
    pen = P.PainterPen()
    assert type(pen.dash_pattern).__name__ == "_IReadOnlyListWrapper_1BA766B5"
    assert pen.dash_pattern is not pen.dash_pattern


def test_the_nullable_view_box_reads_back_a_new_rectangle(no_leak):
    options = P.SvgOptions()
    assert options.view_box is None
    box = C.Rectangle(1, 2, 3, 4)
    options.view_box = box
    assert type(options.view_box) is C.Rectangle and options.view_box == box and options.view_box is not box
    options.view_box = None
    assert options.view_box is None
    with pytest.raises(TypeError, match="^can't build Rectangle value from 'int'$"):
        options.view_box = 1
    options.width = None
    assert options.width is None


def test_colours_cross_as_records_both_ways(no_leak):
    options = P.PaintEngineOptions()
    options.background_color = RED
    assert options.background_color == RED and options.background_color is not RED
    assert P.PaintingExtensions.customize_background_to_white(options) is not None
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        options.width = 2147483648
    with pytest.raises(TypeError, match="^integer argument expected, got 'float'$"):
        options.width = 10.0


def test_the_adapter_converts_through_the_drawing_companion(no_leak):
    point = P.SystemDrawingAdapter.convert_coordinate(C.Coordinate(1.5, -2))
    assert type(point) is kestrine.PointF and (point.x, point.y) == (1.5, -2.0)
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        P.SystemDrawingAdapter.convert_coordinate(None)
    with balanced():
        assert type(P.SystemDrawingAdapter.string_format) is kestrine.StringFormat
        assert type(P.SystemDrawingAdapter.convert_brush(P.SolidPainterBrush())) is kestrine.Brush
        assert type(P.SystemDrawingAdapter.convert_pen(P.PainterPen())) is kestrine.Pen
        assert type(P.SystemDrawingAdapter.convert_shape(P.PolylinesShape())) is kestrine.drawing2d.GraphicsPath
        assert P.SystemDrawingAdapter.get_cell_ascent(kestrine.Font("Arial", 9)) == 0.0
    with pytest.raises(TypeError,
                       match=r"^can't build SolidPainterBrush value from "
                             r"'tarnex\.terrava\.painting\.SvgTextureBrush'$"):
        P.SystemDrawingAdapter.convert_brush(P.SvgTextureBrush("x"))
    with pytest.raises(OverflowError, match="^value '2147483648' is out of the INT32 range$"):
        P.SystemDrawingAdapter.font_design_units_to_pixels(kestrine.Font("Arial", 9), 2 ** 31)


def test_static_fields_read_anew_each_time(no_leak):
    assert P.PainterPen.no_pen is not P.PainterPen.no_pen
    assert type(P.SolidPainterBrush.no_brush) is P.SolidPainterBrush
    assert type(P.PaintLayerOptions.by_default) is P.PaintLayerOptions
    dots = P.StrokeTemplates.DOT_MULTIPLIERS
    assert type(dots).__name__ == "_ArrayWrapper_1BA766B5" and dots is not P.StrokeTemplates().DOT_MULTIPLIERS
    assert P.StrokeTemplates.is_equal_pattern(P.StrokeTemplates.DASH_MULTIPLIERS, [1.0, 2.0]) is False
    with pytest.raises(TypeError, match="^can't build Array value from 'set'$"):
        P.StrokeTemplates.is_equal_pattern({1.0}, [1.0])
    with pytest.raises(AttributeError, match=r"^'tarnex\.terrava\.painting\.StrokeTemplates' object attribute "
                                             r"'DOT_MULTIPLIERS' is read-only$"):
        P.StrokeTemplates().DOT_MULTIPLIERS = None


def test_paint_engine_state_rotate_group():
    state = P.PaintEngineState()
    state.rotate(30)
    state.rotate(cos=1, sin=0)
    with balanced(), pytest.raises(TypeError) as e:
        state.rotate(degrees=1, sin=0)
    assert e.value.args == (["function takes at most 1 keyword argument (2 given)",
                             "function missing required argument 'cos' (pos 1)"],)


def test_placed_characters_and_shapes(no_leak):
    ch = P.PlacedCharacter()
    ch.symbol, ch.bottom_left, ch.rotate = "A", C.Coordinate(1, 2), 3
    assert (ch.symbol, ch.bottom_left, ch.rotate) == ("A", C.Coordinate(1, 2), 3.0)
    for wrong in ("AB", ""):
        with pytest.raises(TypeError, match="^string must contain one UTF-16 code unit$"):
            ch.symbol = wrong
    with pytest.raises(TypeError, match="^can't build Coordinate value from 'NoneType'$"):
        ch.bottom_left = None
    shape = P.PolylinesShape()
    shape.add_rectangle(rectangle=C.Rectangle(0, 0, 1, 2))
    shape.add_polyline(c for c in [C.Coordinate(5, 6), C.Coordinate(7, 8)])
    with pytest.raises(TypeError, match=r"^function takes at most 0 keyword arguments \(1 given\)$"):
        P.PolylinesShape(x=1)
    with pytest.raises(TypeError, match="^can't build Rectangle value from 'NoneType'$"):
        shape.add_rectangle(None)
    polylines = shape.polylines
    assert type(polylines).__name__ == "_IReadOnlyListWrapper_6A7336E5" and polylines is not shape.polylines
    assert [[(c.x, c.y) for c in line] for line in polylines] == [
        [(0, 0), (1, 0), (1, 2), (0, 2), (0, 0)], [(5, 6), (7, 8)]]
    with pytest.raises(AttributeError, match=r"^attribute 'polylines' of 'tarnex\.terrava\.painting\.PolylinesShape' "
                                             r"objects is not writable$"):
        shape.polylines = None


def test_shapes_reach_the_engine_whole(engine, no_leak):
    shape = P.PolylinesShape()
    shape.add_rectangle(C.Rectangle(0, 0, 1, 1))
    P.Painter(engine).draw_shape(shape)
    engine.draw_shape(shape=None)
    assert drawn(engine) == ["DrawShape 1", "DrawShape None"]


def test_a_second_initialisation_releases_the_handle_it_replaces():
    options, state = P.PaintEngineOptions(), P.PaintEngineState()
    with balanced():
        options.__init__()
        state.__init__()


def test_a_managed_value_that_is_no_member_raises_the_enumerations_value_error(no_leak):
    brush = P.SolidPainterBrush(RED, P.BrushStyle.SOLID)
    standin.control().standin_set_int(standin.handle_of(brush), b"Style", 8)
    with pytest.raises(ValueError, match="^8 is not a valid BrushStyle$"):
        brush.style  # noqa: B018
