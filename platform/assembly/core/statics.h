// The objects static properties of class types hand out: one object per property, made when the entries
// are registered, so that handing them out later never changes the count of live handles. Generated getters
// hand them out; hand-written entries give them their values.
#pragma once

#include "core/entry.h"

namespace standin {

/// A static property of a class type: the owner, its getsa_ entry and the declared class.
struct StaticDef {
    const char* owner;
    const char* entry;
    const char* type;
};

/// Makes one object per static property now, at registration.
void define_statics(const StaticDef* statics, int count);

/// A new handle to the object of a static property, or null when the owner's type behaviour says
/// "null_<entry>".
void* static_object(const char* owner, const char* entry);

/// The object a static property hands out (borrowed), for hand-written code that gives it its values.
void* kept_static(const char* owner, const char* entry);

}  // namespace standin
