// Paint engines that keep what was drawn: each drawing call of an engine, and of a painter over it, adds a
// line to the engine's text property "Drawn", in call order, so that a test reads back what arrived and in
// which form. The factory makes raster engines of the drawing-library class; shapes keep their polylines;
// pens and brushes keep their colours; the adapter converts coordinates into points.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "numbers.h"
#include "core/string_units.h"
#include "core/entry.h"
#include "core/adapters.h"
#include "core/held.h"
#include "core/properties.h"
#include "core/coordinates.h"

using standin::Held;
using standin::rt;
namespace a = standin::adapters;

namespace {

std::u16string ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string number(double d) { return standin::numbers::general(d, 6); }

std::u16string point(void* c) {
    return ascii("(" + number(standin::get_double(c, "X")) + ", " + number(standin::get_double(c, "Y")) + ")");
}

std::u16string point(const VariantArg* v) { return v && v->value ? point(v->value) : ascii("None"); }

std::u16string rectangle(const VariantArg* v) {
    if (!v || !v->value)
        return ascii("None");
    void* r = v->value;
    return ascii("[" + number(standin::get_double(r, "X")) + ", " + number(standin::get_double(r, "Y")) + ", " +
                 number(standin::get_double(r, "Width")) + ", " + number(standin::get_double(r, "Height")) + "]");
}

std::u16string quoted(const PyStringArg* s) { return s && s->length >= 0 ? u"'" + standin::units_of(s) + u"'" : u"None"; }

/// Adds one line to what the engine drew.
void record(void* engine, const std::u16string& line) {
    if (!engine)
        return;
    bool drawn = false;
    std::u16string text = standin::get_units(engine, "Drawn", &drawn);
    if (drawn)
        text += u'\n';
    text += line;
    standin::set_text(engine, "Drawn", text);
}

std::u16string polyline(const VariantArg* v, bool& ok) {
    standin::ChargedVector<Held> points;
    ok = a::items_of(v, element::Common_Coordinate, managed::List_Common_Coordinate, true, points);
    std::u16string text = !v || !v->value ? u"None" : u"[";
    for (size_t i = 0; i < points.size(); ++i)
        text += (i ? u", " : u"") + point(points[i].get());
    return v && v->value ? text + u"]" : text;
}

std::u16string characters(const VariantArg* v, bool& ok) {
    standin::ChargedVector<Held> placed;
    ok = a::items_of(v, element::Painting_PlacedCharacter, managed::Painting_PlacedCharacter_Array, false, placed);
    std::u16string text = u"'";
    for (const Held& c : placed)
        text += static_cast<char16_t>(standin::get_char(c.get(), "Symbol"));
    return text + u"'";
}

/* ---- shapes: each polyline a list of coordinates -------------------------------------------------- */

/// The polylines a shape keeps, owned.
Held polylines_of(void* shape) { return a::loaded_collection(shape, "Polylines", managed::IReadOnlyList_IReadOnlyList_Common_Coordinate); }

template <class Points>
void add_polyline(void* shape, const Points& points) {
    Held line(standin::coords::new_chain(managed::List_Common_Coordinate, points));
    standin::append(polylines_of(shape).get(), line.get());
}

/// A rectangle as the closed polyline around it.
void AddRectangle(void* self, const VariantArg* r) {
    double x = standin::get_double(r->value, "X"), y = standin::get_double(r->value, "Y");
    double w = standin::get_double(r->value, "Width"), h = standin::get_double(r->value, "Height");
    add_polyline(self, std::initializer_list<standin::geo::XY>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}});
}

void AddPolyline(void* self, const VariantArg* coordinates) {
    standin::ChargedVector<Held> points;
    if (!a::items_of(coordinates, element::Common_Coordinate, managed::List_Common_Coordinate, true, points))
        return;
    standin::ChargedVector<standin::geo::XY> at;
    for (const Held& c : points)
        at.push_back(standin::coords::point_of(c.get()));
    points.clear();
    add_polyline(self, at);
}

/// A shape as drawn: the number of its polylines.
std::u16string shape_text(void* shape) {
    Held all = shape ? polylines_of(shape) : Held();
    return ascii("DrawShape " + (all ? std::to_string(rt->item_count(all.get())) : std::string("None")));
}

void* size(double width, double height) {
    Held s(rt->new_object(managed::Common_Size));
    standin::set_double(s.get(), "Width", width);
    standin::set_double(s.get(), "Height", height);
    return s.release();
}

/// A text measures one unit per UTF-16 unit in width and one in height; so does each of its characters.
void* measure(const PyStringArg* text) { return size(static_cast<double>(standin::units_of(text).size()), 1); }

void measure_characters(const PyStringArg* text, PyCollectionArg* out) {
    a::new_collection(managed::List_Common_Size, out);
    for (size_t i = 0, n = standin::units_of(text).size(); i < n; ++i) {
        Held one(size(1, 1));
        standin::append(out->object.handle, one.get());
    }
}

/* ---- the engines: both classes share the entries, each under its own wrapper class ------------------ */

struct Engine {
    static void Close(void* self) {
        record(self, u"Close");
    }
    static void StartNewLayer(void* self, void*) {
        record(self, u"StartNewLayer");
    }
    static void UpdateState(void* self, void*) {
        record(self, u"UpdateState");
    }
    static void DrawEllipse(void* self, const VariantArg* center, double rx, double ry) {
        record(self, u"DrawEllipse " + point(center) + ascii(" " + number(rx) + " " + number(ry)));
    }
    static void DrawShape(void* self, void* shape) {
        record(self, shape_text(shape));
    }
    static void DrawCharacters(void* self, const VariantArg* path) {
        bool ok = true;
        std::u16string text = characters(path, ok);
        if (ok)
            record(self, u"DrawCharacters " + text);
    }
    static void DrawText(void* self, const VariantArg* corner, const PyStringArg* text) {
        record(self, u"DrawText " + point(corner) + u" " + quoted(text));
    }
    static void DrawImage(void* self, void*, double width, double height, double opacity) {
        record(self, ascii("DrawImage " + number(width) + " " + number(height) + " " + number(opacity)));
    }
    static void* MeasureText(void*, const PyStringArg* text, void*) {
        return measure(text);
    }
    static void MeasureTextCharacters(void*, const PyStringArg* text, void*, PyCollectionArg* out) {
        measure_characters(text, out);
    }
};

void DrawRectangle(void* self, const VariantArg* r) {
    record(self, u"DrawRectangle " + rectangle(r));
}

void DrawPolyline(void* self, const VariantArg* line) {
    bool ok = true;
    std::u16string text = polyline(line, ok);
    if (ok)
        record(self, u"DrawPolyline " + text);
}

/* ---- the factory: raster engines are drawing-library engines, SVG ones abstract ones --------------- */

template <int Kind>
void* make_engine(void*, void*) {
    return rt->new_object(Kind ? managed::Painting_SystemDrawingPaintEngine : managed::Painting_PaintEngine);
}

/* ---- the painter: what it is asked to draw reaches its engine's record, by the painter's own names --- */

Held engine_of(void* painter) { return standin::held_prop(painter, "Engine"); }

/// Records `line()` with the engine the painter (checked by the entry's head) was made over.
template <typename Line>
void painted(void* self, Line line) {
    Held engine = engine_of(self);
    bool ok = true;
    std::u16string text = line(ok);
    if (ok)
        record(engine.get(), text);
}

void LayerOptions(void* self, void* options) {
    painted(self, [&](bool&) {
        return ascii(std::string("StartNewLayer ") + (options ? "options" : "None"));
    });
}
void LayerOpacity(void* self, double opacity) {
    painted(self, [&](bool&) { return ascii("StartNewLayer " + number(opacity)); });
}
void TranslateBy(void* self, const VariantArg* c) {
    painted(self, [&](bool&) { return u"Translate " + point(c); });
}
void TranslateXY(void* self, double x, double y) {
    painted(self, [&](bool&) { return ascii("Translate " + number(x) + " " + number(y)); });
}
void RotateDegrees(void* self, double degrees) {
    painted(self, [&](bool&) { return ascii("Rotate " + number(degrees)); });
}
void RotateCosSin(void* self, double cos, double sin) {
    painted(self, [&](bool&) { return ascii("Rotate " + number(cos) + " " + number(sin)); });
}
void Scale(void* self, double x, double y) {
    painted(self, [&](bool&) { return ascii("Scale " + number(x) + " " + number(y)); });
}
void PaintEllipse(void* self, const VariantArg* center, double rx, double ry) {
    painted(self, [&](bool&) { return u"DrawEllipse " + point(center) + ascii(" " + number(rx) + " " + number(ry)); });
}
void PaintLine(void* self, const VariantArg* c0, const VariantArg* c1) {
    painted(self, [&](bool&) { return u"DrawLine " + point(c0) + u" " + point(c1); });
}
void PaintPolyline(void* self, const VariantArg* line) {
    painted(self, [&](bool& ok) { return u"DrawPolyline " + polyline(line, ok); });
}
void PaintRectangle(void* self, const VariantArg* r) {
    painted(self, [&](bool&) { return u"DrawRectangle " + rectangle(r); });
}
void PaintShape(void* self, void* shape) {
    painted(self, [&](bool&) { return shape_text(shape); });
}
void PaintText(void* self, const VariantArg* corner, const PyStringArg* text) {
    painted(self, [&](bool&) { return u"DrawText " + point(corner) + u" " + quoted(text); });
}
void PaintCharacters(void* self, const VariantArg* path) {
    painted(self, [&](bool& ok) { return u"DrawCharacters " + characters(path, ok); });
}
void PaintImage(void* self, void*, double width, double height, double opacity) {
    painted(self, [&](bool&) {
        return ascii("DrawImage " + number(width) + " " + number(height) + " " + number(opacity));
    });
}
void* PainterMeasure(void*, const PyStringArg* text, void*) {
    return measure(text);
}
void PainterMeasureCharacters(void*, const PyStringArg* text, void*, PyCollectionArg* out) {
    measure_characters(text, out);
}

/* ---- pens, brushes and the adapter ------------------------------------------------------------------ */

void* PenOf(const ShlColorObject* color, double width, int32_t style, int32_t join) {
    standin::Held made(rt->new_object(managed::Painting_PainterPen));
    void* h = made.get();
    standin::set_record(h, "Color", color, sizeof *color);
    standin::set_double(h, "Width", width);
    standin::set_int(h, "Style", style);
    standin::set_int(h, "LineJoin", join);
    return made.release();
}

/// A pen from options: their values, each as the options hold it.
void* PenFrom(void* options) {
    if ((options && rt->check(options)))
        return nullptr;
    Held h(rt->new_object(managed::Painting_PainterPen));
    for (const char* name : {"Color", "Width", "Style", "LineJoin", "CapStyle", "DashPattern", "DashOffset"}) {
        StandinValue v{};
        if (options && rt->get_prop(options, name, &v)) {
            Held kept = standin::held_value(v);
            rt->set_prop(h.get(), name, &v);
        }
    }
    return h.release();
}

void* BrushOf(const ShlColorObject* color, int32_t style) {
    standin::Held made(rt->new_object(managed::Painting_SolidPainterBrush));
    void* h = made.get();
    standin::set_record(h, "Color", color, sizeof *color);
    standin::set_int(h, "Style", style);
    return made.release();
}

void ConvertCoordinate(const VariantArg* c, ShlPointFObject* out) {
    if (rt->check(c ? c->value : nullptr))
        return;
    out->x = static_cast<float>(standin::get_double(c->value, "X"));
    out->y = static_cast<float>(standin::get_double(c->value, "Y"));
}

}  // namespace

// The two engines name three parameters differently: the characters' path, the image and the font.
#define ENGINE_ENTRIES(cls, characters, image, font)                                                                 \
    {cls, "call_000_Close", STANDIN_METHOD(Engine::Close)},                                                          \
    {cls, "call_000_StartNewLayer", STANDIN_METHOD(Engine::StartNewLayer, new_options), "Void(PaintLayerOptions)"},  \
    {cls, "call_000_UpdateState", STANDIN_METHOD(Engine::UpdateState, state), "Void(PaintEngineState)"},             \
    {cls, "call_000_DrawEllipse", STANDIN_METHOD(Engine::DrawEllipse, center, rx, ry),                               \
     "Void(Coordinate, Double, Double)"},                                                                            \
    {cls, "call_000_DrawShape", STANDIN_METHOD(Engine::DrawShape, shape), "Void(PolylinesShape)"},                   \
    {cls, "call_000_DrawCharacters", STANDIN_METHOD(Engine::DrawCharacters, characters), "Void(PlacedCharacter[])"}, \
    {cls, "call_000_DrawText", STANDIN_METHOD(Engine::DrawText, bottom_left, text), "Void(Coordinate, String)"},     \
    {cls, "call_000_DrawImage", STANDIN_METHOD(Engine::DrawImage, image, width, height, opacity),                    \
     "Void(AbstractPathInternal, Double, Double, Double)"},                                                          \
    {cls, "call_000_MeasureText", STANDIN_METHOD(Engine::MeasureText, text, font), "Size(String, Font)"},            \
    {cls, "call_000_MeasureTextCharacters", STANDIN_METHOD(Engine::MeasureTextCharacters, text, font),               \
     "List`1[Size](String, Font)"}

STANDIN_ENTRIES(painting_engines,
    ENGINE_ENTRIES(cls::Painting_PaintEngine, path, stream, font),
    ENGINE_ENTRIES(cls::Painting_SystemDrawingPaintEngine, text_path, image_path, text_font),
    {cls::Painting_PaintEngine, "call_000_DrawRectangle", STANDIN_METHOD(DrawRectangle, rectangle), "Void(Rectangle)"},
    {cls::Painting_PaintEngine, "call_000_DrawPolyline", STANDIN_METHOD(DrawPolyline, polyline), "Void(IEnumerable`1[Coordinate])"},
    {cls::Painting_PaintEngines, "call_000_GSvg", STANDIN_CALL(make_engine<0>, path, options),
     "PaintEngine(AbstractPathInternal, SvgGeometryOptions)"},
    {cls::Painting_PaintEngines, "call_000_Svg", STANDIN_CALL(make_engine<0>, path, options), "PaintEngine(AbstractPathInternal, SvgOptions)"},
    {cls::Painting_PaintEngines, "call_000_Png", STANDIN_CALL(make_engine<1>, path, options), "PaintEngine(AbstractPathInternal, PaintEngineOptions)"},
    {cls::Painting_PaintEngines, "call_000_Bmp", STANDIN_CALL(make_engine<1>, path, options), "PaintEngine(AbstractPathInternal, PaintEngineOptions)"},
    {cls::Painting_PaintEngines, "call_000_Jpeg", STANDIN_CALL(make_engine<1>, path, options),
     "PaintEngine(AbstractPathInternal, PaintEngineOptions)"},
    {cls::Painting_Painter, "call_000_StartNewLayer", STANDIN_METHOD(LayerOptions, options), "Void(PaintLayerOptions)"},
    {cls::Painting_Painter, "call_001_StartNewLayer", STANDIN_METHOD(LayerOpacity, opacity)},
    {cls::Painting_Painter, "call_000_Translate", STANDIN_METHOD(TranslateBy, c), "Void(Coordinate)"},
    {cls::Painting_Painter, "call_001_Translate", STANDIN_METHOD(TranslateXY, x, y)},
    {cls::Painting_Painter, "call_000_Rotate", STANDIN_METHOD(RotateDegrees, degrees)},
    {cls::Painting_Painter, "call_001_Rotate", STANDIN_METHOD(RotateCosSin, cos, sin)},
    {cls::Painting_Painter, "call_000_Scale", STANDIN_METHOD(Scale, zoom_x, zoom_y)},
    {cls::Painting_Painter, "call_000_DrawEllipse", STANDIN_METHOD(PaintEllipse, center, rx, ry), "Void(Coordinate, Double, Double)"},
    {cls::Painting_Painter, "call_000_DrawLine", STANDIN_METHOD(PaintLine, c0, c1), "Void(Coordinate, Coordinate)"},
    {cls::Painting_Painter, "call_000_DrawPolyline", STANDIN_METHOD(PaintPolyline, polyline), "Void(IEnumerable`1[Coordinate])"},
    {cls::Painting_Painter, "call_000_DrawRectangle", STANDIN_METHOD(PaintRectangle, rectangle), "Void(Rectangle)"},
    {cls::Painting_Painter, "call_000_DrawShape", STANDIN_METHOD(PaintShape, shape), "Void(PolylinesShape)"},
    {cls::Painting_Painter, "call_000_DrawText", STANDIN_METHOD(PaintText, bottom_left, text), "Void(Coordinate, String)"},
    {cls::Painting_Painter, "call_000_DrawCharacters", STANDIN_METHOD(PaintCharacters, path), "Void(PlacedCharacter[])"},
    {cls::Painting_Painter, "call_000_DrawImage", STANDIN_METHOD(PaintImage, image_path, width, height, opacity),
     "Void(AbstractPathInternal, Double, Double, Double)"},
    {cls::Painting_Painter, "call_000_MeasureText", STANDIN_METHOD(PainterMeasure, text, font), "Size(String, Font)"},
    {cls::Painting_Painter, "call_000_MeasureTextCharacters", STANDIN_METHOD(PainterMeasureCharacters, text, font),
     "List`1[Size](String, Font)"},
    {cls::Painting_PainterPen, "ctor_001_PainterPen", STANDIN_CALL(PenOf, color, width, style, line_join),
     "PainterPen(Color, Double, PenStyle, PenLineJoin)"},
    {cls::Painting_PainterPen, "ctor_002_PainterPen", STANDIN_CALL(PenFrom, options), "PainterPen(PainterPenOptions)"},
    {cls::Painting_SolidPainterBrush, "ctor_001_SolidPainterBrush", STANDIN_CALL(BrushOf, color, style), "SolidPainterBrush(Color, BrushStyle)"},
    {cls::Painting_PolylinesShape, "call_000_AddRectangle", STANDIN_METHOD(AddRectangle, rectangle), "Void(Rectangle)"},
    {cls::Painting_PolylinesShape, "call_000_AddPolyline", STANDIN_METHOD(AddPolyline, coordinates), "Void(IEnumerable`1[Coordinate])"},
    {cls::Painting_SystemDrawingAdapter, "call_000_ConvertCoordinate", STANDIN_CALL(ConvertCoordinate, coordinate), "PointF(Coordinate)"});
