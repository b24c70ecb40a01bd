// Labels and positions that keep their geometry: a simple position is its rectangle, a compound one the
// union of its parts; positions intersect when their rectangles overlap. A placer places each label at its
// first position that meets no label placed before; along-line placers make one candidate per segment of
// the line and write them into the list given. Measured lines keep their points and measure them: segment
// lengths, distances along the line, points at a distance, and segments between two points.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/charged.h"
#include "core/entry.h"
#include "core/refusals.h"
#include "core/adapters.h"
#include "core/properties.h"
#include "core/coordinates.h"
#include "core/held.h"
#include "core/python_tables.h"
#include "core/geometry/planar.h"

using standin::Held;
using standin::held_prop;
using standin::rt;
using standin::append;
using standin::geo::Box;
using standin::geo::XY;
namespace a = standin::adapters;

namespace {

constexpr const char* DOUBLES = "System.Collections.Generic.List`1[System.Double]";
constexpr const char* SEGMENTS = "System.Collections.Generic.List`1[Tarnex.Terrava.Labeling.Line.MeasuredLineSegment]";

/// A new handle to item i of the collection, or null.
Held item(void* collection, int32_t i) { return standin::held_item(collection, i); }

/// The collection a Python or managed collection argument stands for, owned, none for null; false
/// after throwing. `any_sequence`: a read-only list argument, whose kind 2 is any sized sequence (read
/// through its iterator).
bool collection(const VariantArg* v, const char* element, const char* type, Held* out, bool any_sequence = false) {
    out->reset();
    if (!v || !v->value)
        return true;
    *out = v->kind > 1 ? Held(a::collection_from_python(v, element, type, any_sequence)) : Held::dup(v->value);
    return bool(*out);
}

Box rectangle_box(void* r) {
    double x = standin::get_double(r, "X"), y = standin::get_double(r, "Y");
    return {{x, y}, {x + standin::get_double(r, "Width"), y + standin::get_double(r, "Height")}};
}

Box join(const Box& a, const Box& b) {
    return {{std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y)}, {std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y)}};
}

/// The rectangle of a position: a simple one's own, the union of a compound one's parts; none for a position
/// with neither.
std::optional<Box> box_of(void* position) {
    std::optional<Box> box;
    if (!position)
        return box;
    if (Held r = held_prop(position, "Rectangle"))
        box = rectangle_box(r.get());
    if (Held parts = held_prop(position, "Parts"))
        for (int32_t i = 0, n = rt->item_count(parts.get()); i < n; ++i)
            if (Held p = item(parts.get(), i))
                box = box ? join(*box, rectangle_box(p.get())) : rectangle_box(p.get());
    return box;
}

/// What the rectangle of a position without one reads as.
const Box NO_RECTANGLE{XY(), XY()};

/// Whether both have a rectangle and the two overlap by more than an edge.
bool overlap(const std::optional<Box>& a, const std::optional<Box>& b) {
    return a && b && a->lo.x < b->hi.x && b->lo.x < a->hi.x && a->lo.y < b->hi.y && b->lo.y < a->hi.y;
}

void* bounds(const Box& b) {
    Held h(rt->new_object(managed::Common_BoundingRectangle));
    standin::set_double(h.get(), "XMin", b.lo.x);
    standin::set_double(h.get(), "YMin", b.lo.y);
    standin::set_double(h.get(), "XMax", b.hi.x);
    standin::set_double(h.get(), "YMax", b.hi.y);
    return h.release();
}

void* coordinate(double x, double y) { return standin::coords::new_coordinate({x, y}); }

/* ---- labels and positions ------------------------------------------------------------------------- */

/// A label keeping its text, style, priority and positions (a Python list read into a managed one).
void* new_label(const PyStringArg* text, const VariantArg* style, const VariantArg* positions, int32_t priority) {
    Held kept;
    if (!collection(positions, element::Labeling_LabelPosition, managed::IReadOnlyList_Labeling_LabelPosition, &kept))
        return nullptr;
    Held h(rt->new_object(managed::Labeling_Label));
    standin::set_text(h.get(), "Text", text);
    standin::set_handle(h.get(), "Style", style);
    standin::set_int(h.get(), "Priority", priority);
    if (kept)
        standin::set_handle(h.get(), "PossiblePositions", kept.get());
    return h.release();
}

void* Label(const PyStringArg* text, const VariantArg* style, const VariantArg* positions, int32_t priority) {
    return new_label(text, style, positions, priority);
}

/// A position's bounding rectangle, by either class's entry (a position read back as a plain one too).
void* Bounds(void* self) {
    return bounds(box_of(self).value_or(NO_RECTANGLE));
}

void* SimpleBottomLeft(void* self) {
    Box b = box_of(self).value_or(NO_RECTANGLE);
    return coordinate(b.lo.x, b.hi.y);  // y grows downwards
}

/// The rectangle turned by the position's rotation: its corners from the top left, clockwise.
void* SimpleTetragon(void* self) {
    Box b = box_of(self).value_or(NO_RECTANGLE);
    Held t(rt->new_object(managed::Labeling_Tetragon));
    const double corners[4][2] = {{b.lo.x, b.lo.y}, {b.hi.x, b.lo.y}, {b.hi.x, b.hi.y}, {b.lo.x, b.hi.y}};
    const char* names[4] = {"C0", "C1", "C2", "C3"};
    for (int i = 0; i < 4; ++i)
        standin::set_handle(t.get(), names[i], Held(coordinate(corners[i][0], corners[i][1])).get());
    standin::set_double(t.get(), "Angle", standin::get_double(self, "Rotation"));
    return t.release();
}

/// The position a placed label names among its label's positions, owned, or none.
Held position_of(void* placed) {
    Held label = held_prop(placed, "Label");
    Held positions = label ? held_prop(label.get(), "PossiblePositions") : Held();
    return positions ? item(positions.get(), standin::get_int(placed, "Position")) : Held();
}

void* PlacedPosition(void* self) {
    Held position = position_of(self);
    if (!position)
        standin::index_out_of_range("index");
    return position.release();
}

void LabelStyle(void* self, PyObjectOutArg* out) {
    standin::hand_out(out, standin::held_prop(self, "Style"));
}

int Intersects(void* p1, void* p2) {
    return overlap(box_of(p1), box_of(p2));
}

void* CompoundPosition(const VariantArg* parts, double cost) {
    Held kept;
    if (!collection(parts, element::Labeling_Line_SymbolTetragon, managed::IReadOnlyList_Labeling_Line_SymbolTetragon, &kept, true))
        return nullptr;
    Held h(rt->new_object(managed::Labeling_Line_CompoundLabelPosition));
    standin::set_double(h.get(), "Cost", cost);
    if (kept)
        standin::set_handle(h.get(), "Parts", kept.get());
    return h.release();
}

/* ---- the index and the placer ------------------------------------------------------------------------ */

/// The labels collection an index or a placer keeps, owned.
Held labels_of(void* self, const char* prop) {
    PyCollectionArg loaded{};
    a::load_collection(self, prop, managed::IEnumerable_Labeling_PlacedLabel, &loaded);
    return Held(loaded.object.handle);
}

bool meets_any(void* placed_labels, void* position) {
    std::optional<Box> box = box_of(position);
    bool met = false;
    for (int32_t i = 0, n = rt->item_count(placed_labels); !met && i < n; ++i) {
        Held placed = item(placed_labels, i);
        Held other = placed ? position_of(placed.get()) : Held();
        met = other && overlap(box, box_of(other.get()));
    }
    return met;
}

void AddLabel(void* self, void* placed) {
    append(labels_of(self, "Labels").get(), placed);
}

int HasIntersections(void* self, void* position) {
    return meets_any(labels_of(self, "Labels").get(), position);
}

int32_t Count(void* self) {
    return rt->item_count(labels_of(self, "Labels").get());
}

void ToPlace(void* self, void* label) {
    append(labels_of(self, "ToPlace").get(), label);
}

void TextToPlace(void* self, const PyStringArg* text, const VariantArg* style, const VariantArg* positions) {
    Held label(new_label(text, style, positions, 0));
    if (!label)
        return;
    append(labels_of(self, "ToPlace").get(), label.get());
}

/// Each label at its first position that meets no label placed before it; labels without one stay out.
void PlaceLabels(void* self, PyCollectionArg* out) {
    a::new_collection(managed::IEnumerable_Labeling_PlacedLabel, out);
    Held labels = labels_of(self, "ToPlace");
    for (int32_t i = 0, n = rt->item_count(labels.get()); i < n; ++i) {
        Held label = item(labels.get(), i);
        Held positions = label ? held_prop(label.get(), "PossiblePositions") : Held();
        for (int32_t k = 0, m = positions ? rt->item_count(positions.get()) : 0; k < m; ++k) {
            bool free = !meets_any(out->object.handle, item(positions.get(), k).get());
            if (free) {
                Held placed(rt->new_object(managed::Labeling_PlacedLabel));
                standin::set_handle(placed.get(), "Label", label.get());
                standin::set_int(placed.get(), "Position", k);
                append(out->object.handle, placed.get());
                break;
            }
        }
    }
}

/* ---- along-line placers ---------------------------------------------------------------------------- */

/// Adds a candidate to the list given: a managed list by its items, a Python list through the object list
/// callbacks; another Python sequence is read-only. False after throwing.
bool add_candidate(const VariantArg* candidates, void* position) {
    if (candidates->kind == 0) {
        append(candidates->value, position);
        return true;
    }
    if (candidates->kind != 2) {
        standin::read_only_collection();
        return false;
    }
    standin::Tables t;
    if (!standin::tables(t))
        return false;
    PyObject* wrapper = standin::entry<PyClbkWrite_Tpo>(t.write, PyWriteEntry_Tpo)(Held::dup(position).release(),
                                                                                   rt->type_id(position));
    if (!wrapper || standin::entry<PyClbkOlist_Add>(t.olist, PyOlistEntry_Add)(static_cast<PyObject*>(candidates->value), wrapper) < 0)
        return standin::fail_callback();
    return true;
}

/// One candidate per segment of the line, at its start, of the context's label size, turned along it and
/// costing its index; at most the context's candidates limit when that is above 0.
void accumulate(void* self, const VariantArg* candidates, const VariantArg* line) {
    if (!candidates || !candidates->value || !line || !line->value) {
        standin::null_argument(!candidates || !candidates->value ? "candidates" : "line");
        return;
    }
    Held points;
    if (!collection(line, element::Common_Coordinate, managed::List_Common_Coordinate, &points, true))
        return;
    Held context = held_prop(self, "Context");
    double width = context ? standin::get_double(context.get(), "LabelWidth") : 0,
           height = context ? standin::get_double(context.get(), "LabelHeight") : 0;
    double limit = context ? standin::get_double(context.get(), "CandidatesLimit") : 0;
    for (int32_t i = 0, n = rt->item_count(points.get()); i + 1 < n && (limit <= 0 || i < limit); ++i) {
        Held c0 = item(points.get(), i);
        Held c1 = item(points.get(), i + 1);
        double x = standin::get_double(c0.get(), "X"), y = standin::get_double(c0.get(), "Y");
        double angle = std::atan2(standin::get_double(c1.get(), "Y") - y, standin::get_double(c1.get(), "X") - x) * 180 / M_PI;
        Held r(rt->new_object(managed::Common_Rectangle));
        standin::set_double(r.get(), "X", x);
        standin::set_double(r.get(), "Y", y);
        standin::set_double(r.get(), "Width", width);
        standin::set_double(r.get(), "Height", height);
        Held position(rt->new_object(managed::Labeling_SimpleLabelPosition));
        standin::set_handle(position.get(), "Rectangle", r.get());
        r.reset();
        standin::set_double(position.get(), "Rotation", angle);
        standin::set_double(position.get(), "Cost", i);
        if (!add_candidate(candidates, position.get()))
            break;
    }
}

/* ---- measured lines ------------------------------------------------------------------------------- */

using standin::coords::Points;

/// The points a measured line keeps.
Points measured_line_points(void* line) {
    Held kept = line ? held_prop(line, "Line") : Held();
    return kept ? standin::coords::xy_items(kept.get()) : Points();
}

/// The distance along the line at each point.
standin::ChargedVector<double> along(const Points& p) {
    standin::ChargedVector<double> d(p.empty() ? 0 : 1, 0.0);
    for (size_t i = 1; i < p.size(); ++i)
        d.push_back(d.back() + std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y));
    return d;
}

void keep_doubles(void* owner, const char* prop, const standin::ChargedVector<double>& values) {
    Held list(rt->new_object(DOUBLES));
    for (double value : values)
        standin::append_double(list.get(), value);
    standin::set_handle(owner, prop, list.get());
}

void* MeasuredLine(const VariantArg* line) {
    Held kept;
    if (!collection(line, element::Common_Coordinate, managed::List_Common_Coordinate, &kept, true))
        return nullptr;
    Held made(rt->new_object(managed::Labeling_Line_MeasuredLine));
    void* h = made.get();
    if (!kept)
        return made.release();
    standin::set_handle(h, "Line", kept.get());
    kept.reset();
    Points p = measured_line_points(h);
    standin::ChargedVector<double> d = along(p), lengths, starts;
    for (size_t i = 1; i < d.size(); ++i) {
        lengths.push_back(d[i] - d[i - 1]);
        starts.push_back(d[i - 1]);
    }
    keep_doubles(h, "SegmentLengths", lengths);
    keep_doubles(h, "DistanceToSegment", starts);
    double total = d.empty() ? 0 : d.back();
    standin::set_double(h, "TotalLineLength", total);
    standin::set_double(h, "MiddleOfLine", total / 2);
    standin::set_bool(h, "IsClosed", p.size() > 2 && p.front() == p.back());
    return made.release();
}

/// The segment holding the distance (the first or the last beyond the ends), -1 for a line of no segment.
int32_t segment_at(const standin::ChargedVector<double>& d, double distance) {
    int32_t i = 0;
    while (i + 2 < static_cast<int32_t>(d.size()) && distance > d[i + 1])
        ++i;
    return d.size() < 2 ? -1 : i;
}

int32_t GetSegmentIndex(void* self, double distance) {
    return segment_at(along(measured_line_points(self)), distance);
}

void* GetPointByDistance(void* self, double distance) {
    Points p = measured_line_points(self);
    standin::ChargedVector<double> d = along(p);
    int32_t i = segment_at(d, distance);
    if (i < 0)
        return p.empty() ? nullptr : coordinate(p[0].x, p[0].y);
    double t = d[i + 1] > d[i] ? (distance - d[i]) / (d[i + 1] - d[i]) : 0;
    return coordinate(p[i].x + t * (p[i + 1].x - p[i].x), p[i].y + t * (p[i + 1].y - p[i].y));
}

/// A segment of the line from point `start` to point `end`, measured.
void* segment(void* line, int32_t start, int32_t end) {
    Points p = measured_line_points(line);
    standin::ChargedVector<double> d = along(p);
    int32_t n = static_cast<int32_t>(p.size());
    if (start < 0 || end < start || end >= n) {
        standin::refuse(standin::refusal::SEGMENT_LIES_OUTSIDE_LINE);
        return nullptr;
    }
    Held made(rt->new_object(managed::Labeling_Line_MeasuredLineSegment));
    void* h = made.get();
    standin::set_handle(h, "MeasuredLine", line);
    standin::set_int(h, "StartIndex", start);
    standin::set_int(h, "EndIndex", end);
    standin::set_double(h, "AlongLineStart", d[start]);
    standin::set_double(h, "AlongLineEnd", d[end]);
    standin::set_double(h, "AlongLineCenter", (d[start] + d[end]) / 2);
    standin::set_double(h, "Length", d[end] - d[start]);
    standin::set_double(h, "Angle", std::atan2(p[end].y - p[start].y, p[end].x - p[start].x) * 180 / M_PI);
    return made.release();
}

void* MeasuredSegment(void* line, int32_t start, int32_t end) {
    if ((line && rt->check(line)))
        return nullptr;
    return segment(line, start, end);
}

/// One segment per pair of neighbouring points.
void* Straighten(void* line) {
    if ((line && rt->check(line)))
        return nullptr;
    Held h(rt->new_object(managed::Labeling_Line_StraightenSegments));
    Held list(rt->new_object(SEGMENTS));
    double longest = 0;
    for (int32_t i = 0, n = static_cast<int32_t>(measured_line_points(line).size()); i + 1 < n; ++i) {
        Held s(segment(line, i, i + 1));
        longest = std::max(longest, standin::get_double(s.get(), "Length"));
        append(list.get(), s.get());
    }
    standin::set_handle(h.get(), "Segments", list.get());
    list.reset();
    standin::set_double(h.get(), "LongestLength", longest);
    return h.release();
}

}  // namespace

STANDIN_ENTRIES(labeling_positions,
    {cls::Labeling_Label, "ctor_000_Label", STANDIN_CALL(Label, text, style, positions, priority),
     "Label(String, ILabelStyle, List`1[LabelPosition], Int32)"},
    {cls::Labeling_Label, "get_Style", STANDIN_METHOD(LabelStyle), "ILabelStyle"},
    {cls::Labeling_LabelPosition, "get_BoundingRectangle", STANDIN_METHOD(Bounds), "BoundingRectangle"},
    {cls::Labeling_SimpleLabelPosition, "get_BoundingRectangle", STANDIN_METHOD(Bounds), "BoundingRectangle"},
    {cls::Labeling_SimpleLabelPosition, "get_BottomLeft", STANDIN_METHOD(SimpleBottomLeft), "Coordinate"},
    {cls::Labeling_SimpleLabelPosition, "get_BoundingTetragon", STANDIN_METHOD(SimpleTetragon), "Tetragon"},
    {cls::Labeling_PlacedLabel, "get_Position", STANDIN_METHOD(PlacedPosition), "LabelPosition"},
    {cls::Labeling_LabelPositionIntersector, "call_000_Intersects", STANDIN_CALL(Intersects, position1, position2),
     "Boolean(LabelPosition, LabelPosition)"},
    {cls::Labeling_Line_CompoundLabelPosition, "ctor_000_CompoundLabelPosition", STANDIN_CALL(CompoundPosition, parts, cost),
     "CompoundLabelPosition(IReadOnlyList`1[SymbolTetragon], Double)"},
    {cls::Labeling_Line_CompoundLabelPosition, "get_BoundingRectangle", STANDIN_METHOD(Bounds), "BoundingRectangle"},
    {cls::Labeling_LabelsIndex, "call_000_AddLabel", STANDIN_METHOD(AddLabel, label), "Void(PlacedLabel)"},
    {cls::Labeling_LabelsIndex, "call_000_HasIntersections", STANDIN_METHOD(HasIntersections, position), "Boolean(LabelPosition)"},
    {cls::Labeling_LabelsIndex, "get_Count", STANDIN_METHOD(Count), "Int32"},
    {cls::Labeling_LabelsPlacer, "call_000_AddLabelToPlace", STANDIN_METHOD(ToPlace, label), "Void(Label)"},
    {cls::Labeling_LabelsPlacer, "call_001_AddLabelToPlace", STANDIN_METHOD(TextToPlace, text, style, positions),
     "Void(String, ILabelStyle, List`1[LabelPosition])"},
    {cls::Labeling_LabelsPlacer, "call_000_PlaceLabels", STANDIN_METHOD(PlaceLabels), "IEnumerable`1[PlacedLabel]"},
    {cls::Labeling_Line_ParallelLinePlacer, "call_000_AccumulateCandidates", STANDIN_METHOD(accumulate, candidates, line),
     "Void(List`1[LabelPosition], IReadOnlyList`1[Coordinate])"},
    {cls::Labeling_Line_CurvedLinePlacer, "call_000_AccumulateCandidates", STANDIN_METHOD(accumulate, candidates, line),
     "Void(List`1[LabelPosition], IReadOnlyList`1[Coordinate])"},
    {cls::Labeling_Line_IAlongLinePlacer, "call_000_AccumulateCandidates", STANDIN_METHOD(accumulate, candidates, line),
     "Void(List`1[LabelPosition], IReadOnlyList`1[Coordinate])"},
    {cls::Labeling_Line_MeasuredLine, "ctor_000_MeasuredLine", STANDIN_CALL(MeasuredLine, line), "MeasuredLine(IReadOnlyList`1[Coordinate])"},
    {cls::Labeling_Line_MeasuredLine, "call_000_GetSegmentIndex", STANDIN_METHOD(GetSegmentIndex, distance_along_line), "Int32(Double)"},
    {cls::Labeling_Line_MeasuredLine, "call_000_GetPointByDistance", STANDIN_METHOD(GetPointByDistance, distance_along_line),
     "Coordinate(Double)"},
    {cls::Labeling_Line_MeasuredLineSegment, "ctor_000_MeasuredLineSegment",
     STANDIN_CALL(MeasuredSegment, measured_line, start_index, end_index),
     "MeasuredLineSegment(MeasuredLine, Int32, Int32)"},
    {cls::Labeling_Line_StraightenSegments, "ctor_000_StraightenSegments", STANDIN_CALL(Straighten, measured_line),
     "StraightenSegments(MeasuredLine)"});
