// What one call may make, and what the runtime's objects cost, in bytes of the heap: the one price list the
// runtime charges every object, property and text it makes at, to the account of the call under way (the
// thread's outermost scope). Containers are charged where they allocate, at their capacity: an object's
// items (ItemBlocks, objects.h) and what a maker keeps of its own (core/charged.h); the item price here is
// what a maker counts before it makes items.
//
// Measured once with the C library's own accounting (mallinfo2: bytes in use before and after making many of
// each) on the runtime's objects: an object with its handle about 425, a property 192 (224 with a name beyond
// 15 characters). The prices round those up, so that what a call is charged is never below what it holds.
// tests/standin/test_made_costs.py holds the prices to what the objects are measured to hold.
#pragma once

#include <cstdint>
#include <new>

namespace standin {

/// The memory one call is given, in bytes: beyond it what the call makes is refused as an allocation fails
/// in a managed runtime out of memory, so that no input makes the process touch gigabytes.
constexpr int64_t MOST_BYTES = int64_t(1) << 28;
/// What OutOfMemoryException says of memory the process does not have.
constexpr const char* INSUFFICIENT_MEMORY = "Insufficient memory to continue the execution of the program.";
/// What it says first when a call reaches the bound; bound_text.h adds whose call it was and what it held.
constexpr const char* BOUND_REACHED =
    "Insufficient memory to continue the execution of the program: one call may make at most 256 MiB";

/// An object of the runtime with its handle, before its properties and items.
constexpr int64_t OBJECT_BYTES = 448;
/// One property of an object named in at most 15 characters (as the bulk of them are), a text's own units
/// apart.
constexpr int64_t PROPERTY_BYTES = 192;
/// One item of a collection object, as a maker counts it before it makes items: its slot at the capacity its
/// list may have just doubled to (objects.cpp holds it to the slot's size).
constexpr int64_t ITEM_BYTES = 224;
/// One unit of a text (UTF-16) an object keeps.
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

/// What the runtime throws when a charge passes the call's bound: a failed allocation, so that every maker
/// unwinds as it does for one (its owners free what it made), caught where the call's scope is opened (an
/// entry's guard, `answering_bad_alloc`) and answered with OutOfMemoryException there, never as a fault.
struct Exhausted : std::bad_alloc {
    const char* what() const noexcept override { return "one call's bound reached"; }
};

}  // namespace standin
