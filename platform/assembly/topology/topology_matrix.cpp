// The intersection matrix: nine cells of dimension flags ("Cell<row><column>", rows and columns interior,
// boundary, exterior) set from a pattern of nine characters of "F012T*" or cell by cell. The graph's
// matrix and its relate test read the same cells.
#include <string>

#include "core/refusals.h"
#include "core/properties.h"
#include "core/held.h"
#include "core/string_units.h"

using standin::rt;

namespace {

constexpr const char* SYMBOLS = "F012T*";
constexpr int32_t DIMENSIONS[] = {1, 2, 4, 8, 14, 15};
constexpr int32_t NO_DIMENSION = 1;

/// Why a pattern is not one, or empty when it is.
std::string pattern_error(const std::string& p) {
    if (p.size() != 9)
        return "The pattern must have 9 characters, not " + std::to_string(p.size());
    for (char c : p)
        if (std::string(SYMBOLS).find(c) == std::string::npos)
            return std::string("The pattern character '") + c + "' is not one of F, 0, 1, 2, T and *";
    return "";
}

std::string cell(int32_t row, int32_t column) { return "Cell" + std::to_string(row) + std::to_string(column); }

/// The row or column of a location (interior, boundary, exterior), or -1 with a managed exception raised.
int32_t position(int32_t location) {
    if (location < 1 || location > 3) {
        standin::refuse(standin::refusal::NOT_A_LOCATION);
        return -1;
    }
    return 3 - location;
}

int32_t get_cell(void* h, int32_t row, int32_t column) {
    StandinValue v{};
    return rt->get_prop(h, cell(row, column).c_str(), &v) ? static_cast<int32_t>(v.i) : NO_DIMENSION;
}

void fill(void* h, const std::string& pattern) {
    for (int32_t k = 0; k < 9; ++k)
        standin::set_int(h, cell(k / 3, k % 3).c_str(), DIMENSIONS[std::string(SYMBOLS).find(pattern[k])]);
}

void* FromPattern(const PyStringArg* pattern) {
    if (!pattern || pattern->length < 0) {
        standin::null_argument("intersectionPatternMatrix");
        return nullptr;
    }
    std::string p = standin::utf8(pattern), error = pattern_error(p);
    if (!error.empty()) {
        standin::invalid_argument(error);
        return nullptr;
    }
    standin::Held made(rt->new_object(managed::Topology_IntersectionMatrix));
    void* h = made.get();
    fill(h, p);
    return made.release();
}

/// A valid pattern leaves the message slot empty; an invalid one gives the reason.
int IsValidPattern(const PyStringArg* pattern, const PyStringArg*, PyObject** out) {
    std::string error = !pattern || pattern->length < 0 ? "The pattern is null" : pattern_error(standin::utf8(pattern));
    if (!error.empty())
        *out = standin::str_of(error);
    return error.empty();
}

/// The cells of one matrix compared with the other's: all equal, or the other's at least as large in each.
int compare(void* h, void* other, bool at_most) {
    if (rt->check(other))
        return 0;
    if (!other) {
        standin::null_argument("other");
        return 0;
    }
    for (int32_t k = 0; k < 9; ++k) {
        int32_t mine = get_cell(h, k / 3, k % 3), theirs = get_cell(other, k / 3, k % 3);
        if (at_most ? (mine & ~theirs) != 0 : mine != theirs)
            return 0;
    }
    return 1;
}

int Matches(void* h, void* other) { return compare(h, other, false); }
int IncreaseCanChangeMatches(void* h, void* other) {
    return compare(h, other, true);
}

int32_t Get(void* h, int32_t l1, int32_t l2) {
    int32_t row = position(l1), column = row < 0 ? -1 : position(l2);
    return column < 0 ? 0 : get_cell(h, row, column);
}

void Set(void* h, int32_t l1, int32_t l2, int32_t dimension) {
    int32_t row = position(l1), column = row < 0 ? -1 : position(l2);
    if (column >= 0)
        standin::set_int(h, cell(row, column).c_str(), dimension);
}

/// Raises the cell to the dimension when that is larger; whether it changed.
int SetAtLeast(void* h, int32_t l1, int32_t l2, int32_t dimension) {
    int32_t row = position(l1), column = row < 0 ? -1 : position(l2);
    if (column < 0 || get_cell(h, row, column) >= dimension)
        return 0;
    standin::set_int(h, cell(row, column).c_str(), dimension);
    return 1;
}

/// The graph's matrix as a pattern: the interiors meet along lines when it has edges, the exteriors in an area.
std::string graph_pattern(void* graph) {
    standin::Held edges = standin::held_prop(graph, "Edges");
    bool lines = edges && rt->item_count(edges.get()) > 0;
    return lines ? "1FFFFFFF2" : "FFFFFFFF2";
}

void* GraphMatrix(void* graph) {
    standin::Held made(rt->new_object(managed::Topology_IntersectionMatrix));
    void* h = made.get();
    fill(h, graph_pattern(graph));
    return made.release();
}

/// Whether the graph's matrix fits the pattern (T any dimension, * anything, F none).
int Relate(void* graph, const PyStringArg* pattern) {
    std::string p = pattern && pattern->length >= 0 ? standin::utf8(pattern) : "", error = pattern_error(p);
    if (!error.empty()) {
        standin::invalid_argument(error);
        return 0;
    }
    std::string matrix = graph_pattern(graph);
    for (size_t k = 0; k < 9; ++k)
        if (p[k] != '*' && (p[k] == 'T' ? matrix[k] == 'F' : p[k] != matrix[k]))
            return 0;
    return 1;
}

}  // namespace

STANDIN_ENTRIES(topology_matrix,
    {cls::Topology_IntersectionMatrix, "ctor_001_IntersectionMatrix", STANDIN_CALL(FromPattern, intersection_pattern_matrix),
     "IntersectionMatrix(String)"},
    {cls::Topology_IntersectionMatrix, "call_000_IsValidPattern", STANDIN_CALL(IsValidPattern, intersection_pattern_matrix, error_message),
     "Boolean(String, ref String)"},
    {cls::Topology_IntersectionMatrix, "call_000_Matches", STANDIN_METHOD(Matches, other), "Boolean(IntersectionMatrix)"},
    {cls::Topology_IntersectionMatrix, "call_000_IncreaseCanChangeMatches", STANDIN_METHOD(IncreaseCanChangeMatches, other),
     "Boolean(IntersectionMatrix)"},
    {cls::Topology_IntersectionMatrix, "call_000_Get", STANDIN_METHOD(Get, location1, location2),
     "IntersectionMatrixDimension(Location, Location)"},
    {cls::Topology_IntersectionMatrix, "call_000_Set", STANDIN_METHOD(Set, location1, location2, dimension),
     "Void(Location, Location, IntersectionMatrixDimension)"},
    {cls::Topology_IntersectionMatrix, "call_000_SetAtLeast", STANDIN_METHOD(SetAtLeast, location1, location2, dimension),
     "Boolean(Location, Location, IntersectionMatrixDimension)"},
    {cls::Topology_Graph_PlanarGraph, "call_000_GetIntersectionMatrix", STANDIN_METHOD(GraphMatrix), "IntersectionMatrix"},
    {cls::Topology_Graph_PlanarGraph, "call_000_Relate", STANDIN_METHOD(Relate, intersection_pattern_matrix), "Boolean(String)"});
