// What other stand-in entries use of the common path types (common/common_paths.cpp).
#pragma once

#include <cstdint>

namespace standin {
namespace paths {

/// A new managed stream object of `type` over the file a local path names, opened for FileAccess
/// `access`; null after raising (a null or single-stream path, a file that cannot be opened).
void* open_stream(void* path, int32_t access, const char* type);

/// A new managed stream object of `type` over the local file that the path's Location names, opened for
/// FileAccess `access`, whatever kind of path holds that Location; null after raising (a file that cannot be
/// opened, a Location holding a NUL).
void* open_location(void* path, int32_t access, const char* type);

}  // namespace paths
}  // namespace standin
