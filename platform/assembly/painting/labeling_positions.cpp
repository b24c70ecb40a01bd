// Labels and positions that keep their geometry: a simple position is its rectangle, a compound one the
// union of its parts; positions intersect when their rectangles overlap. A placer places each label at its
// first position that meets no label placed before; along-line placers make one candidate per segment of
// the line and write them into the list given. Measured lines keep their points and measure them: segment
// lengths, distances along the line, points at a distance, and segments between two points.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/entry.h"
#include "generic/generic_adapters.h"
#include "core/generic_entries.h"
#include "core/python_tables.h"

using standin::rt;
namespace g = standin::generic;
namespace a = standin::adapters;

namespace {

constexpr char NS[] = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Labeling.";
#define LABELING_CLS(name) "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Labeling." name
constexpr char LABEL[] = LABELING_CLS("WrpCs_Label_4DADCCC0");
constexpr char POSITION[] = LABELING_CLS("WrpCs_LabelPos_7C72DEFA");
constexpr char SIMPLE[] = LABELING_CLS("WrpCs_SimpleLa_12A69B31");
constexpr char PLACED[] = LABELING_CLS("WrpCs_PlacedLa_8284A69D");
constexpr char INTERSECTOR[] = LABELING_CLS("WrpCs_LabelPos_24F498EC");
constexpr char INDEX[] = LABELING_CLS("WrpCs_LabelsIn_B8F2321E");
constexpr char PLACER[] = LABELING_CLS("WrpCs_LabelsPl_DF99156D");
constexpr char COMPOUND[] = LABELING_CLS("WrpNs_Line.WrpCs_Compound_CDBD1F6D");
constexpr char PARALLEL[] = LABELING_CLS("WrpNs_Line.WrpCs_Parallel_7F4E36B7");
constexpr char CURVED[] = LABELING_CLS("WrpNs_Line.WrpCs_CurvedLi_2F5F87B2");
constexpr char MEASURED[] = LABELING_CLS("WrpNs_Line.WrpCs_Measured_19E613CB");
constexpr char SEGMENT[] = LABELING_CLS("WrpNs_Line.WrpCs_Measured_BA60D2E5");
constexpr char STRAIGHTEN[] = LABELING_CLS("WrpNs_Line.WrpCs_Straight_AE00D82F");
constexpr char ALONG[] = LABELING_CLS("WrpNs_Line.WrpCs_IAlongLi_BE74E2E5");
constexpr const char* POSITIONS = "System.Collections.Generic.IReadOnlyList`1[Tarnex.Terrava.Labeling.LabelPosition]";
constexpr const char* PARTS = "System.Collections.Generic.IReadOnlyList`1[Tarnex.Terrava.Labeling.Line.SymbolTetragon]";
constexpr const char* PLACED_LABELS = "System.Collections.Generic.IEnumerable`1[Tarnex.Terrava.Labeling.PlacedLabel]";
constexpr const char* COORDINATES = "System.Collections.Generic.List`1[Tarnex.Terrava.Common.Coordinate]";
constexpr const char* DOUBLES = "System.Collections.Generic.List`1[System.Double]";
constexpr const char* SEGMENTS = "System.Collections.Generic.List`1[Tarnex.Terrava.Labeling.Line.MeasuredLineSegment]";

/// A new handle to item i of the collection, or null.
void* item(void* collection, int32_t i) {
    StandinValue v{};
    return rt->item_get(collection, i, &v) && v.kind == STANDIN_V_HANDLE ? const_cast<void*>(v.ptr) : nullptr;
}

void append(void* collection, void* h) {
    StandinValue v{};
    v.kind = STANDIN_V_HANDLE;
    v.ptr = h;
    rt->item_insert(collection, rt->item_count(collection), &v);
}

void keep(void* owner, const char* prop, void* h) {
    g::set_handle(owner, prop, h);
    rt->free_handle(h);
}

/// The collection a Python or managed collection argument stands for: a new handle, null for null; false
/// after throwing. `any_sequence`: a read-only list argument, whose kind 2 is any sized sequence (read
/// through its iterator).
bool collection(const VariantArg* v, const char* element, const char* type, void** out, bool any_sequence = false) {
    *out = nullptr;
    if (!v || !v->value)
        return true;
    *out = v->kind > 1 ? a::collection_from_python(v, element, type, any_sequence) : rt->dup_handle(v->value);
    return *out != nullptr;
}

struct Box {
    double x0, y0, x1, y1;
    bool empty;
};

Box rectangle_box(void* r) {
    double x = g::get_double(r, "X"), y = g::get_double(r, "Y");
    return {x, y, x + g::get_double(r, "Width"), y + g::get_double(r, "Height"), false};
}

Box join(Box a, Box b) {
    if (a.empty)
        return b;
    return b.empty ? a : Box{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), false};
}

/// The rectangle of a position: a simple one's own, the union of a compound one's parts.
Box box_of(void* position) {
    Box box{0, 0, 0, 0, true};
    if (!position)
        return box;
    if (void* r = g::get_handle(position, "Rectangle")) {
        box = rectangle_box(r);
        rt->free_handle(r);
    }
    if (void* parts = g::get_handle(position, "Parts")) {
        for (int32_t i = 0, n = rt->item_count(parts); i < n; ++i)
            if (void* p = item(parts, i)) {
                box = join(box, rectangle_box(p));
                rt->free_handle(p);
            }
        rt->free_handle(parts);
    }
    return box;
}

bool overlap(const Box& a, const Box& b) {
    return !a.empty && !b.empty && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

void* bounds(const Box& b) {
    void* h = rt->new_object("Tarnex.Terrava.Common.BoundingRectangle");
    g::set_double(h, "XMin", b.x0);
    g::set_double(h, "YMin", b.y0);
    g::set_double(h, "XMax", b.x1);
    g::set_double(h, "YMax", b.y1);
    return h;
}

void* coordinate(double x, double y) {
    void* h = rt->new_object("Tarnex.Terrava.Common.Coordinate");
    g::set_double(h, "X", x);
    g::set_double(h, "Y", y);
    return h;
}

/* ---- labels and positions ------------------------------------------------------------------------- */

/// A label keeping its text, style, priority and positions (a Python list read into a managed one).
void* new_label(const PyStringArg* text, const VariantArg* style, const VariantArg* positions, int32_t priority) {
    void* kept = nullptr;
    if (!collection(positions, "7C72DEFA", POSITIONS, &kept))
        return nullptr;
    void* h = rt->new_object("Tarnex.Terrava.Labeling.Label");
    g::set_text(h, "Text", text);
    g::set_handle(h, "Style", style);
    g::set_int(h, "Priority", priority);
    if (kept)
        keep(h, "PossiblePositions", kept);
    return h;
}

void* Label(const PyStringArg* text, const VariantArg* style, const VariantArg* positions, int32_t priority) {
    if (rt->call(LABEL, "ctor_000_Label", "Svvi", text, style, positions, priority))
        return nullptr;
    return new_label(text, style, positions, priority);
}

/// A position's bounding rectangle, by either class's entry (a position read back as a plain one too).
template <const char* Cls>
void* Bounds(void* self) {
    if (rt->call(Cls, "get_BoundingRectangle", "h", self) || rt->check(self))
        return nullptr;
    return bounds(box_of(self));
}

void* SimpleBottomLeft(void* self) {
    if (rt->call(SIMPLE, "get_BottomLeft", "h", self) || rt->check(self))
        return nullptr;
    Box b = box_of(self);
    return coordinate(b.x0, b.y1);  // y grows downwards
}

/// The rectangle turned by the position's rotation: its corners from the top left, clockwise.
void* SimpleTetragon(void* self) {
    if (rt->call(SIMPLE, "get_BoundingTetragon", "h", self) || rt->check(self))
        return nullptr;
    Box b = box_of(self);
    void* t = rt->new_object("Tarnex.Terrava.Labeling.Tetragon");
    const double corners[4][2] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
    const char* names[4] = {"C0", "C1", "C2", "C3"};
    for (int i = 0; i < 4; ++i)
        keep(t, names[i], coordinate(corners[i][0], corners[i][1]));
    g::set_double(t, "Angle", g::get_double(self, "Rotation"));
    return t;
}

/// The position a placed label names among its label's positions (a new handle), or null.
void* position_of(void* placed) {
    void* label = g::get_handle(placed, "Label");
    void* positions = label ? g::get_handle(label, "PossiblePositions") : nullptr;
    void* position = positions ? item(positions, g::get_int(placed, "Position")) : nullptr;
    for (void* h : {label, positions})
        if (h)
            rt->free_handle(h);
    return position;
}

void* PlacedPosition(void* self) {
    if (rt->call(PLACED, "get_Position", "h", self) || rt->check(self))
        return nullptr;
    void* position = position_of(self);
    if (!position)
        rt->raise("ArgumentOutOfRangeException", "Index was out of range. (Parameter 'index')");
    return position;
}

void LabelStyle(void* self, PyObjectOutArg* out) {
    if (rt->call(LABEL, "get_Style", "hp", self, out) || rt->check(self))
        return;
    out->handle = g::get_handle(self, "Style");
    out->type_id = out->handle ? rt->type_id(out->handle) : 0;
}

int Intersects(void* p1, void* p2) {
    if (rt->call(INTERSECTOR, "call_000_Intersects", "hh", p1, p2))
        return 0;
    return overlap(box_of(p1), box_of(p2));
}

void* CompoundPosition(const VariantArg* parts, double cost) {
    void* kept = nullptr;
    if (rt->call(COMPOUND, "ctor_000_CompoundLabelPosition", "vd", parts, cost) ||
        !collection(parts, "353B2460", PARTS, &kept, true))
        return nullptr;
    void* h = rt->new_object("Tarnex.Terrava.Labeling.Line.CompoundLabelPosition");
    g::set_double(h, "Cost", cost);
    if (kept)
        keep(h, "Parts", kept);
    return h;
}

/* ---- the index and the placer ------------------------------------------------------------------------ */

/// The labels collection an index or a placer keeps (a new handle).
void* labels_of(void* self, const char* prop) {
    PyCollectionArg held{};
    a::load_collection(self, prop, PLACED_LABELS, &held);
    return held.object.handle;
}

bool meets_any(void* placed_labels, void* position) {
    Box box = box_of(position);
    bool met = false;
    for (int32_t i = 0, n = rt->item_count(placed_labels); !met && i < n; ++i) {
        void* placed = item(placed_labels, i);
        void* other = placed ? position_of(placed) : nullptr;
        met = other && overlap(box, box_of(other));
        for (void* h : {placed, other})
            if (h)
                rt->free_handle(h);
    }
    return met;
}

void AddLabel(void* self, void* placed) {
    if (rt->call(INDEX, "call_000_AddLabel", "hh", self, placed) || rt->check(self))
        return;
    void* labels = labels_of(self, "Labels");
    append(labels, placed);
    rt->free_handle(labels);
}

int HasIntersections(void* self, void* position) {
    if (rt->call(INDEX, "call_000_HasIntersections", "hh", self, position) || rt->check(self))
        return 0;
    void* labels = labels_of(self, "Labels");
    bool met = meets_any(labels, position);
    rt->free_handle(labels);
    return met;
}

int32_t Count(void* self) {
    if (rt->call(INDEX, "get_Count", "h", self) || rt->check(self))
        return 0;
    void* labels = labels_of(self, "Labels");
    int32_t n = rt->item_count(labels);
    rt->free_handle(labels);
    return n;
}

void ToPlace(void* self, void* label) {
    if (rt->call(PLACER, "call_000_AddLabelToPlace", "hh", self, label) || rt->check(self))
        return;
    void* labels = labels_of(self, "ToPlace");
    append(labels, label);
    rt->free_handle(labels);
}

void TextToPlace(void* self, const PyStringArg* text, const VariantArg* style, const VariantArg* positions) {
    if (rt->call(PLACER, "call_001_AddLabelToPlace", "hSvv", self, text, style, positions) || rt->check(self))
        return;
    void* label = new_label(text, style, positions, 0);
    if (!label)
        return;
    void* labels = labels_of(self, "ToPlace");
    append(labels, label);
    for (void* h : {labels, label})
        rt->free_handle(h);
}

/// Each label at its first position that meets no label placed before it; labels without one stay out.
void PlaceLabels(void* self, PyCollectionArg* out) {
    if (rt->call(PLACER, "call_000_PlaceLabels", "hp", self, out) || rt->check(self))
        return;
    a::new_collection(PLACED_LABELS, out);
    void* labels = labels_of(self, "ToPlace");
    for (int32_t i = 0, n = rt->item_count(labels); i < n; ++i) {
        void* label = item(labels, i);
        void* positions = label ? g::get_handle(label, "PossiblePositions") : nullptr;
        for (int32_t k = 0, m = positions ? rt->item_count(positions) : 0; k < m; ++k) {
            void* position = item(positions, k);
            bool free = !meets_any(out->object.handle, position);
            if (position)
                rt->free_handle(position);
            if (free) {
                void* placed = rt->new_object("Tarnex.Terrava.Labeling.PlacedLabel");
                g::set_handle(placed, "Label", label);
                g::set_int(placed, "Position", k);
                append(out->object.handle, placed);
                rt->free_handle(placed);
                break;
            }
        }
        for (void* h : {label, positions})
            if (h)
                rt->free_handle(h);
    }
    rt->free_handle(labels);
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
        rt->raise("NotSupportedException", "Collection is read-only.");
        return false;
    }
    standin::Tables t;
    if (!standin::tables(t))
        return false;
    PyObject* wrapper = standin::entry<PyClbkWrite_Tpo>(t.write, PyWriteEntry_Tpo)(rt->dup_handle(position),
                                                                                   rt->type_id(position));
    if (!wrapper || standin::entry<PyClbkOlist_Add>(t.olist, PyOlistEntry_Add)(static_cast<PyObject*>(candidates->value), wrapper) < 0)
        return standin::fail_callback();
    return true;
}

/// One candidate per segment of the line, at its start, of the context's label size, turned along it and
/// costing its index; at most the context's candidates limit when that is above 0.
void accumulate(const std::string& cls, void* self, const VariantArg* candidates, const VariantArg* line) {
    if (rt->call(cls.c_str(), "call_000_AccumulateCandidates", "hvv", self, candidates, line) || rt->check(self))
        return;
    if (!candidates || !candidates->value || !line || !line->value) {
        rt->raise("ArgumentNullException", !candidates || !candidates->value ? "Value cannot be null. (Parameter 'candidates')"
                                                                              : "Value cannot be null. (Parameter 'line')");
        return;
    }
    void* points = nullptr;
    if (!collection(line, "62BB5C86", COORDINATES, &points, true))
        return;
    void* context = g::get_handle(self, "Context");
    double width = context ? g::get_double(context, "LabelWidth") : 0, height = context ? g::get_double(context, "LabelHeight") : 0;
    double limit = context ? g::get_double(context, "CandidatesLimit") : 0;
    for (int32_t i = 0, n = rt->item_count(points); i + 1 < n && (limit <= 0 || i < limit); ++i) {
        void* c0 = item(points, i);
        void* c1 = item(points, i + 1);
        double x = g::get_double(c0, "X"), y = g::get_double(c0, "Y");
        double angle = std::atan2(g::get_double(c1, "Y") - y, g::get_double(c1, "X") - x) * 180 / M_PI;
        void* r = rt->new_object("Tarnex.Terrava.Common.Rectangle");
        g::set_double(r, "X", x);
        g::set_double(r, "Y", y);
        g::set_double(r, "Width", width);
        g::set_double(r, "Height", height);
        void* position = rt->new_object("Tarnex.Terrava.Labeling.SimpleLabelPosition");
        keep(position, "Rectangle", r);
        g::set_double(position, "Rotation", angle);
        g::set_double(position, "Cost", i);
        bool added = add_candidate(candidates, position);
        for (void* h : {c0, c1, position})
            rt->free_handle(h);
        if (!added)
            break;
    }
    if (context)
        rt->free_handle(context);
    rt->free_handle(points);
}

void AlongParallel(void* self, const VariantArg* candidates, const VariantArg* line) { accumulate(PARALLEL, self, candidates, line); }
void AlongCurved(void* self, const VariantArg* candidates, const VariantArg* line) { accumulate(CURVED, self, candidates, line); }
void AlongAny(void* self, const VariantArg* candidates, const VariantArg* line) { accumulate(ALONG, self, candidates, line); }

/* ---- measured lines ------------------------------------------------------------------------------- */

using Points = std::vector<std::pair<double, double>>;

/// The points a measured line keeps.
Points points_of(void* line) {
    Points out;
    void* kept = line ? g::get_handle(line, "Line") : nullptr;
    for (int32_t i = 0, n = kept ? rt->item_count(kept) : 0; i < n; ++i)
        if (void* c = item(kept, i)) {
            out.emplace_back(g::get_double(c, "X"), g::get_double(c, "Y"));
            rt->free_handle(c);
        }
    if (kept)
        rt->free_handle(kept);
    return out;
}

/// The distance along the line at each point.
std::vector<double> along(const Points& p) {
    std::vector<double> d(p.empty() ? 0 : 1, 0.0);
    for (size_t i = 1; i < p.size(); ++i)
        d.push_back(d.back() + std::hypot(p[i].first - p[i - 1].first, p[i].second - p[i - 1].second));
    return d;
}

void keep_doubles(void* owner, const char* prop, const std::vector<double>& values) {
    void* list = rt->new_object(DOUBLES);
    for (double value : values) {
        StandinValue v{};
        v.kind = STANDIN_V_DOUBLE;
        v.f = value;
        rt->item_insert(list, rt->item_count(list), &v);
    }
    keep(owner, prop, list);
}

void* MeasuredLine(const VariantArg* line) {
    void* kept = nullptr;
    if (rt->call(MEASURED, "ctor_000_MeasuredLine", "v", line) || !collection(line, "62BB5C86", COORDINATES, &kept, true))
        return nullptr;
    void* h = rt->new_object("Tarnex.Terrava.Labeling.Line.MeasuredLine");
    if (!kept)
        return h;
    keep(h, "Line", kept);
    Points p = points_of(h);
    std::vector<double> d = along(p), lengths, starts;
    for (size_t i = 1; i < d.size(); ++i) {
        lengths.push_back(d[i] - d[i - 1]);
        starts.push_back(d[i - 1]);
    }
    keep_doubles(h, "SegmentLengths", lengths);
    keep_doubles(h, "DistanceToSegment", starts);
    double total = d.empty() ? 0 : d.back();
    g::set_double(h, "TotalLineLength", total);
    g::set_double(h, "MiddleOfLine", total / 2);
    g::set_bool(h, "IsClosed", p.size() > 2 && p.front() == p.back());
    return h;
}

/// The segment holding the distance (the first or the last beyond the ends), -1 for a line of no segment.
int32_t segment_at(const std::vector<double>& d, double distance) {
    int32_t i = 0;
    while (i + 2 < static_cast<int32_t>(d.size()) && distance > d[i + 1])
        ++i;
    return d.size() < 2 ? -1 : i;
}

int32_t GetSegmentIndex(void* self, double distance) {
    if (rt->call(MEASURED, "call_000_GetSegmentIndex", "hd", self, distance) || rt->check(self))
        return 0;
    return segment_at(along(points_of(self)), distance);
}

void* GetPointByDistance(void* self, double distance) {
    if (rt->call(MEASURED, "call_000_GetPointByDistance", "hd", self, distance) || rt->check(self))
        return nullptr;
    Points p = points_of(self);
    std::vector<double> d = along(p);
    int32_t i = segment_at(d, distance);
    if (i < 0)
        return p.empty() ? nullptr : coordinate(p[0].first, p[0].second);
    double t = d[i + 1] > d[i] ? (distance - d[i]) / (d[i + 1] - d[i]) : 0;
    return coordinate(p[i].first + t * (p[i + 1].first - p[i].first), p[i].second + t * (p[i + 1].second - p[i].second));
}

/// A segment of the line from point `start` to point `end`, measured.
void* segment(void* line, int32_t start, int32_t end) {
    Points p = points_of(line);
    std::vector<double> d = along(p);
    int32_t n = static_cast<int32_t>(p.size());
    if (start < 0 || end < start || end >= n) {
        rt->raise("ArgumentOutOfRangeException", "The segment lies outside the line.");
        return nullptr;
    }
    void* h = rt->new_object("Tarnex.Terrava.Labeling.Line.MeasuredLineSegment");
    g::set_handle(h, "MeasuredLine", line);
    g::set_int(h, "StartIndex", start);
    g::set_int(h, "EndIndex", end);
    g::set_double(h, "AlongLineStart", d[start]);
    g::set_double(h, "AlongLineEnd", d[end]);
    g::set_double(h, "AlongLineCenter", (d[start] + d[end]) / 2);
    g::set_double(h, "Length", d[end] - d[start]);
    g::set_double(h, "Angle", std::atan2(p[end].second - p[start].second, p[end].first - p[start].first) * 180 / M_PI);
    return h;
}

void* MeasuredSegment(void* line, int32_t start, int32_t end) {
    if (rt->call(SEGMENT, "ctor_000_MeasuredLineSegment", "hii", line, start, end) || (line && rt->check(line)))
        return nullptr;
    return segment(line, start, end);
}

/// One segment per pair of neighbouring points.
void* Straighten(void* line) {
    if (rt->call(STRAIGHTEN, "ctor_000_StraightenSegments", "h", line) || (line && rt->check(line)))
        return nullptr;
    void* h = rt->new_object("Tarnex.Terrava.Labeling.Line.StraightenSegments");
    void* list = rt->new_object(SEGMENTS);
    double longest = 0;
    for (int32_t i = 0, n = static_cast<int32_t>(points_of(line).size()); i + 1 < n; ++i) {
        void* s = segment(line, i, i + 1);
        longest = std::max(longest, g::get_double(s, "Length"));
        append(list, s);
        rt->free_handle(s);
    }
    keep(h, "Segments", list);
    g::set_double(h, "LongestLength", longest);
    return h;
}

}  // namespace

STANDIN_ENTRIES(labeling_positions,
    {LABEL, "ctor_000_Label", STANDIN_FN(Label, text, style, positions, priority),
     "Label(String, ILabelStyle, List`1[LabelPosition], Int32)"},
    {LABEL, "get_Style", STANDIN_FN(LabelStyle), "ILabelStyle"},
    {POSITION, "get_BoundingRectangle", STANDIN_FN(Bounds<POSITION>), "BoundingRectangle"},
    {SIMPLE, "get_BoundingRectangle", STANDIN_FN(Bounds<SIMPLE>), "BoundingRectangle"},
    {SIMPLE, "get_BottomLeft", STANDIN_FN(SimpleBottomLeft), "Coordinate"},
    {SIMPLE, "get_BoundingTetragon", STANDIN_FN(SimpleTetragon), "Tetragon"},
    {PLACED, "get_Position", STANDIN_FN(PlacedPosition), "LabelPosition"},
    {INTERSECTOR, "call_000_Intersects", STANDIN_FN(Intersects, position1, position2),
     "Boolean(LabelPosition, LabelPosition)"},
    {COMPOUND, "ctor_000_CompoundLabelPosition", STANDIN_FN(CompoundPosition, parts, cost),
     "CompoundLabelPosition(IReadOnlyList`1[SymbolTetragon], Double)"},
    {COMPOUND, "get_BoundingRectangle", STANDIN_FN(Bounds<COMPOUND>), "BoundingRectangle"},
    {INDEX, "call_000_AddLabel", STANDIN_FN(AddLabel, label), "Void(PlacedLabel)"},
    {INDEX, "call_000_HasIntersections", STANDIN_FN(HasIntersections, position), "Boolean(LabelPosition)"},
    {INDEX, "get_Count", STANDIN_FN(Count), "Int32"},
    {PLACER, "call_000_AddLabelToPlace", STANDIN_FN(ToPlace, label), "Void(Label)"},
    {PLACER, "call_001_AddLabelToPlace", STANDIN_FN(TextToPlace, text, style, positions),
     "Void(String, ILabelStyle, List`1[LabelPosition])"},
    {PLACER, "call_000_PlaceLabels", STANDIN_FN(PlaceLabels), "IEnumerable`1[PlacedLabel]"},
    {PARALLEL, "call_000_AccumulateCandidates", STANDIN_FN(AlongParallel, candidates, line),
     "Void(List`1[LabelPosition], IReadOnlyList`1[Coordinate])"},
    {CURVED, "call_000_AccumulateCandidates", STANDIN_FN(AlongCurved, candidates, line),
     "Void(List`1[LabelPosition], IReadOnlyList`1[Coordinate])"},
    {ALONG, "call_000_AccumulateCandidates", STANDIN_FN(AlongAny, candidates, line),
     "Void(List`1[LabelPosition], IReadOnlyList`1[Coordinate])"},
    {MEASURED, "ctor_000_MeasuredLine", STANDIN_FN(MeasuredLine, line), "MeasuredLine(IReadOnlyList`1[Coordinate])"},
    {MEASURED, "call_000_GetSegmentIndex", STANDIN_FN(GetSegmentIndex, distance_along_line), "Int32(Double)"},
    {MEASURED, "call_000_GetPointByDistance", STANDIN_FN(GetPointByDistance, distance_along_line),
     "Coordinate(Double)"},
    {SEGMENT, "ctor_000_MeasuredLineSegment",
     STANDIN_FN(MeasuredSegment, measured_line, start_index, end_index),
     "MeasuredLineSegment(MeasuredLine, Int32, Int32)"},
    {STRAIGHTEN, "ctor_000_StraightenSegments", STANDIN_FN(Straighten, measured_line),
     "StraightenSegments(MeasuredLine)"});
