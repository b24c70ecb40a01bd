// What the rendering entries share: the ArgumentNullException of a null argument, and appending to the
// items of a map or composite.
#pragma once

#include <string>

#include "core/entry.h"
#include "core/refusals.h"

namespace standin {
namespace rendering {

/// True for a value; otherwise raises ArgumentNullException naming the parameter.
inline bool present(const void* value, const char* name) {
    if (value)
        return true;
    null_argument(name);
    return false;
}

/// Appends a reference to `item` to the items of `owner` (the caller keeps its handle).
inline void append(void* owner, void* item) {
    StandinValue v{};
    v.kind = STANDIN_V_HANDLE;
    v.ptr = item;
    rt->item_insert(owner, rt->item_count(owner), &v);
}

}  // namespace rendering
}  // namespace standin
