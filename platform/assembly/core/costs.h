// What the objects the stand-in makes cost its runtime, in bytes of the heap: the one price list every maker
// charges against the memory one request is given (refusals.h: Budget, MOST_BYTES), before or while it makes.
// Measured once with the C library's own accounting (mallinfo2: bytes in use before and after making many of
// each) on the runtime's objects: an object with its handle about 425, a property 192 (224 with a name beyond
// 15 characters), an item about 140 on average and 224 when its list has just doubled. The prices round those
// up, so that what a request is charged is never below what it holds: a point of a line (seven properties and
// its item) is charged 2,016 bytes and holds about 1,840. tests/costs/test_made_costs.py holds the prices to
// what the objects are measured to hold.
#pragma once

#include <cstdint>

namespace standin {

/// An object of the runtime with its handle, before its properties and items.
constexpr int64_t OBJECT_BYTES = 448;
/// One property of an object named in at most 15 characters (as the bulk of them are), a text's own units
/// apart.
constexpr int64_t PROPERTY_BYTES = 192;
/// One item of a collection object, at the capacity its list may have just doubled to.
constexpr int64_t ITEM_BYTES = 224;
/// One unit of a text an object keeps (UTF-16).
constexpr int64_t TEXT_UNIT_BYTES = 2;

/// An object with `properties` properties and `items` items.
constexpr int64_t object_bytes(int64_t properties, int64_t items = 0) {
    return OBJECT_BYTES + properties * PROPERTY_BYTES + items * ITEM_BYTES;
}
/// The same, made as an item of another object: its slot there too.
constexpr int64_t member_bytes(int64_t properties, int64_t items = 0) {
    return object_bytes(properties, items) + ITEM_BYTES;
}

/// A point (X, Y, Z, M, HasZ, HasM, Empty) made as a member of a point list or a collection.
constexpr int64_t POINT_BYTES = member_bytes(7);
/// Any other geometry (HasZ, HasM, Empty, a polygon's ExteriorRing) made as a member, its own members apart.
constexpr int64_t PART_BYTES = member_bytes(4);

}  // namespace standin
