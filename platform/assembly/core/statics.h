// The objects static properties of class types hand out: one object per property, made when the entries
// are registered, so that handing them out later never changes the count of live handles. Generated getters
// hand them out; hand-written entries give them their values. Each is found by its generated key
// (gen/standin_names.h: statics::SpatialReferencing_Unit::Meter), so that a misspelt one fails the build.
#pragma once

#include "core/entry.h"

// The keys of the static properties' objects, as every entry file names them (statics::PrecisionModel::Exact).
namespace statics = standin::statics;

namespace standin {

/// A static property of a class type: its key and the declared class.
struct StaticDef {
    StaticKey key;
    const char* type;
};

/// Makes one object per static property now, at registration.
void define_statics(const StaticDef* statics, int count);

/// A new handle to the object of a static property, or null when the owner's type behaviour says
/// "null_<entry>".
void* static_object(const StaticKey& key);

/// The object a static property hands out (borrowed), for hand-written code that gives it its values.
void* kept_static(const StaticKey& key);

}  // namespace standin
