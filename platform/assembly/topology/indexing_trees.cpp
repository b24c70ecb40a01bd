// The R-tree and QIX indexes over real entries: each entry a bounding rectangle kept as an item of the tree,
// with the property "DataId". An index opened over a file reads the entries the file holds, one line
// "x_min y_min x_max y_max id" each (a line that holds no such entry fails the open); an R-tree appends each
// inserted entry to its file, creating the file when it opens one that does not exist (IsNew). A QIX index only
// reads an existing file.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "costs.h"
#include "core/properties.h"
#include "core/geometry/planar.h"
#include "core/held.h"
#include "ascii.h"
#include "numbers.h"
#include "core/string_units.h"
#include "core/refusals.h"
#include "core/streams.h"

using standin::Held;
using standin::rt;
using standin::geo::Box;

namespace {

/// An entry of a tree: its rectangle and its DataId.
struct Entry {
    Box box;
    int32_t id;
};

Entry entry_of(void* rect, int32_t id) {
    return {{{standin::get_double(rect, "XMin"), standin::get_double(rect, "YMin")},
             {standin::get_double(rect, "XMax"), standin::get_double(rect, "YMax")}},
            id};
}

void add_entry(void* tree, const Entry& b) {
    Held rect(rt->new_object(managed::Common_BoundingRectangle));
    standin::set_double(rect.get(), "XMin", b.box.lo.x);
    standin::set_double(rect.get(), "YMin", b.box.lo.y);
    standin::set_double(rect.get(), "XMax", b.box.hi.x);
    standin::set_double(rect.get(), "YMax", b.box.hi.y);
    standin::set_int(rect.get(), "DataId", b.id);
    standin::append(tree, rect.get());
}

standin::ChargedVector<Entry> entries_of(void* tree) {
    standin::ChargedVector<Entry> out;
    for (int32_t i = 0, n = rt->item_count(tree); i < n; ++i) {
        StandinValue v{};
        if (rt->item_get(tree, i, &v) && v.kind == STANDIN_V_HANDLE && v.ptr) {
            Held rect(const_cast<void*>(v.ptr));
            out.push_back(entry_of(rect.get(), standin::get_int(rect.get(), "DataId")));
        }
    }
    return out;
}

/// The file name of a path object: its Location.
std::u16string file_of(void* path) { return standin::get_units(path, "Location"); }

/// The first `most` bytes of `line`, cut where a character begins, so that the quote is whole UTF-8 where the
/// line is.
std::string_view quoted(std::string_view line, size_t most) {
    if (line.size() <= most)
        return line;
    while (most > 0 && (static_cast<unsigned char>(line[most]) & 0xC0) == 0x80)
        --most;
    return line.substr(0, most);
}

/// Reads `line` as one entry: five fields apart by white space, four numbers whole and an id that is a 32-bit
/// integer whole. False when it does not read so (a blank line is no entry either; `*blank` tells it).
bool entry_of_line(std::string_view line, Entry* b, bool* blank) {
    std::string_view fields[6];
    size_t n = 0;
    for (size_t at = 0; at < line.size() && n < 6;) {
        if (standin::ascii::is_space(line[at])) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < line.size() && !standin::ascii::is_space(line[end]))
            ++end;
        fields[n++] = line.substr(at, end - at);
        at = end;
    }
    *blank = n == 0;
    if (n != 5)
        return false;
    double* v[] = {&b->box.lo.x, &b->box.lo.y, &b->box.hi.x, &b->box.hi.y};
    for (size_t i = 0; i < 4; ++i)
        if (!standin::numbers::read_all(fields[i], v[i]))
            return false;
    return standin::numbers::read_all_integer(fields[4], &b->id);
}

/// Adds the entries of `text`, one line each (blank lines hold none), to `tree`: true, or false with
/// FormatException raised naming the first line that holds no entry and what it holds, so that no entry is
/// made up from a line or dropped after it.
bool add_entries(void* tree, std::string_view text, const std::u16string& name) {
    long long number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        Entry b;
        bool blank = false;
        if (entry_of_line(line, &b, &blank)) {
            add_entry(tree, b);
        } else if (!blank) {
            std::string_view shown = quoted(line, 60);
            standin::raise("FormatException",
                           "The file '" + standin::utf8_of(name) + "' is not an index file: line " +
                               std::to_string(number) + " holds '" + std::string(shown) +
                               (shown.size() < line.size() ? "...'" : "'") +
                               ", not \"x_min y_min x_max y_max id\" with an id of 32 bits.");
            return false;
        }
    }
    return true;
}

/// Appends `line` to the file `name`, made when missing; false when it cannot be written.
bool append_to(const std::u16string& name, const std::string& line) {
    std::FILE* f = standin::streams::open_named(name, "ab");
    if (!f)
        return false;
    bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && written;
}

/// A new index of `type` with the entries of the file, read through the bounded read and charged with what
/// they make against what one request is given; a missing file is created (`create`) or refused.
void* open_file(const char* type, const std::u16string& name, bool create) {
    if (!standin::usable_path(name, "path"))
        return nullptr;
    if (name.empty()) {
        standin::empty_path("path");
        return nullptr;
    }
    struct stat st {};
    bool exists = ::stat(standin::os_bytes_of(name).c_str(), &st) == 0;
    if (!exists && !create) {
        standin::streams::file_not_found(name);
        return nullptr;
    }
    if (!exists && !append_to(name, "")) {
        standin::could_not_create(standin::utf8_of(name));
        return nullptr;
    }
    standin::ChargedString text;
    if (exists && !standin::streams::read_local(name, text))
        return nullptr;
    return standin::answering_bad_alloc([&]() -> void* {
        Held tree(rt->new_object(type));
        standin::set_bool(tree.get(), "IsNew", !exists);
        standin::set_text(tree.get(), "File", name);
        return add_entries(tree.get(), text, name) ? tree.release() : nullptr;
    });
}

bool path_given(void* path) {
    if (!path) {
        standin::null_argument("path");
        return false;
    }
    return rt->check(path) == 0;
}

void* OpenPath(void* path, int32_t) {
    if (!path_given(path))
        return nullptr;
    return open_file(managed::Indexing_RTree_RTree, file_of(path), true);
}

void* OpenFile(const PyStringArg* filename, void* options) {
    if ((options && rt->check(options)))
        return nullptr;
    if (!filename || filename->length < 0) {
        standin::null_argument("filename");
        return nullptr;
    }
    return open_file(managed::Indexing_RTree_RTree, standin::units_of(filename), true);
}

void* OpenPathOptions(void* path, void* options) {
    if (!path_given(path) ||
        (options && rt->check(options)))
        return nullptr;
    return open_file(managed::Indexing_RTree_RTree, file_of(path), true);
}

void* OpenInMemory(int32_t max_values) {
    if (max_values < 2) {
        standin::too_few_values_per_node("maxValuesPerNode");
        return nullptr;
    }
    Held tree(rt->new_object(managed::Indexing_RTree_RTree));
    standin::set_bool(tree.get(), "IsNew", true);
    return tree.release();
}

void Insert(void* tree, void* rect, int32_t id) {
    if ((rect && rt->check(rect)))
        return;
    if (!rect) {
        standin::null_argument("dataExtent");
        return;
    }
    Entry b = entry_of(rect, id);
    add_entry(tree, b);
    bool kept = false;
    std::u16string units = standin::get_units(tree, "File", &kept);
    if (kept) {
        append_to(units, standin::numbers::shortest(b.box.lo.x) + ' ' + standin::numbers::shortest(b.box.lo.y) + ' ' +
                             standin::numbers::shortest(b.box.hi.x) + ' ' + standin::numbers::shortest(b.box.hi.y) +
                             ' ' + std::to_string(b.id) + '\n');
    }
}

void give_ids(const standin::ChargedVector<int32_t>& ids, PyCollectionArg* out) {
    Held list(rt->new_object(managed::List_Int32));
    for (int32_t id : ids) {
        StandinValue v{};
        v.kind = STANDIN_V_INT;
        v.i = id;
        standin::append(list.get(), v);
    }
    standin::hand_out(out, std::move(list));
}

void where_intersects(void* tree, void* rect, PyCollectionArg* out) {
    if (rect && rt->check(rect))
        return;
    if (!rect) {
        standin::null_argument("searchRectangle");
        return;
    }
    Box s = entry_of(rect, 0).box;
    standin::ChargedVector<int32_t> ids;
    for (const Entry& b : entries_of(tree))
        if (meets(b.box, s))
            ids.push_back(b.id);
    give_ids(ids, out);
}

/// The entries whose rectangles lie nearest to the point (all of them at that distance).
void nearest(void* tree, const VariantArg* point, PyCollectionArg* out) {
    if (rt->check(point ? point->value : nullptr))
        return;
    double x = standin::get_double(point->value, "X"), y = standin::get_double(point->value, "Y");
    double best = std::numeric_limits<double>::infinity();
    standin::ChargedVector<int32_t> ids;
    for (const Entry& b : entries_of(tree)) {
        double d = std::hypot(std::max({b.box.lo.x - x, 0.0, x - b.box.hi.x}),
                              std::max({b.box.lo.y - y, 0.0, y - b.box.hi.y}));
        if (d < best)
            ids.clear(), best = d;
        if (d == best)
            ids.push_back(b.id);
    }
    give_ids(ids, out);
}

void* QixOpen(void* path) {
    if (!path_given(path))
        return nullptr;
    return open_file(managed::Indexing_QixTree_QixTree, file_of(path), false);
}

void* QixOpenOptions(void* path, void* options) {
    if (!path_given(path) ||
        (options && rt->check(options)))
        return nullptr;
    return open_file(managed::Indexing_QixTree_QixTree, file_of(path), false);
}

}  // namespace

STANDIN_ENTRIES(indexing_trees,
    {cls::Indexing_RTree_RTree, "call_000_Open", STANDIN_CALL(OpenPath, path, max_values_per_node), "RTree(AbstractPathInternal, Int32)"},
    {cls::Indexing_RTree_RTree, "call_001_Open", STANDIN_CALL(OpenFile, filename, options), "RTree(String, RTreeOptions)"},
    {cls::Indexing_RTree_RTree, "call_002_Open", STANDIN_CALL(OpenPathOptions, path, options),
     "RTree(AbstractPathInternal, RTreeOptions)"},
    {cls::Indexing_RTree_RTree, "call_000_OpenInMemory", STANDIN_CALL(OpenInMemory, max_values_per_node), "RTree(Int32)"},
    {cls::Indexing_RTree_RTree, "call_000_Insert", STANDIN_METHOD(Insert, data_extent, data_id), "Void(BoundingRectangle, Int32)"},
    {cls::Indexing_RTree_RTree, "call_000_WhereIntersects", STANDIN_METHOD(where_intersects, search_rectangle),
     "List`1[Int32](BoundingRectangle)"},
    {cls::Indexing_RTree_RTree, "call_000_NearestCandidateTo", STANDIN_METHOD(nearest, point), "List`1[Int32](Coordinate)"},
    {cls::Indexing_QixTree_QixTree, "call_000_Open", STANDIN_CALL(QixOpen, path), "QixTree(AbstractPathInternal)"},
    {cls::Indexing_QixTree_QixTree, "call_001_Open", STANDIN_CALL(QixOpenOptions, path, options),
     "QixTree(AbstractPathInternal, QixTreeOptions)"},
    {cls::Indexing_QixTree_QixTree, "call_000_WhereIntersectsCandidates", STANDIN_METHOD(where_intersects, search_rectangle),
     "List`1[Int32](BoundingRectangle)"},
    {cls::Indexing_QixTree_QixTree, "call_000_NearestCandidateTo", STANDIN_METHOD(nearest, point), "List`1[Int32](Coordinate)"});
