// A place written "<latitude>,<longitude>" (a point's text, an image's location): two numbers as the one
// number reader reads them (numbers.h of the runtime), a comma between them and nothing after.
#pragma once

#include <cstddef>
#include <string_view>

#include "numbers.h"

namespace standin {
namespace geo {

/// Whether `text` is such a place; its numbers in `latitude` and `longitude`.
inline bool read_lat_lon(std::string_view text, double& latitude, double& longitude) {
    size_t comma = numbers::read(text, &latitude);
    return comma != 0 && comma < text.size() && text[comma] == ',' &&
           numbers::read_all(text.substr(comma + 1), &longitude);
}

}  // namespace geo
}  // namespace standin
