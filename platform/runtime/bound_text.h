// What OutOfMemoryException says when a call reaches its bound (costs.h): the bound, then the managed member
// whose call it was and what that call held when it reached it, so that a text refused before anything is
// made reads apart from a file read up to the bound:
//   "... one call may make at most 256 MiB: the call of GeoJsonDriver.OpenAsGeoJsonLayer held 256 MiB."
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ascii.h"
#include "costs.h"
#include "standin_api.h"

namespace standin {

/// The member an entry stands for, by the name its entry gives: a constructor's, method's, property's or static
/// property's without the prefix of its entry (`call_000_OpenLayer`: OpenLayer; `ctor_000_Point`: Point, the
/// constructor's name; `get_Name`: Name), any other entry (a helper, an adapter's) as it is named.
inline std::string_view member_of(std::string_view entry) {
    for (std::string_view prefix : {"ctor_", "call_"}) {  // then three digits and "_"
        size_t name = prefix.size() + 4;
        bool numbered = entry.size() > name && entry.substr(0, prefix.size()) == prefix && entry[name - 1] == '_';
        for (size_t i = prefix.size(); numbered && i < name - 1; ++i)
            numbered = ascii::is_digit(entry[i]);
        if (numbered)
            return entry.substr(name);
    }
    for (std::string_view prefix : {"getsa_", "get_", "set_"})
        if (entry.size() > prefix.size() && entry.substr(0, prefix.size()) == prefix)
            return entry.substr(prefix.size());
    return entry;
}

/// `bytes` in MiB, rounded to the nearest (a half up).
constexpr int64_t whole_mib(int64_t bytes) {
    return bytes <= 0 ? 0 : bytes / (1 << 20) + (bytes % (1 << 20) >= (1 << 19));
}

/// The refusal's text for a call of the entry at `site` (null: a call no entry runs, a service's own) that
/// held `held` bytes when it reached the bound.
inline std::string bound_reached(const StandinEntrySite* site, int64_t held) {
    std::string text(BOUND_REACHED);
    text += ": the call";
    if (site && site->type && site->entry) {
        text += " of ";
        text += site->type;
        text += '.';
        text += member_of(site->entry);
    }
    text += " held " + std::to_string(whole_mib(held)) + " MiB.";
    return text;
}

}  // namespace standin
